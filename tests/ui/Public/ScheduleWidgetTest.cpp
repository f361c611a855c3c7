// The schedule editor dialog over a fresh database with the real template
// manager, and its copy-to-days pop-up.
#include "ScheduleTestSupport.h"

#include "Dialog/CWarningDlg.h"
#include "Public/Schedule/CGraphicsView.h"
#include "Public/Schedule/ScheduleDayScene.h"
#include "Public/Schedule/ScheduleDaySelect.h"
#include "Public/Schedule/ScheduleFrame.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CRadioEditComb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ZelvioTest;

namespace {

// Works the editor dialog as a user does: controls are found by their object names and clicked,
// and the result is read from the dialog, the database and the periods the template manager keeps.
// Templates are counted from 0 in the dialog and from 1 in the database, so the row pTemp01Frame
// is index 3 and number 4. Warning boxes are modal, so the answer to a box is set up before the
// click that opens it. Dragged columns turn into times at two and a half minutes each.
const ScheduleWidget::Options kRecordSelect = ScheduleWidget::SelectUse | ScheduleWidget::RecordSchedule;

// Looks through all levels of child widgets. A name that no button has gives a null pointer, and
// the callers use the result without a check, so a renamed control has to be renamed here too.
QPushButton* Button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// A row holds the radio button that chooses the template and the edit field for its name.
CRadioEditComb* Row(QWidget* dialog, const char* name)
{
    return dialog->findChild<CRadioEditComb*>(QLatin1String(name));
}

// Declared ahead of its definition because the test of the refused save already uses it.
QString Message(CWarningDlg* box);

class ScheduleWidgetTest : public ScheduleDBTest {
protected:
    // The base class has to prepare the database first, since both calls after it write templates.
    // Index 1 then holds the working hours that the tests expect as "Business Day", and rows
    // without a stored name show their default one, such as "Template01".
    void SetUp() override
    {
        ScheduleDBTest::SetUp();
        WriteTemplate(1, WorkingHours());
        ClearNames(0);
    }

