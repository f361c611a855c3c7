// The main view page's layout picker, start button and cycle settings.
#include "liveview/CCyclePreviewParams.h"
#include "liveview/CMainviewStartButton.h"
#include "liveview/CSelectCutNum.h"

#include "UiTestSupport.h"

#include <QCursor>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

using ZelvioTest::WaitForUi;

namespace {

// Reads isHidden() and not isVisible(): a child of a picker that has not been shown is never
// visible, but its own hidden flag still tells whether its layout is on offer. Layout numbers
// start at 1, so the loop includes kLayoutCount.
std::set<int> Offered(const CSelectCutNum& picker)
{
    std::set<int> numbers;
    for (int number = 1; number <= CSelectCutNum::kLayoutCount; ++number)
        if (!picker.GetButton(number)->isHidden())
            numbers.insert(number);
    return numbers;
}

}  // namespace

TEST(SelectCutNumTest, OffersTheLayoutsThatFit)
{
    CSelectCutNum picker;
    // The type bits are masked out so that the hints must match exactly; the type is compared on
    // its own below.
    EXPECT_EQ(picker.windowFlags() & ~Qt::WindowType_Mask,
              Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_EQ(picker.windowType(), Qt::Dialog);
    // The cases share one picker and their order matters: 64 after 16 shows that hidden layouts
    // come back, and 1 after 64 that they are hidden again.
    const struct {
        int max;
        std::set<int> offered;
    } cases[] = {
        // Up to "4x4-16", and "5x5-10" to "5x5-14".
        {16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {64, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {1, {1}},
    };
    for (const auto& c : cases) {
        picker.SetMaxWndNum(c.max);
        EXPECT_EQ(Offered(picker), c.offered) << "at most " << c.max;
    }
}

TEST(SelectCutNumTest, EqualCountsReportTheirOwnLayouts)
{
    CSelectCutNum picker;
    QSignalSpy clicked(&picker, &CSelectCutNum::SignalClickedBtn);
    // Pairs the window count on a button with the layout number its click reports. Two layouts can
    // share a count, as 6 and 9 both show "10", so the text alone does not identify a layout.
    std::multiset<std::pair<QString, int>> reported;
    for (QToolButton* button : picker.findChildren<QToolButton*>()) {
        button->click();
        ASSERT_FALSE(clicked.isEmpty());
        // takeLast() also removes the signal, so the check above cannot pass on one left from an
        // earlier button.
        reported.insert({button->text(), clicked.takeLast()[0].toInt()});
    }
    EXPECT_EQ(reported.count({"10", 6}), 1u);
    EXPECT_EQ(reported.count({"10", 9}), 1u);
    EXPECT_EQ(reported.count({"13", 7}), 1u);
    EXPECT_EQ(reported.count({"13", 10}), 1u);
    EXPECT_EQ(reported.size(), 17u);
    // Rows ordered by window count: "4x4-8" (5) before "3x3-9" (4).
    auto* grid = qobject_cast<QGridLayout*>(picker.layout());
    ASSERT_NE(grid, nullptr);
    // Grid position of a layout's button as row and column; the spans are read only because
    // getItemPosition() requires them.
    const auto cell = [&](int number) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(picker.GetButton(number)), &row, &column, &rows, &columns);
        return std::make_pair(row, column);
    };
    EXPECT_EQ(picker.GetButton(5)->text(), "8");
    EXPECT_EQ(cell(5), std::make_pair(0, 3));
    EXPECT_EQ(cell(4), std::make_pair(0, 4));
    EXPECT_EQ(cell(9), std::make_pair(1, 0));
    EXPECT_EQ(cell(17), std::make_pair(2, 4));
}

// Every number, in the client's font, stands whole under its icon.
TEST(SelectCutNumTest, EachLayoutsNumberIsWholeUnderItsIcon)
{
    CSelectCutNum picker;
    picker.SetMaxWndNum(64);
    picker.show();
    // Places the buttons at once, so the texts are measured against their final sizes.
    picker.layout()->activate();
    const QStringList cut = ZelvioTest::CutTexts(picker);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// Losing activation with the cursor over the opening button leaves the
// picker to that button's own click; anywhere else it hides.
TEST(SelectCutNumTest, HidesWhenActivationGoesElsewhere)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* opener = new QToolButton;
    opener->setFixedSize(40, 30);
    layout->addWidget(opener);
    layout->addStretch();
    page.setGeometry(100, 100, 300, 200);
    page.show();
    // The opener is the picker's parent and so deletes it; the picker is still a window of its
    // own, placed clear of the other two.
    auto* picker = new CSelectCutNum(opener);
    picker->move(600, 100);
    QWidget other;
    other.setGeometry(100, 600, 200, 100);
    other.show();
    ASSERT_TRUE(WaitForUi([&] { return page.isVisible() && other.isVisible(); }));

    const auto loseActivation = [&](QPoint cursor) {
        picker->show();
        picker->activateWindow();
        EXPECT_TRUE(WaitForUi([&] { return picker->isActiveWindow(); }));
        // The cursor moves before the activation does, because its position at that moment decides
        // whether the picker stays.
        QCursor::setPos(cursor);
        other.activateWindow();
        EXPECT_TRUE(WaitForUi([&] { return other.isActiveWindow(); }));
        QCoreApplication::processEvents();
    };
    loseActivation(opener->mapToGlobal(opener->rect().center()));
    EXPECT_TRUE(picker->isVisible());
    loseActivation(QPoint(1200, 1000));
    EXPECT_FALSE(picker->isVisible());
    // Parks the cursor in a far corner, away from the widgets of later tests.
    QCursor::setPos(1279, 1023);
}

TEST(MainviewStartButtonTest, ShowsOnlyItsTwoStates)
{
    CMainviewStartButton button;
    EXPECT_EQ(button.GetState(), CMainviewStartButton::Start);
    EXPECT_EQ(button.toolTip(), "Start Playing");
    const qint64 startIcon = button.icon().cacheKey();
    button.SetState(CMainviewStartButton::Stop);
    EXPECT_EQ(button.GetState(), CMainviewStartButton::Stop);
    EXPECT_EQ(button.toolTip(), "Stop Playing");
    const qint64 stopIcon = button.icon().cacheKey();
    EXPECT_NE(stopIcon, startIcon);
    EXPECT_FALSE(button.icon().isNull());

    // A text that neither state sets, so a SetState() that wrongly applied Stop again would show.
    button.setToolTip("From the form");
    button.SetState(CMainviewStartButton::StateType(2));
    EXPECT_EQ(button.GetState(), CMainviewStartButton::Stop);
    EXPECT_EQ(button.toolTip(), "From the form");
    EXPECT_EQ(button.icon().cacheKey(), stopIcon);
}

TEST(CyclePreviewParamsTest, DwellTimesRoundDownToASliderStep)
{
    CCyclePreviewParams params;
    EXPECT_EQ(params.GetCycleTime(), 20u);
    EXPECT_TRUE(params.IsMultiWindowCycle());
    const struct {
        unsigned in, shown;
    } cases[] = {{59, 40}, {61, 60}, {179, 60}, {20, 20}, {0, 20}, {1000, 300}, {180, 180}, {299, 180}, {300, 300}};
    for (const auto& c : cases) {
        params.SetCycleTime(c.in);
        EXPECT_EQ(params.GetCycleTime(), c.shown) << c.in << " s";
    }
}

TEST(CyclePreviewParamsTest, DisabledControlsKeepTheLastChoice)
{
    CCyclePreviewParams params;
    EXPECT_EQ(params.windowType(), Qt::Dialog);
    // Both choices differ from the initial multi-window cycle and 20 seconds, so a fall back to
    // the defaults would be noticed.
    params.SetCycleType(false);
    params.SetCycleTime(180);
    params.SetEnableConfig(false);
    EXPECT_FALSE(params.IsMultiWindowCycle());
    EXPECT_EQ(params.GetCycleTime(), 180u);
    auto* single = params.findChild<QRadioButton*>("m_pRadioSingle");
    auto* more = params.findChild<QRadioButton*>("m_pRadioMore");
    auto* slider = params.findChild<QSlider*>("m_pSliderTime");
    ASSERT_TRUE(single && more && slider);
    EXPECT_FALSE(single->isEnabled() || more->isEnabled() || slider->isEnabled());
    EXPECT_TRUE(single->isChecked());
    // The slider holds a step's index, not seconds: 20, 40, 60, 180 puts 180 at 3.
    EXPECT_EQ(slider->value(), 3);

    params.SetEnableConfig(true);
    params.SetCycleType(true);
    EXPECT_TRUE(more->isEnabled() && slider->isEnabled());
    EXPECT_TRUE(params.IsMultiWindowCycle());
}
