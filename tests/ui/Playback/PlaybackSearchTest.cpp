// The playback page's search: the ticked cameras bound to windows and
// searched behind the wait dialog, the closing message, a cancel, what a
// search refuses to start with, and the colours of the found periods.
#include "PlaybackPageFixture.h"

#include "Playback/CPlayBackWidget.h"
#include "Playback/CPlayBackWidgetPrivate.h"
#include "Playback/CPlaybackSearchThread.h"
#include "Playback/CPlaybackWidgetForm.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/ChaseDialog.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <memory>
#include <optional>

using namespace ZelvioTest;

namespace {

constexpr int kSearchLevelRole = Qt::UserRole + 100;
constexpr int kSearchBrushRole = Qt::UserRole + 101;

class PlaybackSearchTest : public PlaybackPageTestBase {
protected:
    void SetUp() override
    {
        PlaybackPageTestBase::SetUp();
        m_page = std::make_unique<CPlayBackWidget>();
        m_page->resize(1200, 900);
        ui = m_page->Form();
        state = m_page->State();
        ui->m_pCalendarWidget->SetSelectedDate(QDate(2026, 11, 2), QDate(2026, 11, 8));
        // The worker's toasts come queued, as they do to the real page.
        QObject::connect(&m_presenter->presenter, &CBusinessInterfaceMgr::SignalShowInformationAtScreenRightBottom,
                         m_page.get(), [this](const QString& text) { m_toasts.push_back(text); });
    }
    void TearDown() override
    {
        m_page.reset();
        CorlinkSim_SetOnline("atm", true);
        PlaybackPageTestBase::TearDown();
    }
    // Searches and lets the queued messages arrive.
    void SearchTicked()
    {
        ui->m_pSearchBtn->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    int PeriodsOf(int window) const { return int(state->m_mapRecordPeriods.value(unsigned(window)).size()); }
    int Count(const QString& toast) const { return int(std::count(m_toasts.begin(), m_toasts.end(), toast)); }

    std::unique_ptr<CPlayBackWidget> m_page;
    Ui_CPlaybackWidgetClass* ui = nullptr;
    CPlayBackWidgetPrivate* state = nullptr;
    std::vector<QString> m_toasts;
};

TEST_F(PlaybackSearchTest, AnOfflineDeviceIsListedOnceAndTheOtherWindowsGetTheirPeriods)
{
    Check(Row(0));
    Check(Row(m_atmCamera));
    Check(Row(1));
    ASSERT_TRUE(CorlinkSim_SetOnline("atm", false));
    SearchTicked();

    // Three windows from the first, the tree's order, the layout grown to four.
    ASSERT_EQ(state->m_iSearchCount, 3);
    std::vector<QString> failures;
    for (const QString& text : m_toasts) {
        if (text.startsWith("Failed to find file camera(s) are:"))
            failures.push_back(text);
    }
    ASSERT_EQ(failures.size(), 1u);
    const auto line = [](const Zelvio::CHandle<Zelvio::CStream>& camera) {
        return "\nHall: " + QString::fromUtf8(camera->GetStreamData().Name) + " ";
    };
    EXPECT_EQ(failures[0].count('\n'), 2) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains(line(m_atmCamera))) << failures[0].toStdString();
    EXPECT_EQ(m_toasts.size(), 1u);
    int found = 0;
    int empty = 0;
    for (int window = 0; window < 3; ++window)
        (PeriodsOf(window) > 0 ? found : empty) += 1;
    EXPECT_EQ(found, 2);
    EXPECT_EQ(empty, 1);
    // A search that ended clears the ticks.
    EXPECT_TRUE(CheckedCameras().empty());
    EXPECT_FALSE(Checked(Row(m_atmCamera)));
}

TEST_F(PlaybackSearchTest, ASearchThatFindsEverywhereSaysSoOnceAndClearsTheTicks)
{
    Check(Row(0));
    Check(Row(1));
    SearchTicked();

    EXPECT_EQ(m_toasts, std::vector<QString>{"Searching completed."});
    // Seven days of six-hour files, and the second camera's one file.
    EXPECT_EQ(PeriodsOf(0), 28);
    EXPECT_EQ(PeriodsOf(1), 1);
    EXPECT_TRUE(CheckedCameras().empty());
}

TEST_F(PlaybackSearchTest, ACancelAfterTheFirstWindowSaysNothingAndKeepsTheTicks)
{
    Check(Row(0));
    Check(Row(1));
    SearchGate gate("dvr");
    std::optional<bool> held;
    // Runs inside the wait dialog's loop: the first search is held, then cancelled.
    QTimer::singleShot(0, m_page.get(), [&] {
        held = gate.WaitUntilHeld();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* chase = qobject_cast<ChaseDialog*>(window); chase && chase->isVisible())
                chase->reject();
        }
        gate.Open();
    });
    SearchTicked();

    ASSERT_EQ(held, std::optional<bool>(true));
    EXPECT_TRUE(m_toasts.empty());
    // The window searched keeps what it found; the next was never searched.
    EXPECT_EQ(PeriodsOf(0), 28);
    EXPECT_EQ(PeriodsOf(1), 0);
    EXPECT_EQ(CheckedCameras(), (std::vector<int>{0, 1}));
}

TEST_F(PlaybackSearchTest, ASearchWithoutACameraOrWithAnEmptyCardNumberIsRefused)
{
    SearchTicked();
    EXPECT_EQ(Count("Please select a camera to search."), 1);

    // Only the cash machine's camera ticked lets a card number be given.
    Check(Row(m_atmCamera));
    ASSERT_TRUE(ui->m_pCardCkBox->isEnabled());
    ui->m_pCardCkBox->setChecked(true);
    ui->m_pCardLEdit->setText("   ");
    SearchTicked();
    EXPECT_EQ(Count("Card cannot be empty."), 1);
    EXPECT_EQ(state->GetPlaybackRemote(0), nullptr);
    EXPECT_TRUE(Checked(Row(m_atmCamera)));
}

TEST(PlaybackPeriodColours, EachRecordTypeGetsItsLevelAndColour)
{
    struct Case {
        bool card;
        int type;
        std::optional<QColor> colour;
    };
    const QColor blue(103, 121, 254);
    const QColor red(255, 0, 0);
    const QColor green(141, 239, 41);
    const Case cases[] = {
        {false, 0, blue}, {false, 1, red},  {false, 5, green},    {false, 6, blue},      {true, 7, red},
        {false, 7, green}, {true, 8, red},  {false, 8, std::nullopt}, {true, 9, green}, {false, 9, std::nullopt},
        {false, 12, std::nullopt},
    };
    for (const Case& c : cases) {
        CDateTimePair period(QDateTime(QDate(2026, 11, 2), QTime(0, 0)), QDateTime(QDate(2026, 11, 2), QTime(6, 0)));
        CPlaybackSearchThread::ParseFile(c.card, c.type, period);
        EXPECT_EQ(period.GetData(kSearchLevelRole).toInt(), c.type) << c.type;
        const QVariant brush = period.GetData(kSearchBrushRole);
        if (c.colour) {
            ASSERT_TRUE(brush.canConvert<QBrush>()) << c.type << " card " << c.card;
            EXPECT_EQ(brush.value<QBrush>().color(), *c.colour) << c.type << " card " << c.card;
        } else {
            EXPECT_FALSE(brush.isValid()) << c.type << " card " << c.card;
        }
    }
}

}  // namespace