    // Chooses a row as a click on it does, and enters template-edit mode.
    static void EditTemplate(ScheduleWidget& dialog, const char* row)
    {
        // The row is chosen first because the edit button works on the current template. It is
        // hidden for a fixed one, so this helper suits only rows that can be edited.
        Row(&dialog, row)->Radio()->click();
        Button(&dialog, "m_pBtnEditTemp")->click();
        ASSERT_TRUE(dialog.IsTemplateEditMode());
    }
};

TEST_F(ScheduleWidgetTest, AWeekChoosesItsStoredTemplateOrCustom)
{
    ScheduleWidget matching(kRecordSelect);
    // The week is looked up among the stored templates. It equals template 1, so the dialog
    // selects that one and locks the grid.
    matching.SetRecordParameters(WorkingHours());
    EXPECT_EQ(matching.GetTempText(), "Business Day");
    EXPECT_EQ(matching.GetCurrentTemplate(), 1);
    EXPECT_TRUE(Button(&matching, "m_pBtnEditTemp")->isHidden()) << "a fixed template is not edited";
    ScheduleFrame* frame = matching.GetScheduleFrame();
    EXPECT_FALSE(frame->IsEnableEdit());
    EXPECT_TRUE(frame->View(0)->m_bLocked);
    EXPECT_EQ(matching.GetRecordParameters().value(4), WorkingHours().value(4));

    ScheduleWeek moved = WorkingHours();
    // Half an hour on Wednesday is enough for the week to match no template.
    moved[2][0].timeStart = QTime(8, 30);
    ScheduleWidget custom(kRecordSelect);
    EXPECT_EQ(custom.CompareRecordParameters(moved), -1);
    custom.SetRecordParameters(moved);
    EXPECT_EQ(custom.GetTempText(), "Custom");
    // 1000 stands for the custom week, well away from the template indexes.
    EXPECT_EQ(custom.GetCurrentTemplate(), 1000);
    EXPECT_TRUE(custom.GetScheduleFrame()->IsEnableEdit());
    EXPECT_FALSE(custom.GetScheduleFrame()->View(0)->m_bLocked);
    EXPECT_EQ(custom.GetRecordParameters(), moved);
    // The week matches nothing, so the result is -1, and -1 % 11 is still -1 in C++. That index
    // has to give the custom name. 12 % 11 is 1, the second place among a kind's eleven templates.
    EXPECT_EQ(custom.GetTempTextByIndex(custom.CompareRecordParameters(moved) % 11), "Custom");
    EXPECT_EQ(custom.GetTempTextByIndex(12 % 11), "Business Day");

    // Only the first four periods of a day count for a device of four.
    ScheduleWeek four = EmptyWeek();
    // Four periods of two minutes: 13:00 to 13:02, 13:03 to 13:05, 13:06 to 13:08 and 13:09 to
    // 13:11.
    for (int i = 0; i < 4; ++i)
        four[0].push_back(Segment(QTime(13, 3 * i), QTime(13, 3 * i + 2)));
    WriteTemplate(7, four);
    ScheduleWeek five = four;
    five[0].push_back(Segment(QTime(20, 0), QTime(21, 0)));
    // Without a lower maximum the fifth period counts, so the week differs from template 7. With a
    // maximum of four it is ignored and the same week matches.
    EXPECT_EQ(custom.CompareRecordParameters(five), -1);
    ScheduleWidget device(kRecordSelect);
    device.SetMaxItemNum(4);
    EXPECT_EQ(device.CompareRecordParameters(five), 7);

    // A segment without length is left out: a day of such segments is empty.
    WriteTemplate(6, EmptyWeek(8));
    // Another empty template may come before the one just written, so the test keeps whichever
    // index is found and asks only that the week of blanks gives the same.
    const int empty = custom.CompareRecordParameters(EmptyWeek());
    ASSERT_NE(empty, -1);
    ScheduleWeek blanks = EmptyWeek();
    blanks[3] = {Segment(QTime(9, 0), QTime(9, 0))};
    EXPECT_EQ(custom.CompareRecordParameters(blanks), empty);
}

TEST_F(ScheduleWidgetTest, RenamingIsRefusedForTakenAndBlankNames)
{
    ScheduleWidget dialog(kRecordSelect);
    dialog.show();
    EditTemplate(dialog, "pTemp01Frame");
    CRadioEditComb* row = Row(&dialog, "pTemp01Frame");
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {{"Business Day", "Template name already exist."}, {"   ", "Template name cannot be empty."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the tip of the round before, so the text checked below can only come from
        // this click.
        CToolTip::HideTipImmediately();
        row->Edit()->setText(QString::fromLatin1(c.name));
        Button(&dialog, "m_pConfirmBtn")->click();
        EXPECT_EQ(CToolTip::text(), c.refusal);
        EXPECT_TRUE(dialog.IsTemplateEditMode());
        // The refused name must not reach the database either. Number 4 is the row at index 3,
        // whose stored name was cleared in SetUp.
        EXPECT_EQ(Query("SELECT Name FROM TCfg_RecordScheduleTemplate WHERE No = 4;"), "");
    }
    CToolTip::HideTipImmediately();
}

TEST_F(ScheduleWidgetTest, KindsChangeTheButtonsAndTheConfirmButton)
{
    // The same form serves several kinds of schedule. The option bits choose the button texts, the
    // buttons shown and the row names.
    ScheduleWidget capture(ScheduleWidget::SelectUse | ScheduleWidget::CaptureSchedule);
    EXPECT_EQ(Button(&capture, "m_pBtnContinuous")->text(), "Schedule Capture");
    EXPECT_EQ(Button(&capture, "m_pBtnEvent")->text(), "Event Capture");
    EXPECT_TRUE(Button(&capture, "m_pBtnCommand")->isHidden());
    EXPECT_EQ(Row(&capture, "pAlarmFrame")->GetText(), "Alarm Template");

    ScheduleWidget motion(ScheduleWidget::SelectUse | ScheduleWidget::MotionSchedule);
    // This row is the alarm template only for some kinds; here it is the first of the freely named
    // ones.
    EXPECT_EQ(Row(&motion, "pAlarmFrame")->GetText(), "Template01");
    EXPECT_TRUE(Button(&motion, "m_pBtnContinuous")->isHidden());
    // With the Continuous button hidden, the rows have to start with a type that suits the kind.
    EXPECT_EQ(motion.GetScheduleFrame()->Scene(0)->GetDrawType(), ScheduleTimeItem::Motion);

    // In this use the dialog only edits templates, so there is nothing to confirm on opening.
    // Entering the edit mode changes no template yet, and the button stays off.
    ScheduleWidget templatesOnly(ScheduleWidget::TemplateEditUse | ScheduleWidget::RecordSchedule);
    QPushButton* confirm = Button(&templatesOnly, "m_pConfirmBtn");
    EXPECT_FALSE(confirm->isEnabled());
    EditTemplate(templatesOnly, "pTemp02Frame");
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(templatesOnly.GetScheduleFrame()->IsEnableEdit());
}

TEST_F(ScheduleWidgetTest, ARedrawnAndRenamedTemplateIsSavedAndReadsBack)
{
    // Monday is not touched in the editor, so its period shows that a save writes the other days
    // back unchanged.
    WriteTemplate(3, [] {
        ScheduleWeek week = EmptyWeek();
        week[0] = {Segment(QTime(1, 0), QTime(2, 0), ScheduleTimeItem::Motion)};
        return week;
    }());
    ScheduleWidget dialog(kRecordSelect, true, nullptr, false);
    dialog.show();
    EditTemplate(dialog, "pTemp01Frame");
    ScheduleFrame* frame = dialog.GetScheduleFrame();
    ASSERT_EQ(frame->RowCount(), 8);
    // Sets the type for what is drawn next, so it has to come before the drag.
    Button(&dialog, "m_pBtnEvent")->click();
    // Columns 240 to 300 are 10:00 to 12:30.
    DragOn(frame->View(1)->viewport(), 240, 300);
    ASSERT_EQ(frame->Scene(1)->TimeItems().size(), 1);
    Row(&dialog, "pTemp01Frame")->Edit()->setText(QStringLiteral("Night shift"));
    // One click saves both the drawing and the new name.
    Button(&dialog, "m_pConfirmBtn")->click();

    EXPECT_FALSE(dialog.IsTemplateEditMode());
    EXPECT_EQ(Query("SELECT Name FROM TCfg_RecordScheduleTemplate WHERE No = 4;"), "Night shift");
    // The stored ends are one second before the shown ones: 02:00 is kept as 01:59:59 and 12:30 as
    // 12:29:59.
    EXPECT_EQ(Rows(4, 0), "01:00:00-01:59:59/3");
    EXPECT_EQ(Rows(4, 1), "10:00:00-12:29:59/1");
    // This object takes the database number 4, not the index 3.
    Zelvio::CRecordSchedule reread(4, "");
    std::vector<Zelvio::CRecordingTime> tuesday;
    reread.GetRecordingTimes(tuesday, Zelvio::tagRecordScheduleData::Tuesday);
    ASSERT_EQ(tuesday.size(), 1u);
    EXPECT_EQ(ScheduleFrame::FromRecordingTime(tuesday[0]), Segment(QTime(10, 0), QTime(12, 30), ScheduleTimeItem::Event));
    EXPECT_EQ(Row(&dialog, "pTemp01Frame")->GetText(), "Night shift");

    // A new editor shows what was saved.
    ScheduleWidget again(kRecordSelect, true, nullptr, false);
    EXPECT_EQ(again.GetTempTextByIndex(3), "Night shift");
    // The saved template has eight rows, the holiday row being empty. An equal week given to the
    // new editor has to find index 3 again.
    ScheduleWeek saved = EmptyWeek(8);
    saved[0] = {Segment(QTime(1, 0), QTime(2, 0), ScheduleTimeItem::Motion)};
    saved[1] = {Segment(QTime(10, 0), QTime(12, 30), ScheduleTimeItem::Event)};
    again.SetRecordParameters(saved);
    EXPECT_EQ(again.GetCurrentTemplate(), 3);
}

// A save the database refuses keeps the old periods stored and kept, says so,
// and leaves the drawing, the mode and the Save button for another try.
TEST_F(ScheduleWidgetTest, ARefusedSaveKeepsTheOldPeriodsAndSaysSo)
{
    ScheduleWeek old = EmptyWeek();
    old[0] = {Segment(QTime(1, 0), QTime(2, 0))};
    WriteTemplate(3, old);
    ScheduleWidget dialog(kRecordSelect);
    dialog.show();
    EditTemplate(dialog, "pTemp01Frame");
    ScheduleFrame* frame = dialog.GetScheduleFrame();
    DragOn(frame->View(1)->viewport(), 240, 300);
    // From here on each insert of a period fails, while other statements still work. The old
    // period can be found afterwards only if the refused save leaves nothing half done.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON TCfg_RecordingTime BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    TakingHandler handler;
    QString message;
    // The click below does not return until the box is closed, so the answer must be in place
    // beforehand and has to close the box itself.
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        message = Message(box);
        box->accept();
    });
    Button(&dialog, "m_pConfirmBtn")->click();
    EXPECT_EQ(message, "Failed to save the schedule template.");
    // How many errors one refused save reports is left open; at least one must reach the handler.
    EXPECT_GE(handler.received, 1);
    EXPECT_EQ(Rows(4, 0), "01:00:00-01:59:59/0");
    // No stored period gives an empty text, whereas a query that fails would give "<error>".
    EXPECT_EQ(Rows(4, 1), "");
    // The periods kept in memory are checked as well as the rows, since both must still agree on
    // the old state.
    EXPECT_EQ(Stored(3, 0).size(), 1u);
    EXPECT_TRUE(Stored(3, 1).empty());
    EXPECT_TRUE(dialog.IsTemplateEditMode());
    EXPECT_TRUE(Button(&dialog, "m_pConfirmBtn")->isEnabled());
    // The frame takes the index 3, while the rows above are read by number 4.
    EXPECT_TRUE(frame->IsTemplateModified(3));
    EXPECT_EQ(frame->Scene(1)->TimeItems().size(), 1) << "the drawing stays";

