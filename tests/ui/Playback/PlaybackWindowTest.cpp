// A playback window's title, speed text, drops and dragged rectangle, and
// the page's record type list and the windows' smart and tag menus.
#include "PlaybackPageFixture.h"

#include "Playback/CAction.h"
#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Playback/CPlaybackWnd.h"
#include "Playback/CRecordFileTypeModel.h"
#include "Playback/CSmartMenu.h"
#include "Playback/CTagMenu.h"
#include "Public/CComboBox.h"
#include "Widget/CSpeedLabel.h"
#include "liveview/CPlayWndBottom.h"

#include "Playback/CPlaybackRemote.h"

#include <QAction>
#include <QActionGroup>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

using namespace ZelvioTest;

namespace {

// Builds a new page for each test and reaches into its private state, so the tests can address
// single playback windows without going through the page's own controls.
class PlaybackWindowTest : public PlaybackPageTestBase {
protected:
    void SetUp() override
    {
        // The base sets up first, because the page is built on what the base provides; TearDown
        // undoes the two in the opposite order.
        PlaybackPageTestBase::SetUp();
        m_page = std::make_unique<CPlayBackWidget>();
        state = m_page->State();
    }
    void TearDown() override
    {
        m_page.reset();
        PlaybackPageTestBase::TearDown();
    }
    // The index counts from zero while titles count from one, so Window(9) is the window titled
    // "Window10".
    CPlaybackWnd* Window(int index) const { return state->m_vecPlaybackWnd[index]; }

    std::unique_ptr<CPlayBackWidget> m_page;
    // Borrowed from m_page and not deleted here; it must not be used once TearDown has reset the
    // page.
    CPlayBackWidgetPrivate* state = nullptr;
};

// Joins the texts of a menu's entries with '|'. A separator is an action without text, so it shows
// up as an empty piece: "Clear Area||1" means a separator stands between the two.
QString Texts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    return texts.join(QLatin1Char('|'));
}

}  // namespace

TEST_F(PlaybackWindowTest, TheTitleNamesTheWindowInTwoDigitsAndItsCamera)
{
    // The number is the index plus one, padded to two digits: index 8 gives "09" and index 9 gives
    // "10" without a further zero.
    EXPECT_EQ(Window(0)->GetTitle(), QStringLiteral(" Window01:"));
    EXPECT_EQ(Window(8)->GetTitle(), QStringLiteral(" Window09:"));
    EXPECT_EQ(Window(9)->GetTitle(), QStringLiteral(" Window10:"));
    EXPECT_EQ(Window(15)->GetTitle(), QStringLiteral(" Window16:"));
    EXPECT_EQ(Window(3)->GetTimeText(), QStringLiteral("0000-00-00 00:00:00"));

    // Without an engine a camera cannot be bound.
    Window(9)->SetStream(m_cameras[0]);
    // -1 stands for no camera. The SetStream above left the window unbound, so its play action
    // stays disabled as well.
    EXPECT_EQ(Window(9)->GetStreamLsh(), -1);
    EXPECT_FALSE(Window(9)->PlayAction()->isEnabled());
    // With a remote registered for index 9, the same SetStream call that had no effect before now
    // binds the camera.
    state->SetPlaybackRemote(9, new Zelvio::CPlaybackRemote);
    Window(9)->SetStream(m_cameras[0]);
    const QString name = QString::fromStdString(m_cameras[0]->GetStreamData().Name);
    EXPECT_EQ(Window(9)->GetTitle(), QStringLiteral(" Window10:Hall ") + name);
    // The key is cast to int because the getter is signed, which leaves room for -1 when nothing
    // is bound.
    EXPECT_EQ(Window(9)->GetStreamLsh(), int(Key(m_cameras[0])));
    EXPECT_TRUE(Window(9)->PlayAction()->isEnabled());
    EXPECT_TRUE(Window(9)->DownLoadAction()->isEnabled());
    EXPECT_TRUE(Window(9)->DownLoadButton()->isEnabled());
    Window(9)->Reset();
    // After Reset the title ends in a space behind the colon, unlike the title of a window that
    // never had a camera (" Window10:"). Code that compares titles has to expect both forms.
    EXPECT_EQ(Window(9)->GetTitle(), QStringLiteral(" Window10: "));
    EXPECT_EQ(Window(9)->GetStreamLsh(), -1);
    EXPECT_EQ(Window(9)->GetGroupLsh(), -1);
    EXPECT_FALSE(Window(9)->PlayAction()->isEnabled());
    EXPECT_FALSE(Window(9)->DownLoadButton()->isEnabled());
    // The default of -1 makes a missing entry fail the check, so this proves that the map holds a
    // 0 for window 9 after Reset.
    EXPECT_EQ(state->m_mapToolMode.value(9, -1), 0);
}

