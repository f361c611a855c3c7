// A playing window's tags and smart search: quick and named tags with their
// marks and the dialogs that list them, the tag editor, the search area and
// its motion-grid cells, the search of a drawn area, zoom, and the floating
// tag bar and smart-search panel under the selected window.
#include "PlaybackPageFixture.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlaybackDownLoad.h"
#include "Playback/CPlaybackDownloadForm.h"
#include "Playback/CPlaybackEditTag.h"
#include "Playback/CPlaybackTagToolBar.h"
#include "Playback/CPlaybackTagToolBarForm.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CTagMenu.h"
#include "Dialog/ChaseDialog.h"
#include "Public/Table/CStandardItemModel.h"
#include "Public/TimeSlider/CLineEditDialog.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Public/TimeSlider/CTimeRectSeries.h"
#include "Widget/CSlider.h"
#include "Widget/CToolButton.h"
#include "Public/Table/CTableView.h"

#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSingleton.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/SynPlaybackRemote.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>

using namespace ZelvioTest;

namespace {

// The recorder keeps tags (one in every fourth file) and searches smart.
class PlaybackTagsTest : public PlaybackPlayTestBase {
protected:
    // Builds on the base class's world and adds tags by rewriting its text. Only the first match
    // of the `end`/`length` pair gets the extra attribute. The pair has to match to the letter: if
    // it is not found, find() gives npos and replace() throws std::out_of_range, so a changed base
    // world stops the test instead of running it without tags.
    std::string World() const override
    {
        std::string world = WithTagRecorder(PlaybackPlayTestBase::World());
        const std::string week = R"(end="2026-11-09 00:00:00" length="21600")";
        world.replace(world.find(week), week.size(), week + R"( tagEvery="4")");
        return world;
    }
    // An ASSERT that fails leaves its test early, perhaps with a refusal still armed or the
    // playback allowance still at 0. Both are put back here, before the base class takes its own
    // things down.
    void TearDown() override
    {
        CorlinkSim_FailNextLabelCall("dvr", 0);
        CorlinkSim_SetPlaybackAllowance("dvr", -1);
        PlaybackPlayTestBase::TearDown();
    }
    // Counts the engine's own list. The page keeps its copy in m_mapTagFiles and m_mapTagPeriods,
    // and each dialog has a model, so tests compare this number with theirs to see that all of
    // them moved together.
    int TagCount(int window) const { return int(Engine(window)->GetLabelFiles().size()); }
    // Names in the engine's order, which the rename test relies on when it compares entry 1 with
    // row 1 of the editor.
    std::vector<std::string> TagNames(int window) const
    {
        std::vector<std::string> names;
        for (const Zelvio::CPlaybackFile* tag : Engine(window)->GetLabelFiles())
            names.push_back(tag->FileName);
        return names;
    }
    // Goes through the window's own slot, so the dialog is the one the window knows and keeps up
    // to date. Callers read its model and press its cells afterwards.
    CPlaybackEditTag* OpenEditor(int window)
    {
        Window(window)->OnEditTag();
        return Window(window)->EditTagDialog();
    }
    CPlaybackDownLoad* OpenDownload(int window)
    {
        Window(window)->DownLoadAction()->trigger();
        return Window(window)->DownLoadDialog();
    }
    // A click on the button cell, as the user gives it.
    static void Press(CPlaybackEditTag* editor, int row, int column)
    {
        auto* table = editor->findChild<CTableView*>(QStringLiteral("m_pViewLog"));
        ASSERT_NE(table, nullptr);
        // visualRect() is in viewport coordinates, hence the click on the viewport and not on the
        // table. It is empty for a hidden cell, where a click would land somewhere else without
        // notice.
        const QRect cell = table->visualRect(editor->Model()->index(row, column));
        ASSERT_FALSE(cell.isEmpty()) << "row " << row << ", column " << column << " is out of sight";
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // A left-button drag over the play frame, from and to in pixels.
    void Drag(int window, const QPoint& from, const QPoint& to)
    {
        QWidget* frame = Window(window)->PlayFrame();
        QMouseEvent press(QEvent::MouseButtonPress, from, frame->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(frame, &press);
        // A move has no button of its own, only the held one in the button state. The release is
        // the reverse: it names the left button and has none held any more.
        QMouseEvent move(QEvent::MouseMove, to, frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, frame->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(frame, &release);
    }
    // A motion event of the first camera at these grid cells, 2026-11-03.
    static void AddMotion(int hour, int minute, uint8_t row, uint8_t column)
    {
        CorlinkSim_RecordEvent event;
        event.begin = At(3, hour, minute);
        event.end = event.begin + 20;
        event.row = row;
        event.column = column;
        event.rows = 1;
        event.columns = 1;
        ASSERT_TRUE(CorlinkSim_AddRecordEvent("dvr", 1, event));
    }
    // Takes an enabled pause action as the sign of a running window and waits for it, since the
    // state changes by a notice that comes through the event loop.
    bool PlayingOn(int window) { return WaitForUi([&] { return Window(window)->PauseAction()->isEnabled(); }); }
};

}  // namespace

// Both dialogs are opened before the tag is added, so the test covers rows put into models already
// on show, not models filled on opening.
TEST_F(PlaybackTagsTest, AQuickTagAtThePictureTimeMarksTheRowAndJoinsTheOpenDialogs)
{
    ASSERT_TRUE(PlayFirstCamera());
    const int before = TagCount(0);
    CPlaybackEditTag* editor = OpenEditor(0);
    CPlaybackDownLoad* download = OpenDownload(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(download, nullptr);
    ASSERT_EQ(editor->Model()->rowCount(), before);
    ASSERT_EQ(download->TagModel()->rowCount(), before);
    EXPECT_TRUE(editor->GetTitle().startsWith("Tag files edit( Window01:Hall ")) << editor->GetTitle().toStdString();

    // Read before the tag is added: the tag has to carry the time of the picture the user saw at
    // the press, and its end lies one second later.
    const long shown = Shown(0);
    Window(0)->OnAddDefaultTag();
    ASSERT_EQ(TagCount(0), before + 1);
    const std::vector<Zelvio::CPlaybackFile*> tags = CPlayBackWidgetPrivate::FilesOf(state->m_mapTagFiles, 0);
    ASSERT_EQ(int(tags.size()), before + 1);
    // Searched by time, not taken from the end of the list, because the new tag need not be the
    // last one. The index found here must then hold for the marks and for both dialogs.
    const auto added = std::find_if(tags.begin(), tags.end(), [&](auto* tag) { return tag->BegTime == shown; });
    ASSERT_NE(added, tags.end());
    EXPECT_EQ((*added)->FileName, "TAG");
    EXPECT_EQ((*added)->EndTime, shown + 1);
    const int row = int(added - tags.begin());
    // A yellow one-second mark on the window's row.
    const QList<CDateTimePair> marks = state->m_mapTagPeriods.value(0);
    // Fatal, since the next lines index the list with the row found above.
    ASSERT_EQ(marks.size(), before + 1);
    EXPECT_EQ(marks[row].m_begin.toSecsSinceEpoch(), shown);
    EXPECT_EQ(marks[row].m_end.toSecsSinceEpoch(), shown + 1);
    // Level 101 tells a tag's mark from a smart-search hit, which has level 100 on the same slider
    // row.
    EXPECT_EQ(marks[row].GetData(CDateTimePair::kLevelRole).toInt(), 101);
    EXPECT_EQ(marks[row].GetData(CDateTimePair::kBrushRole).value<QBrush>().color(), QColor(255, 239, 11));
    // Both dialogs show it where the list holds it, the rows renumbered.
    ASSERT_EQ(editor->Model()->rowCount(), before + 1);
    EXPECT_EQ(editor->Model()->index(row, CPlaybackEditTag::NameColumn).data().toString(), "TAG");
    ASSERT_EQ(download->TagModel()->rowCount(), before + 1);
    EXPECT_EQ(download->TagModel()->item(row, 1)->text(), "TAG");
    // All rows are checked, not just the new one: a tag put in at row 2 turns the old number 3
    // into 4, and so on down to the end.
    for (int i = 0; i < before + 1; ++i) {
        EXPECT_EQ(editor->Model()->index(i, 0).data().toString(), QString::number(i + 1));
        EXPECT_EQ(download->TagModel()->item(i, 0)->text(), QString::number(i + 1));
    }
}

// No control offers it: the window's own tag search, run directly. It asks
// the device for this window's tags only and puts them back on its row.
TEST_F(PlaybackTagsTest, AWindowsTagSearchRefillsItsRowFromTheDeviceAlone)
{
    ASSERT_TRUE(PlayFirstCamera());
    const int onDevice = TagCount(0);
    ASSERT_GT(onDevice, 0);
    CTimeRectSeries* row = ui->m_pMultiTimeSlider->RowSeries(0);
    ASSERT_NE(row, nullptr);
    // Counts every mark on the slider row, recordings and tags together. Removing the tag level
    // below must therefore lower it by the number of tags and no more.
    const int marked = row->PeriodCount();
    // The row forgets its marks, as after a search of records only.
    state->m_mapTagFiles.remove(0);
    state->m_mapTagPeriods.remove(0);
    ui->m_pMultiTimeSlider->RemoveTimeByTimeLevel(qZelvio::TimeLevelTag, 0);
    ASSERT_EQ(row->PeriodCount(), marked - onDevice);
    const auto records = state->m_mapRecordPeriods.value(0).size();

    Window(0)->OnSearchTag();
    // The search starts at window 0 and spans one window, so the other windows' rows are not asked
    // for.
    EXPECT_EQ(state->m_iFirstSearchWnd, 0);
    EXPECT_EQ(state->m_iSearchCount, 1);
    ASSERT_EQ(state->m_mapTagPeriods.value(0).size(), onDevice);
    EXPECT_EQ(int(CPlayBackWidgetPrivate::FilesOf(state->m_mapTagFiles, 0).size()), onDevice);
    for (const CDateTimePair& mark : state->m_mapTagPeriods.value(0))
        EXPECT_EQ(mark.GetData(CDateTimePair::kLevelRole).toInt(), 101);
    // Back to the full count of marks: the tags returned once each, not doubled, and the
    // recordings were neither dropped nor searched again.
    EXPECT_EQ(row->PeriodCount(), marked);
    EXPECT_EQ(state->m_mapRecordPeriods.value(0).size(), records);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Three ways to change tags are tried during a download: the quick tag, the named tag and the
// editor's delete button. Each is refused with a toast, and both the engine's list and the table
// keep their length.
TEST_F(PlaybackTagsTest, WhileDownloadingNoTagIsAddedOrDeleted)
{
    ASSERT_TRUE(PlayFirstCamera());
    const int before = TagCount(0);
    ASSERT_GE(before, 2);
    CPlaybackEditTag* editor = OpenEditor(0);
    CPlaybackDownLoad* download = OpenDownload(0);
    // Set before the download starts, so that it is still running when the three attempts are
    // made. The base class's WaitForUi then sees the engine busy before going on.
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    download->FileModel()->item(0, 0)->setCheckState(Qt::Checked);
    download->Form()->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return CPlayBackWidgetPrivate::IsDownloading(Engine(0)); }, 20000));
    // The toasts are compared as a whole list further down, so whatever the start of the download
    // reported has to go first.
    m_toasts.clear();

    Window(0)->OnAddDefaultTag();
    Window(0)->OnAddCustomTag();
    // No answer is prepared for a modal box here. The refusal has to come before the name dialog
    // and before the delete question, or the test would wait in a box nobody closes.
    Press(editor, 1, CPlaybackEditTag::DeleteColumn);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_toasts, (std::vector<QString>{"Please stop download first.", "Please stop download first.",
                                              "Please stop download tag first."}));
    EXPECT_EQ(TagCount(0), before);
    EXPECT_EQ(editor->Model()->rowCount(), before);
    // The download is ended within the test, so the engine is idle again before the page is torn
    // down.
    download->Form()->m_pStopBtn->click();
    EXPECT_TRUE(WaitForUi([&] { return !CPlayBackWidgetPrivate::IsDownloading(Engine(0)); }));
}

// One press of the download button has two jobs here, a checked period and a checked tag. The
// period finds nothing and is unchecked, and the tag's download must still start from that same
// press, without the toast that reports an empty result.
TEST_F(PlaybackTagsTest, APeriodWithoutRecordingsLeavesTheCheckedTagsToTheSamePress)
{
    ASSERT_TRUE(PlayFirstCamera());
    ASSERT_GE(TagCount(0), 1);
    CPlaybackDownLoad* download = OpenDownload(0);
    ASSERT_NE(download, nullptr);
    Ui_CPlaybackDownloadClass* form = download->Form();
    download->TagModel()->item(0, 0)->setCheckState(Qt::Checked);
    form->PeriodBox(0)->setChecked(true);
    // An hour on 1 October, a time for which the recorder has no recordings.
    form->BeginEdit(0)->setDateTime(QDateTime(QDate(2026, 10, 1), QTime(10, 0)));
    form->EndEdit(0)->setDateTime(QDateTime(QDate(2026, 10, 1), QTime(11, 0)));
    ASSERT_TRUE(CorlinkSim_SetPlaybackAllowance("dvr", 0));
    m_toasts.clear();
    form->m_pDownloadBtn->click();
    ASSERT_TRUE(WaitForUi([&] { return CPlayBackWidgetPrivate::IsDownloading(Engine(0)); }, 20000));
    EXPECT_EQ(download->Mode(), 2);
    EXPECT_FALSE(form->PeriodBox(0)->isChecked());
    EXPECT_FALSE(Toasted(QStringLiteral("No file found!")));
    // The engine can be downloading before the form has enabled its stop button, and click() on a
    // disabled button does nothing. Without this wait the stop could be lost and the last check
    // would time out.
    ASSERT_TRUE(WaitForUi([&] { return form->m_pStopBtn->isEnabled(); }));
    form->m_pStopBtn->click();
    EXPECT_TRUE(WaitForUi([&] { return !CPlayBackWidgetPrivate::IsDownloading(Engine(0)); }));
}

// Asking for a name pauses a playing window. Afterwards a window that was playing plays again,
// also when the dialog was cancelled, and one that was paused before stays paused.
TEST_F(PlaybackTagsTest, ANamedTagPausesTheWindowWhileAskedAndLeavesItAsItWas)
{
    ASSERT_TRUE(PlayFirstCamera());
    const int before = TagCount(0);
    struct Case {
        bool pausedBefore;
        QString name;  // empty: the dialog is cancelled
        bool added;
    };
    const Case cases[] = {{false, "Front door", true}, {true, "Back door", true}, {false, QString(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.pausedBefore) {
            Window(0)->OnPause();
            ASSERT_TRUE(WaitForUi([&] { return Window(0)->PlayAction()->isEnabled(); }));
        }
        bool pausedWhileAsked = false;
        bool blankRefused = false;
        // Prepared before OnAddCustomTag(), because that call returns only when the dialog has
        // closed. The answer runs inside the dialog's event loop, which is why it can wait for the
        // pause's notice there.
        AnswerNextModal<CLineEditDialog>([&](CLineEditDialog* dialog) {
            // The pause's notice comes while the dialog is up.
            pausedWhileAsked = WaitForUi([&] { return !Window(0)->PauseAction()->isEnabled(); });
            // Three spaces count as no name: done(Accepted) must leave the dialog up, and
            // isVisible() straight afterwards shows whether it did. The same dialog then takes the
            // real name or the cancel.
            dialog->NameEdit()->setText("   ");
            dialog->done(QDialog::Accepted);
            blankRefused = dialog->isVisible();
            if (c.name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->NameEdit()->setText(c.name);
            dialog->done(QDialog::Accepted);
        });
        // Counted anew for each case, since the tags of earlier cases stay. Two of the three cases
        // add one, which gives the total of before + 2 after the loop.
        const int count = TagCount(0);
        Window(0)->OnAddCustomTag();
        EXPECT_TRUE(pausedWhileAsked);
        EXPECT_TRUE(blankRefused) << "a blank name keeps the dialog open";
        EXPECT_EQ(TagCount(0), count + (c.added ? 1 : 0));
        if (c.added) {
            const auto names = TagNames(0);
            EXPECT_NE(std::find(names.begin(), names.end(), c.name.toStdString()), names.end());
        }
        if (c.pausedBefore) {
            // Lets a resume that was wrongly started deliver its notice, so that the check for the
            // paused state does not pass merely by being too early.
            QCoreApplication::processEvents();
            EXPECT_TRUE(Window(0)->PlayAction()->isEnabled()) << "still paused";
            // Sets the window playing again by hand, as the next case and the common check below
            // both expect a playing window.
            Window(0)->OnPlay();
        }
        EXPECT_TRUE(PlayingOn(0));
    }
    EXPECT_EQ(TagCount(0), before + 2);
}

// The tags are searched and the editor is opened first; only then does a user without the right
// log in. So the right has to be checked at each action, not just when the page or the dialog
// opens.
TEST_F(PlaybackTagsTest, AUserWithoutThePlaybackRightCannotAddRenameOrDelete)
{
    ASSERT_TRUE(PlayFirstCamera());
    const int before = TagCount(0);
    CPlaybackEditTag* editor = OpenEditor(0);
    ASSERT_GE(editor->Model()->rowCount(), 2);
    const QString name = editor->Model()->index(0, CPlaybackEditTag::NameColumn).data().toString();
    Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
    ASSERT_NE(users->RegisterUser("petra", "Petra-Pass-1", Zelvio::tagUserData::Operator), nullptr);
    ASSERT_TRUE(users->Login("petra", "Petra-Pass-1"));
    m_toasts.clear();

    Window(0)->OnAddDefaultTag();
    Press(editor, 0, CPlaybackEditTag::DeleteColumn);
    Press(editor, 0, CPlaybackEditTag::EditColumn);
    // Calls the rename slot directly, past the edit button and its name dialog, so the slot itself
    // has to refuse as well.
    editor->OnAddTag("Renamed");
    QCoreApplication::processEvents();
    EXPECT_EQ(TagCount(0), before);
    EXPECT_EQ(editor->Model()->rowCount(), before);
    EXPECT_EQ(editor->Model()->index(0, CPlaybackEditTag::NameColumn).data().toString(), name);
    ASSERT_FALSE(m_toasts.empty());
    // Compared by its end only, as other text can stand before the message.
    EXPECT_TRUE(m_toasts[0].endsWith("No remote playback privilege.")) << m_toasts[0].toStdString();
}

// Works on searched cameras without playing them, so deleting needs no running picture. The row
// deleted is the second of at least five, which leaves rows below it that have to move up.
TEST_F(PlaybackTagsTest, DeletingTheSecondTagRenumbersBothListsAndCancelKeepsIt)
{
    SearchCameras({0});
    CPlaybackEditTag* editor = OpenEditor(0);
    CPlaybackDownLoad* download = OpenDownload(0);
    const int rows = editor->Model()->rowCount();
    ASSERT_GE(rows, 5);
    ASSERT_EQ(download->TagModel()->rowCount(), rows);
    // The name at index 2 must be found at index 1 after the delete, in both dialogs. That shows
    // the right row went, which a count alone would not.
    const QString third = editor->Model()->index(2, CPlaybackEditTag::NameColumn).data().toString();

    // The answer to the question is set up before the press, because the press blocks while the
    // box is open. Rejecting it must leave the table and the engine's list alone.
    AnswerNextModal([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
    Press(editor, 1, CPlaybackEditTag::DeleteColumn);
    EXPECT_EQ(editor->Model()->rowCount(), rows);
    EXPECT_EQ(TagCount(0), rows);

    AnswerNextModal([](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    Press(editor, 1, CPlaybackEditTag::DeleteColumn);
    // Fatal in both models: the loop below reads items by row, and item() gives a null pointer for
    // a row that does not exist.
    ASSERT_EQ(editor->Model()->rowCount(), rows - 1);
    ASSERT_EQ(download->TagModel()->rowCount(), rows - 1);
    EXPECT_EQ(TagCount(0), rows - 1);
    EXPECT_EQ(state->m_mapTagPeriods.value(0).size(), rows - 1);
    EXPECT_EQ(editor->Model()->index(1, CPlaybackEditTag::NameColumn).data().toString(), third);
    EXPECT_EQ(download->TagModel()->item(1, 1)->text(), third);
    for (int i = 0; i < rows - 1; ++i) {
        EXPECT_EQ(editor->Model()->index(i, 0).data().toString(), QString::number(i + 1));
        EXPECT_EQ(download->TagModel()->item(i, 0)->text(), QString::number(i + 1));
    }

    // A refusal of the device leaves the table as it was.
    ASSERT_TRUE(CorlinkSim_FailNextLabelCall("dvr", 23));
    AnswerNextModal([](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
    Press(editor, 0, CPlaybackEditTag::DeleteColumn);
    EXPECT_EQ(editor->Model()->rowCount(), rows - 1);
}

// The editor has to remember which row's button was pressed. If it asked the view for the current
// row when the dialog closed, the new name would land on row 3 instead of row 1.
TEST_F(PlaybackTagsTest, ARenameChangesTheEditedRowWhicheverRowIsCurrent)
{
    SearchCameras({0});
    CPlaybackEditTag* editor = OpenEditor(0);
    CPlaybackDownLoad* download = OpenDownload(0);
    ASSERT_GE(editor->Model()->rowCount(), 4);
    const QString oldName = editor->Model()->index(1, CPlaybackEditTag::NameColumn).data().toString();
    const QString fourth = editor->Model()->index(3, CPlaybackEditTag::NameColumn).data().toString();
    AnswerNextModal<CLineEditDialog>([&](CLineEditDialog* dialog) {
        // Another row becomes current while the name is typed.
        editor->View()->setCurrentIndex(editor->Model()->index(3, 1));
        dialog->NameEdit()->setText("Loading bay");
        dialog->done(QDialog::Accepted);
    });
    Press(editor, 1, CPlaybackEditTag::EditColumn);
    EXPECT_EQ(editor->Model()->index(1, CPlaybackEditTag::NameColumn).data().toString(), "Loading bay");
    EXPECT_EQ(editor->Model()->index(3, CPlaybackEditTag::NameColumn).data().toString(), fourth);
    // The engine's list is checked too, so the new name is not just text in the table.
    EXPECT_EQ(TagNames(0)[1], "Loading bay");
    // The download dialog keeps the old name until its reset.
    EXPECT_EQ(download->TagModel()->item(1, 1)->text(), oldName);

    // With the device refusing, the table must keep "Loading bay", the name of the last rename
    // that went through.
    ASSERT_TRUE(CorlinkSim_FailNextLabelCall("dvr", 23));
    AnswerNextModal<CLineEditDialog>([&](CLineEditDialog* dialog) {
        dialog->NameEdit()->setText("Refused");
        dialog->done(QDialog::Accepted);
    });
    Press(editor, 1, CPlaybackEditTag::EditColumn);
    EXPECT_EQ(editor->Model()->index(1, CPlaybackEditTag::NameColumn).data().toString(), "Loading bay");
}

// The cameras are only searched here, so the location button has to start the playback itself and
// not just move a running one.
TEST_F(PlaybackTagsTest, LocationPlaysTheWindowFromTheTagsTime)
{
    SearchCameras({0});
    CPlaybackEditTag* editor = OpenEditor(0);
    ASSERT_GE(editor->Model()->rowCount(), 2);
    // The time comes as a number from a data role of the cell. The text on show would depend on
    // its format.
    const long time = long(editor->Model()->index(1, CPlaybackEditTag::TimeColumn).data(Qt::UserRole + 1).toUInt());
    Press(editor, 1, CPlaybackEditTag::LocationColumn);
    ASSERT_TRUE(WaitUntilShown(0));
    EXPECT_TRUE(WaitForPicture(0, time_t(time)));
}

TEST_F(PlaybackTagsTest, ADeviceWithoutTagDownloadKeepsTheTagControlsOff)
{
    // Checked by hand before the search, so this camera is searched along with camera 0 and lands
    // in window 1, next to a window whose recorder does keep tags.
    Check(Row(m_atmCamera));
    SearchCameras({0});
    Window(0)->OnSelectedThis();
    EXPECT_TRUE(Window(0)->TagButton()->isEnabled());
    EXPECT_TRUE(Window(0)->TagMenu()->isEnabled());
    // The cash machine recorder keeps no tags.
    EXPECT_FALSE(Window(1)->TagButton()->isEnabled());
    EXPECT_FALSE(Window(1)->TagMenu()->isEnabled());
}

// A cell is marked only if it lies wholly inside the area. In the first case cells are 704 / 22 =
// 32 by 576 / 18 = 32 pixels. The area spans x 176 to 352, that is 5.5 to 11 cells, so columns 6
// to 10; y 144 to 288 is 4.5 to 9 cells, so rows 5 to 8. Four rows of five make 20.
TEST(PlaybackSmartArea, TheAreaMarksTheCellsItHoldsWhole)
{
    struct Case {
        QRectF area;
        bool full;
        QSize frame;
        int marked;
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    const Case cases[] = {
        {QRectF(QPointF(0.25, 0.25), QPointF(0.5, 0.5)), false, QSize(704, 576), 20, 5, 8, 6, 10},
        // Dragged from the bottom right to the top left: the whole grid.
        {QRectF(QPointF(1, 1), QPointF(0, 0)), false, QSize(704, 576), 396, 0, 17, 0, 21},
        {QRectF(), true, QSize(704, 576), 396, 0, 17, 0, 21},
        // Smaller than a cell.
        {QRectF(QPointF(0.1, 0.1), QPointF(0.11, 0.11)), false, QSize(704, 576), 0, -1, -1, -1, -1},
        // A frame smaller than the grid has no cell at all.
        {QRectF(QPointF(0, 0), QPointF(1, 1)), false, QSize(21, 17), 0, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        unsigned char mask[64][96];
        // Filled with 7, which is neither a marked nor an unmarked cell. The function thus has to
        // write the whole 64 by 96 mask, also outside the 18 by 22 grid and when it marks nothing.
        std::memset(mask, 7, sizeof(mask));
        EXPECT_EQ(CPlaybackWnd::AreaToMask(c.area, c.full, c.frame, mask), c.marked);
        int count = 0;
        for (int row = 0; row < 64; ++row) {
            for (int column = 0; column < 96; ++column) {
                // Cases without a marked cell give -1 for all four bounds, which no row or column
                // reaches, so every cell is expected to be 0.
                const bool inside = row >= c.firstRow && row <= c.lastRow && column >= c.firstColumn
                                    && column <= c.lastColumn;
                EXPECT_EQ(mask[row][column], inside ? 1 : 0) << row << "," << column;
                count += mask[row][column];
            }
        }
        EXPECT_EQ(count, c.marked);
    }
}

TEST_F(PlaybackTagsTest, ADrawnAreaOverMotionFindsRedPeriodsAndAFinishedSearchClearsIt)
{
    // Grid cells are a twenty-second of the frame's width and an eighteenth
    // of its height: motion at row 1 column 1, and at row 16 column 20.
    AddMotion(10, 5, 1, 1);
    ASSERT_TRUE(PlayFirstCamera());
    // The page is not laid out unshown: the frame gets a size a user sees.
    Window(0)->SetViewWindowSize(704, 576);
    CPlaybackWnd* window = Window(0);
    m_toasts.clear();
    window->OnDrawArea();
    ASSERT_TRUE(window->IsDrawArea());
    // Drawing is switched on but nothing is drawn yet, so the search must stop at the toast.
    window->OnAnalysis();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_toasts, std::vector<QString>{"Draw the search area first."});

    const QSize frame = window->PlayFrame()->size();
    // At least four pixels to a cell, so that the pixel or two by which the drags below miss a
    // cell's edge do not decide which cells they hold.
    ASSERT_GE(frame.width(), 22 * 4);
    ASSERT_GE(frame.height(), 18 * 4);
    // Over cells (0, 0) to (3, 3).
    Drag(0, QPoint(1, 1), QPoint(frame.width() * 4 / 22 + 1, frame.height() * 4 / 18 + 1));
    EXPECT_GT(window->GetArea().right(), 0.18);
    m_toasts.clear();
    window->OnAnalysis();
    QCoreApplication::processEvents();
    const QList<CDateTimePair> hits = state->m_mapSmartPeriods.value(0);
    ASSERT_FALSE(hits.isEmpty()) << (m_toasts.empty() ? "" : m_toasts[0].toStdString());
    EXPECT_EQ(hits[0].m_begin.toSecsSinceEpoch(), At(3, 10, 5));
    // Level 100 and red set a hit apart from a tag's yellow mark at level 101.
    EXPECT_EQ(hits[0].GetData(CDateTimePair::kLevelRole).toInt(), 100);
    EXPECT_EQ(hits[0].GetData(CDateTimePair::kBrushRole).value<QBrush>().color(), QColor(255, 0, 0));
    // The finished search clears the area and the mask.
    EXPECT_EQ(window->GetArea().left(), -1.0);
    unsigned char none[64][96] = {};
    EXPECT_EQ(std::memcmp(window->SmartMask(), none, sizeof(none)), 0);

    // An area away from the motion.
    Drag(0, QPoint(frame.width() - 2, frame.height() - 2), QPoint(frame.width() * 15 / 22, frame.height() * 12 / 18));
    m_toasts.clear();
    window->OnAnalysis();
    QCoreApplication::processEvents();
    // The hits of the first search are gone: a search that finds nothing replaces the old result
    // with an empty one.
    EXPECT_TRUE(state->m_mapSmartPeriods.value(0).isEmpty());
    ASSERT_EQ(m_toasts.size(), 1u);
    EXPECT_TRUE(m_toasts[0].endsWith("no smart file.")) << m_toasts[0].toStdString();
}

TEST_F(PlaybackTagsTest, ACancelledSearchKeepsTheArea)
{
    ASSERT_TRUE(PlayFirstCamera());
    CPlaybackWnd* window = Window(0);
    window->OnDrawFullScreen();
    ASSERT_TRUE(window->IsFullArea());
    // Holds the recorder's search so that it cannot finish first. A finished search clears the
    // area, and the test would then say nothing about cancelling.
    SearchGate gate("dvr");
    // Stays empty if the timer never ran and is false if the search never reached the gate. The
    // check below tells both from a search that was really held.
    std::optional<bool> held;
    // OnAnalysis() blocks until the search is over, so the cancel comes from a timer that fires in
    // its event loop. The order inside matters: the waiting dialog is rejected first and the gate
    // opened after it, or the search could end normally before the cancel.
    QTimer::singleShot(0, m_page.get(), [&] {
        held = gate.WaitUntilHeld();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* chase = qobject_cast<ChaseDialog*>(top); chase && chase->isVisible())
                chase->reject();
        }
        gate.Open();
    });
    window->OnAnalysis();
    ASSERT_EQ(held, std::optional<bool>(true));
    EXPECT_TRUE(window->IsFullArea());
    // The last cell of the 18 by 22 grid: the mask of the full-screen area is kept along with the
    // area itself.
    EXPECT_EQ(window->SmartMask()[17][21], 1);
}

// Zoom and area drawing both use a drag on the play frame, so only one may be on at a time.
// Switching on either turns the other off, and zoom also drops a full-screen area.
TEST_F(PlaybackTagsTest, ZoomTurnsAreaDrawingOffAndADragUpwardsShowsTheWholePicture)
{
    ASSERT_TRUE(PlayFirstCamera());
    CPlaybackWnd* window = Window(0);
    window->OnDrawArea();
    window->OnDrawFullScreen();
    ASSERT_TRUE(window->IsDrawArea());
    window->OnDigitalZoom();
    EXPECT_TRUE(window->IsDigitalZoom());
    EXPECT_FALSE(window->IsDrawArea());
    EXPECT_FALSE(window->IsFullArea());
    const QSize frame = window->PlayFrame()->size();
    m_toasts.clear();
    // Towards the upper left: the engine shows the whole picture, no error.
    Drag(0, QPoint(frame.width() - 5, frame.height() - 5), QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_toasts.empty());
    EXPECT_EQ(window->GetArea().left(), -1.0) << "the drag's rectangle goes at the release";
    // Area drawing switches zoom off again.
    window->OnDrawArea();
    EXPECT_FALSE(window->IsDigitalZoom());
    EXPECT_TRUE(window->IsDrawArea());
}

// The motion belongs to the first camera only, and only window 0 is searched for it. In step, the
// jump to that event has to take the other three windows along.
TEST_F(PlaybackTagsTest, NextEventInStepMovesTheWholeGroup)
{
    AddMotion(14, 0, 2, 2);
    // Set before the cameras are searched and played, so that the four windows start as one group.
    ui->m_pSynchronousChkBox->setChecked(true);
    SearchCameras({0, 2, 3, 4});
    Click(0, At(3, 10));
    for (int window = 0; window < 4; ++window)
        ASSERT_TRUE(WaitUntilShown(window)) << window;
    // Fixes the starting point at 10:00, so the motion at 14:00 is the next event from there.
    ASSERT_TRUE(WaitForPicture(0, At(3, 10)));
    Window(0)->OnDrawFullScreen();
    Window(0)->OnAnalysis();
    ASSERT_FALSE(state->m_mapSmartPeriods.value(0).isEmpty());
    Window(0)->OnDynamicNext();
    EXPECT_FALSE(state->m_pNextEventBtn->isEnabled());
    for (int window = 0; window < 4; ++window) {
        // Each poll moves the simulated stream on, until the window shows a time from 13:59:50 up
        // to, but not including, 14:01:00. The margin allows for a start a little before the event
        // and for windows polled later, whose pictures have run on.
        EXPECT_TRUE(WaitForUi([&] {
            CorlinkSim_AdvanceStreamTime("dvr", 200);
            return Shown(window) >= long(At(3, 14)) - 10 && Shown(window) < long(At(3, 14)) + 60;
        })) << window << " at " << Shown(window);
    }
}

TEST_F(PlaybackTagsTest, TagControlClosesTheBarOnItsWindowMovesItToAnotherAndCloseHidesItOnce)
{
    m_page->show();
    SearchCameras({0, 2});
    CPlaybackTagToolBar* bar = state->m_pTagToolBar;
    // Set up before the first click and read at the end, so its one count covers the whole test:
    // closing the bar with the tag button and moving it to another window must not emit the
    // signal, the bar's close button must, once.
    QSignalSpy hidden(bar, &CPlaybackTagToolBar::SignalHideTag);
    Window(0)->TagButton()->click();
    ASSERT_TRUE(bar->isVisible());
    // The window's tool mode is 2 while its tag bar is open and goes back to 0 when the bar
    // closes.
    EXPECT_EQ(state->m_mapToolMode.value(0), 2);
    const QPoint first = bar->pos();
    Window(0)->TagButton()->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(state->m_mapToolMode.value(0), 0);

    Window(0)->TagButton()->click();
    // The bar is still open on window 0 here. A click on another window's button moves it there
    // and selects that window, instead of closing it.
    Window(1)->TagButton()->click();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(state->m_iSelectedWnd, 1);
    EXPECT_NE(bar->pos(), first);
    // The bar's buttons now act on the second window.
    m_toasts.clear();
    bar->Form()->m_pOpeBtn->click();
    EXPECT_NE(Window(1)->EditTagDialog(), nullptr);
    EXPECT_EQ(Window(0)->EditTagDialog(), nullptr);

    bar->Form()->m_pCloseTagBtn->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_EQ(state->m_mapToolMode.value(1), 0);
}

// The bar's right edge meets the window's: QRect::right() is 100 + 400 - 1 = 499, and 499 - 126 =
// 373. Its top goes on the window's last row, 399 in the first case, where the 28 pixel strip
// plays no part because the bar fits on the screen.
TEST(PlaybackToolBarPlace, ABarStaysOnTheScreenAndClearsTheWindowsStripWhenMoved)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize bar(126, 29);
    // Under a window in the middle: its top left on the window's last row.
    EXPECT_EQ(CPlayBackWidget::ToolBarPlace(QRect(100, 100, 400, 300), bar, 28, screen), QPoint(373, 399));
    // At the screen's bottom: back on the screen and above the window's strip.
    EXPECT_EQ(CPlayBackWidget::ToolBarPlace(QRect(100, 700, 400, 324), bar, 28, screen),
              QPoint(373, 1023 - 29 - 28));
    EXPECT_EQ(CPlayBackWidget::ToolBarPlace(QRect(100, 700, 400, 324), bar, 0, screen), QPoint(373, 1023 - 29));
}

// The window asks the configuration at each call: the same window answers differently after the
// file is loaded and again after Clear(), with no new search between.
TEST_F(PlaybackTagsTest, TheWindowsFloatingBarsFollowTheSetupEntry)
{
    SearchCameras({0});
    EXPECT_FALSE(Window(0)->IsShowBottom()) << "off as the system ships";
    const std::string setup = m_dir.File("Setup.xml");
    WriteFile(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Setup><ShowPlayWndToolsBar><Value>1</Value></ShowPlayWndToolsBar></Setup>\n");
    ClientConfigMgr* config = Zelvio::CSingleton<ClientConfigMgr>::Instance();
    ASSERT_TRUE(config->LoadConfigXml(QString::fromStdString(setup)));
    EXPECT_TRUE(Window(0)->IsShowBottom());
    // A window without a camera shows none all the same.
    EXPECT_FALSE(Window(5)->IsShowBottom());
    // The configuration is a singleton and outlives this test, so the entry is taken out again.
    // The check after it shows that off is the default, not a value left from the load.
    config->Clear();
    EXPECT_FALSE(Window(0)->IsShowBottom());
}

TEST_F(PlaybackTagsTest, TheBarsAddButtonsFollowThePlayingWindowAndTheSliderGivesSensitivitiesOneToThree)
{
    ASSERT_TRUE(PlayFirstCamera());
    Ui_CPlaybackTagToolBarClass* bar = state->m_pTagToolBar->Form();
    Window(0)->UpdateTagToolBar();
    EXPECT_TRUE(bar->m_pDefaultAddTagBtn->isEnabled());
    EXPECT_TRUE(bar->m_pCustomAddTagBtn->isEnabled());
    Window(0)->OnStop();
    // Stopping is reported through the event loop, so the wait covers both the window's state and
    // the button. Adding needs a picture time and goes off; editing the tags already found stays
    // possible.
    ASSERT_TRUE(WaitForUi([&] { return !Playing(0) && !bar->m_pDefaultAddTagBtn->isEnabled(); }));
    EXPECT_FALSE(bar->m_pCustomAddTagBtn->isEnabled());
    EXPECT_TRUE(bar->m_pOpeBtn->isEnabled());

    // The slider counts its levels from 0 and the page keeps sensitivities from 1, so 2, 0, 1 give
    // 3, 1, 2. No level follows itself, so each call is a real change.
    for (int level : {2, 0, 1}) {
        state->m_pSensitivitySlider->OnSetLevel(level);
        EXPECT_EQ(state->m_iSensitivity, level + 1);
    }
}