    // Once the database takes it, the same Save writes it.
    Exec("DROP TRIGGER refuse;");
    // The drawing is not repeated: the second click has to save what the refused one left in the
    // grid.
    Button(&dialog, "m_pConfirmBtn")->click();
    EXPECT_FALSE(dialog.IsTemplateEditMode());
    EXPECT_EQ(Rows(4, 1), "10:00:00-12:29:59/0");
    EXPECT_FALSE(frame->IsTemplateModified(3));
}

// Reads the text of an open box, so the handlers call it before they answer.
QString Message(CWarningDlg* box)
{
    return box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel"))->text();
}

// The close button ends the dialog as accepted, after its questions, unless
// a save fails.
TEST_F(ScheduleWidgetTest, TheCloseButtonAsksAndAccepts)
{
    {
        SCOPED_TRACE("another template chosen, and the change refused");
        ScheduleWidget dialog(kRecordSelect);
        dialog.SetRecordParameters(WorkingHours());
        dialog.show();
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // Choosing another row changes the current template at once; the question comes only on
        // closing.
        Row(&dialog, "pTemp02Frame")->Radio()->click();
        EXPECT_EQ(dialog.GetCurrentTemplate(), 4);
        QString asked;
        AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
            asked = Message(box);
            // Cancel refuses the change of template but not the closing: the dialog goes back to
            // template 1 and still ends as accepted.
            Button(box, "m_pCancelBtn")->click();
        });
        Button(&dialog, "m_pCloseBtn")->click();
        EXPECT_EQ(asked, "Do you want to change template?");
        EXPECT_EQ(dialog.GetCurrentTemplate(), 1);
        EXPECT_EQ(dialog.GetTempText(), "Business Day");
        EXPECT_EQ(accepted.count(), 1);
    }
    {
        SCOPED_TRACE("templates only: drawing saved through the question");
        // The template may still hold periods from an earlier test, because the manager keeps its
        // templates for the whole process.
        WriteTemplate(3, EmptyWeek(8));
        ScheduleWidget dialog(ScheduleWidget::TemplateEditUse | ScheduleWidget::RecordSchedule);
        dialog.show();
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        EditTemplate(dialog, "pTemp01Frame");
        // Column 100 is 250 minutes, or 04:10, and column 150 is 375 minutes, or 06:15, which is
        // stored as 06:14:59.
        DragOn(dialog.GetScheduleFrame()->View(2)->viewport(), 100, 150);
        Exec("CREATE TRIGGER refuse BEFORE INSERT ON TCfg_RecordingTime BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        TakingHandler handler;
        QString asked;
        QString told;
        AnswerNextModal<CWarningDlg>([&](CWarningDlg* question) {
            asked = Message(question);
            // The failure message opens while the click on the question's button is still running,
            // so its answer is set up from within the first handler, before that click.
            AnswerNextModal<CWarningDlg>([&](CWarningDlg* message) {
                told = Message(message);
                message->accept();
            });
            Button(question, "m_pConfirmBtn")->click();
        });
        Button(&dialog, "m_pCloseBtn")->click();
        EXPECT_EQ(asked, "Schedule template was modified, do you want to save now?");
        EXPECT_EQ(told, "Failed to save the schedule template.");
        // A failed save stops the closing: the dialog stays open with its drawing and can be
        // closed again later.
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Rows(4, 2), "");

        Exec("DROP TRIGGER refuse;");
        // Emptied so that the same text below proves the question was asked a second time.
        asked.clear();
        // Only the question gets an answer now, since a save that works shows no message.
        AnswerNextModal<CWarningDlg>([&](CWarningDlg* question) {
            asked = Message(question);
            Button(question, "m_pConfirmBtn")->click();
        });
        Button(&dialog, "m_pCloseBtn")->click();
        EXPECT_EQ(asked, "Schedule template was modified, do you want to save now?");
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(Rows(4, 2), "04:10:00-06:14:59/0");
    }
}