// The strips are made when first asked for; what the buttons were told
// before waits for them.
TEST_F(PlaybackWindowTest, AWindowsStripIsMadeAtItsFirstAskingWithTheStatesItWasGiven)
{
    for (int window = 0; window < 16; ++window)
        EXPECT_TRUE(Window(window)->findChildren<CPlayWndBottom*>().isEmpty()) << window;
    state->SetPlaybackRemote(9, new Zelvio::CPlaybackRemote);
    Window(9)->SetStream(m_cameras[0]);
    // Binding a camera enables buttons but must not create the strip; only the GetPlayBottom call
    // below may do that.
    ASSERT_TRUE(Window(9)->findChildren<CPlayWndBottom*>().isEmpty());

    ASSERT_TRUE(Window(9)->DownLoadButton()->isEnabled());
    CPlayWndBottom* strip = Window(9)->GetPlayBottom();
    // Comparing whole lists checks two things at once: there is exactly one strip, and it is the
    // one that GetPlayBottom returned.
    EXPECT_EQ(Window(9)->findChildren<CPlayWndBottom*>(), QList<CPlayWndBottom*>{strip});
    QStringList tips;
    QStringList enabled;
    QStringList hidden;
    for (QToolButton* button : strip->findChildren<QToolButton*>()) {
        // The tool tip is the only name the test has for a button, so buttons without one are
        // passed over.
        if (button->toolTip().isEmpty())
            continue;
        tips << button->toolTip();
        if (button->isEnabled())
            enabled << button->toolTip();
        // isHidden reads the button's own hidden flag. isVisible would also depend on whether the
        // page around it is on screen, which this test does not arrange.
        if (button->isHidden())
            hidden << button->toolTip();
    }
    // Sorted so that the checks do not depend on the order in which the strip creates its buttons.
    tips.sort();
    EXPECT_EQ(tips.join(QLatin1Char('|')), QStringLiteral("Capture|Digital Zoom|Download|Fast|Open Sound|Pause|Play|"
                                                          "Single Frame|Slow|Smart Search|Start Recording|Stop|"
                                                          "Tag Control"));
    enabled.sort();
    // Pause is enabled along with Play although it is hidden, so enabling and hiding are separate
    // states and both have to survive until the strip is made.
    EXPECT_EQ(enabled, (QStringList{"Download", "Pause", "Play"}));
    EXPECT_EQ(hidden, QStringList{"Pause"});
    // A new layout of the strip, as a new width brings, leaves Pause hidden.
    strip->LayoutAll();
    QToolButton* pause = nullptr;
    // Keeps the previous value when the tip does not match, so the pointer stays null if there is
    // no such button and the assertion below stops the test.
    for (QToolButton* button : strip->findChildren<QToolButton*>())
        pause = button->toolTip() == QStringLiteral("Pause") ? button : pause;
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isHidden());

    // Made, the buttons hear at once.
    Window(9)->Reset();
    EXPECT_FALSE(Window(9)->DownLoadButton()->isEnabled());
    // The calls since the strip was made have reused it; a second strip would show up here as a
    // count of 2.
    EXPECT_EQ(Window(9)->findChildren<CPlayWndBottom*>().size(), 1);
}

TEST_F(PlaybackWindowTest, TheSpeedTextCoversStepsMinusThreeToThreeAndNothingElse)
{
    // Each step doubles or halves the speed, so step n is 2 to the power n: -3 gives 1/8x and 3
    // gives 8x. Steps just outside the range, and far outside at 100, give an empty text.
    const std::pair<int, const char*> steps[] = {{-4, ""},  {-3, "1/8x"}, {-2, "1/4x"}, {-1, "1/2x"}, {0, "1x"},
                                                 {1, "2x"}, {2, "4x"},    {3, "8x"},    {4, ""},     {100, ""}};
    for (const auto& [step, text] : steps)
        EXPECT_EQ(CPlaybackWnd::SpeedText(step), QString::fromLatin1(text)) << step;
}