TEST_F(ScheduleWidgetTest, CopyingADayThroughThePopup)
{
    ScheduleWidget dialog(kRecordSelect);
    // This week matches no stored template, so it is shown as a custom one, which may be edited.
    dialog.SetRecordParameters([] {
        ScheduleWeek week = EmptyWeek();
        week[0] = {Segment(QTime(6, 0), QTime(7, 0))};
        return week;
    }());
    dialog.show();
    ScheduleFrame* frame = dialog.GetScheduleFrame();
    QPushButton* copy = Button(&dialog, "m_pBtnCopy");
    // There is no source day yet. A click on a day button chooses one and turns the copy button
    // on.
    EXPECT_FALSE(copy->isEnabled());
    frame->DayButton(0)->click();
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    ScheduleDaySelect* popup = dialog.GetDaySelect();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // Wednesday is row 2, and the source is Monday in row 0.
    popup->findChild<QCheckBox*>(QStringLiteral("pWedChkBox"))->setChecked(true);
    popup->findChild<QPushButton*>(QStringLiteral("pOkBtn"))->click();
    EXPECT_EQ(frame->GetRecordParameters().value(2), frame->GetRecordParameters().value(0));
    EXPECT_FALSE(popup->isVisible());
}

TEST(ScheduleDaySelectTest, TickedDaysInTheGroupsOrder)
{
    ScheduleDaySelect popup(nullptr, true);
    QSignalSpy days(&popup, &ScheduleDaySelect::CheckedDay);
    auto box = [&](const char* name) { return popup.findChild<QCheckBox*>(QLatin1String(name)); };
    auto ok = popup.findChild<QPushButton*>(QStringLiteral("pOkBtn"));

    popup.show();
    // With no day ticked, OK just closes the pop-up.
    ok->click();
    EXPECT_EQ(days.count(), 0);
    EXPECT_FALSE(popup.isVisible());

    box("pTueChkBox")->setChecked(true);
    box("pFriChkBox")->setChecked(true);
    popup.show();
    ok->click();
    ASSERT_EQ(days.count(), 2);
    // Friday is reported before Tuesday: the days follow the order of the button group, not of the
    // week or of the ticking. A receiver must not count on rising numbers.
    EXPECT_EQ(days[0][0].toInt(), 5);
    EXPECT_EQ(days[1][0].toInt(), 2);
    EXPECT_FALSE(popup.isVisible());

    days.clear();
    popup.show();
    // Cancel closes without reporting the ticked days and without clearing them.
    popup.findChild<QPushButton*>(QStringLiteral("pCancelBtn"))->click();
    EXPECT_EQ(days.count(), 0);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(box("pTueChkBox")->isChecked()) << "the ticks stay";

    box("pAllChkBox")->setChecked(true);
    // The pop-up is hidden at this point, but click() works on a hidden button as long as it is
    // enabled.
    ok->click();
    ASSERT_EQ(days.count(), 8);
    // Day 8 is the holiday and comes last.
    EXPECT_EQ(days[7][0].toInt(), 8);
}

TEST(ScheduleDaySelectTest, WithoutHolidaysTheHolidayBoxIsNeitherShownNorTicked)
{
    ScheduleDaySelect popup(nullptr, false);
    QSignalSpy days(&popup, &ScheduleDaySelect::CheckedDay);
    // The pop-up must be shown first, or the holiday box would count as not visible in either
    // case.
    popup.show();
    QCheckBox* holiday = popup.findChild<QCheckBox*>(QStringLiteral("pHolidayChkBox"));
    EXPECT_FALSE(holiday->isVisible());
    // The box for all days ticks the seven weekdays and has to leave out the hidden holiday, which
    // would otherwise be reported as day 8.
    popup.findChild<QCheckBox*>(QStringLiteral("pAllChkBox"))->setChecked(true);
    EXPECT_FALSE(holiday->isChecked());
    popup.findChild<QPushButton*>(QStringLiteral("pOkBtn"))->click();
    ASSERT_EQ(days.count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(days[i][0].toInt(), 8);
}

}  // namespace

namespace {

// Counts the pixels of exactly this colour. The mask drops the alpha byte, so only red, green and
// blue are compared; blended edge pixels do not count.
int PixelsOfRgb(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

TEST_F(ScheduleWidgetTest, KeepsAPictureOfTemplateEditing)
{
    // Sunday, row 6, stays empty, while the holiday row is filled. The first day mixes four types,
    // and its last segment reaches the end of the day.
    ScheduleWeek week = EmptyWeek(8);
    week[0] = {Segment(QTime(0, 0), QTime(6, 0)), Segment(QTime(8, 0), QTime(12, 0), ScheduleTimeItem::Event),
               Segment(QTime(13, 0), QTime(17, 30), ScheduleTimeItem::Command),
               Segment(QTime(19, 0), QTime(23, 59, 59), ScheduleTimeItem::Other)};
    week[1] = {Segment(QTime(7, 0), QTime(19, 0), ScheduleTimeItem::Event)};
    week[2] = {Segment(QTime(0, 0), QTime(23, 59, 59))};
    week[3] = {Segment(QTime(9, 0), QTime(11, 0), ScheduleTimeItem::Command), Segment(QTime(14, 0), QTime(16, 0))};
    week[4] = {Segment(QTime(8, 0), QTime(18, 0))};
    week[5] = {Segment(QTime(10, 0), QTime(22, 0), ScheduleTimeItem::Other)};
    week[7] = {Segment(QTime(0, 0), QTime(23, 59, 59), ScheduleTimeItem::Event)};
    WriteTemplate(3, week);

    ScheduleWidget dialog(kRecordSelect, true, nullptr, true);
    // The same week was just written to index 3, so the dialog finds that template and offers to
    // edit it, which a fixed one would not allow.
    dialog.SetRecordParameters(week);
    ASSERT_EQ(dialog.GetTempText(), "Template01");
    dialog.show();
    Button(&dialog, "m_pBtnEditTemp")->click();
    ASSERT_TRUE(dialog.IsTemplateEditMode());
    ScheduleFrame* frame = dialog.GetScheduleFrame();
    // Column 250 lies in the segment from 08:00 to 12:00, columns 192 to 288, so the picture
    // includes a selected segment and its time label.
    SendMouse(frame->View(0)->viewport(), QEvent::MouseButtonPress, 250, Qt::LeftButton);
    SendMouse(frame->View(0)->viewport(), QEvent::MouseButtonRelease, 250, Qt::NoButton);
    ASSERT_TRUE(frame->TimeLabel()->isVisible());
    EXPECT_EQ(frame->TimeLabel()->text(), "08:00-12:00");
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();

    const QImage image = ZelvioTest::Grab(dialog);
    Keep(image, QStringLiteral("schedule-editor.png"));
    // The form's size at least, grown where the day rows need more.
    EXPECT_EQ(image.size(), dialog.size());
    EXPECT_GE(image.width(), 885);
    EXPECT_GE(image.height(), 570);
    // More than 300 pixels each asks for filled areas, not a stray line. A failure prints the
    // colour in hex.
    for (QRgb colour : {qRgb(103, 121, 254), qRgb(255, 0, 0), qRgb(141, 239, 41), qRgb(170, 111, 254)})
        EXPECT_GT(PixelsOfRgb(image, colour), 300) << std::hex << colour;
}

}  // namespace