TEST_F(PlaybackWindowTest, OnlyACameraDraggedFromElsewhereAsksForASearchInTheWindow)
{
    QSignalSpy asked(Window(4), &CPlaybackWnd::SignalSearchSelected);
    QMimeData cameras;
    // Both drags carry the same bytes and differ only in the format name, so a different answer
    // for them can only come from the format.
    cameras.setData(QStringLiteral("Playback/Stream"), QByteArray("1"));
    QMimeData other;
    other.setData(QStringLiteral("Group/Stream"), QByteArray("1"));
    // Serves only as a drag source that is not the window itself.
    QWidget* tree = reinterpret_cast<QWidget*>(m_page->Form()->m_pPlayBackTreeView);

    EXPECT_FALSE(Window(4)->DropFrom(Window(4), &cameras)) << "its own drag";
    EXPECT_FALSE(Window(4)->DropFrom(nullptr, &cameras)) << "no source";
    EXPECT_FALSE(Window(4)->DropFrom(tree, &other)) << "another kind";
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(Window(4)->DropFrom(tree, &cameras));
    ASSERT_EQ(asked.size(), 1);
    // The signal carries the zero-based window index, not the number shown in the title.
    EXPECT_EQ(asked[0][0].toInt(), 4);

    // A drop that names no source, as from outside the client, is ignored.
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &cameras, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so its accepted flag can be read on the next
    // line.
    QApplication::sendEvent(Window(4), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(PlaybackWindowTest, TheDraggedRectangleKeepsItsPressCornerAndClampsTheOther)
{
    struct Case {
        QPointF press;
        QPointF now;
        QRectF expected;
    };
    const QSizeF frame(200, 100);
    // Positions are divided by the frame size, and only the moving corner is limited to 0..1. In
    // the second case 260/200 = 1.3 becomes 1.0; in the last the press at 250/200 stays 1.25. In
    // the third the moving corner ends at 0,0, so right lies left of left: the corners are not
    // swapped into order.
    const Case cases[] = {
        {{20, 10}, {100, 50}, QRectF(QPointF(0.1, 0.1), QPointF(0.5, 0.5))},
        {{20, 10}, {260, 150}, QRectF(QPointF(0.1, 0.1), QPointF(1.0, 1.0))},
        {{20, 10}, {-30, -5}, QRectF(QPointF(0.1, 0.1), QPointF(0.0, 0.0))},
        {{250, 120}, {50, 50}, QRectF(QPointF(1.25, 1.2), QPointF(0.25, 0.5))},
    };
    for (const Case& c : cases) {
        const QRectF area = CPlaybackWnd::DragArea(c.press, c.now, frame);
        // QRectF stores a width, so right() is a sum that may be off by a rounding error; the
        // comparison allows for that.
        EXPECT_DOUBLE_EQ(area.left(), c.expected.left());
        EXPECT_DOUBLE_EQ(area.top(), c.expected.top());
        EXPECT_DOUBLE_EQ(area.right(), c.expected.right());
        EXPECT_DOUBLE_EQ(area.bottom(), c.expected.bottom());
    }
    // No rectangle until one is dragged.
    EXPECT_EQ(Window(0)->GetArea(), QRectF(QPointF(-1, -1), QPointF(-1, -1)));
}

TEST_F(PlaybackWindowTest, TheRecordTypesOfferEightOrdinaryAndTenCardTypesNeverCommand)
{
    CRecordFileTypeModel types;
    // Reads the codes from the model anew on each call, so one helper shows the list before and
    // after the card switch.
    const auto codes = [&] {
        std::vector<int> all;
        for (int row = 0; row < types.rowCount(); ++row)
            all.push_back(types.item(row)->data(Qt::UserRole).toInt());
        return all;
    };
    // Code 5 is in neither list, although GetRecordFileName(5) still has a name for it further
    // down.
    EXPECT_EQ(codes(), (std::vector<int>{255, 0, 1, 2, 3, 4, 6, 7}));
    EXPECT_TRUE(types.item(0)->icon().isNull());
    EXPECT_EQ(types.item(4)->text(), QStringLiteral("Alarm | Motion"));
    // Turning the card types on appends 8 and 9 and leaves the order of the others alone; turning
    // them off must bring the count back to 8.
    types.OnEnableCard(true);
    EXPECT_EQ(codes(), (std::vector<int>{255, 0, 1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_EQ(types.item(3)->text(), QStringLiteral("Approach Alarm"));
    types.OnEnableCard(false);
    EXPECT_EQ(types.rowCount(), 8);

    // Code 8 has a name only in the card lookup. The plain lookup answers with an empty text, just
    // as it does for the unknown code 42.
    EXPECT_TRUE(types.GetRecordFileName(8).isEmpty());
    EXPECT_EQ(types.GetRecordFlieNameWithCard(8), QStringLiteral("Environment Alarm"));
    EXPECT_EQ(types.GetRecordFileName(5), QStringLiteral("Command"));
    EXPECT_TRUE(types.GetRecordFileName(42).isEmpty());
    // QIcon has no equality operator, so icons are compared by the 12-pixel pictures they produce.
    const QImage command = QIcon(QStringLiteral(":images/public/Timeslider/IconCommand.png")).pixmap(12).toImage();
    const QImage event = QIcon(QStringLiteral(":images/public/Timeslider/IconEvent.png")).pixmap(12).toImage();
    // If the resources failed to load, null images would compare equal and the icon checks would
    // pass without proving anything.
    ASSERT_FALSE(command.isNull());
    // The same code 7 has a different icon in each of the two lookups.
    EXPECT_EQ(types.GetRecordIcon(7).pixmap(12).toImage(), command);
    EXPECT_EQ(types.GetRecordIconWithCard(7).pixmap(12).toImage(), event);

    // The page's box starts on "All" and switches lists with the card box.
    EXPECT_EQ(m_page->Form()->m_pRecordTypeComboBox->count(), 8);
}

TEST_F(PlaybackWindowTest, TheSmartMenuShowsThePageSensitivityAndSignalsTheChosenLevel)
{
    CSmartMenu smart;
    EXPECT_EQ(Texts(smart), QStringLiteral("Draw Area|All Area|Clear Area||1|2|3||Start|Previous Event|Next Event"));
    QSignalSpy chosen(&smart, &CSmartMenu::SignalSensitivityChanged);
    // OnSensitivity takes a zero-based position, so 2 checks the entry labelled "3".
    smart.OnSensitivity(2);
    EXPECT_TRUE(chosen.isEmpty()) << "showing a level signals nothing";
    EXPECT_EQ(smart.SensitivityGroup()->checkedAction()->text(), QStringLiteral("3"));
    // A position beyond the three levels leaves the checked entry as it was.
    smart.OnSensitivity(7);
    EXPECT_EQ(smart.SensitivityGroup()->checkedAction()->text(), QStringLiteral("3"));
    // Triggering stands for a user's choice and does signal. The value is again the position: the
    // entry labelled "2" sends 1.
    smart.SensitivityGroup()->actions()[1]->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 1);

    CTagMenu tags;
    EXPECT_EQ(Texts(tags), QStringLiteral("Add Default Tag|Add Customized Tag|Edit Tag"));
    QSignalSpy edit(&tags, &CTagMenu::SignalEditTag);
    tags.actions()[2]->trigger();
    EXPECT_EQ(edit.size(), 1);

    // A window's context menu shows the page's sensitivity, 1 to 3.
    state->m_iSensitivity = 3;
    QString menuTexts;
    // Has to be set up before the menu opens, because the callback is what reads the menu and
    // closes it again.
    AnswerNextPopup<QMenu>([&](QMenu* menu) {
        menuTexts = Texts(*menu);
        menu->close();
    });
    Window(2)->OnRightMouseResponse(QPoint());
    EXPECT_EQ(menuTexts, QStringLiteral("Play|Pause|Stop|Slow|Fast|Single Frame||Digital Zoom||Tag Control|Smart "
                                        "Search||Snapshot|Start Recording|DownLoad|Open Sound"));
    // The page counts levels from 1, so its 3 is the entry labelled "3", for which OnSensitivity
    // takes 2.
    EXPECT_EQ(Window(2)->SmartMenu()->SensitivityGroup()->checkedAction()->text(), QStringLiteral("3"));
}

// Whichever constructor made it, the action tells its enabled state on each
// change, once per change, also after a second InitAction.
TEST(CActionTest, EachChangeTellsTheEnabledStateOnce)
{
    QObject owner;
    struct Made {
        const char* how;
        CAction* action;
    };
    const Made made[] = {
        {"parent only", new CAction(&owner)},
        {"text", new CAction(QStringLiteral("Edit Tag"), &owner)},
        {"icon and text", new CAction(QIcon(QStringLiteral(":/images/Playback/See.png")), QStringLiteral("Edit"), &owner)},
    };
    for (const Made& m : made) {
        SCOPED_TRACE(m.how);
        // A signal connected a second time would tell every change twice; the count of three below
        // would catch that.
        m.action->InitAction();
        QSignalSpy told(m.action, &CAction::SignalEnabled);
        m.action->setEnabled(false);
        m.action->setEnabled(false);  // no change, nothing told
        // A new text is a change too, so the unchanged state, false, is told once more. That is
        // the second of the three signals.
        m.action->setText(QStringLiteral("Renamed"));
        m.action->setEnabled(true);
        ASSERT_EQ(told.size(), 3);
        EXPECT_EQ(told[0][0].toBool(), false);
        EXPECT_EQ(told[1][0].toBool(), false);
        EXPECT_EQ(told[2][0].toBool(), true);
    }
}
