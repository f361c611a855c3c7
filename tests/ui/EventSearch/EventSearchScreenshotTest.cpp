// The event search page on the demo world, as a person sees it: taken from
// the X screen, since the player draws into native windows. Runs under a
// virtual X server only (UiEventSearch.ScreenshotsUnderXvfb).
#include "MainViewBusiness/LiveViewFixture.h"

#include "EventSearch/CEventPlaybackPlayWnd.h"
#include "EventSearch/CEventSearch.h"
#include "EventSearch/CEventSearchDownLoad.h"
#include "EventSearch/CEventSearchForm.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "Public/CTimeLimits.h"

#include <rendra/RendraSim.h>

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace ZelvioTest;

namespace {

// Both overrides test the platform by themselves: GoogleTest still calls TearDown after SetUp has
// skipped, so the guard is needed at both ends.
class EventSearchScreenshotTest : public LiveViewTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so on another platform neither the base fixture
        // nor the settings below are touched.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X screen";
        LiveViewTest::SetUp();
        // 100ull << 30 is 107374182400. The ull suffix matters, as the same shift on a 32-bit int
        // would overflow.
        UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), 100ull << 30);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::EVENT_PLAYBACK_PASS, 100);
    }
    void TearDown() override
    {
        // After a skip the base SetUp has not run, so its TearDown must not run either.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            return;
        CModelManager::Instance()->Clear();
        LiveViewTest::TearDown();
    }
    std::string World() const override
    {
        // The whole file is copied through its stream buffer. A path that cannot be opened gives
        // an empty string here, not an error.
        std::ifstream file(DemoWorldPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Window 0 stands for the whole screen, so the picture also holds what the player draws into
    // native windows, which rendering the widget would leave out.
    static QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
};

}  // namespace

TEST_F(EventSearchScreenshotTest, AMotionSearchOnTheDemoRecorderPlaysAndDownloads)
{
    Zelvio::CHandle<Zelvio::CDevice> dvr = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP(
        "Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
    ASSERT_TRUE(dvr->Login());
    // The entrance, the two inputs its motion records on, and the car park.
    for (unsigned long channel : {0ul, 1ul, 2ul})
        ASSERT_FALSE(Camera(dvr, channel).Empty());
    ASSERT_FALSE(m_group->CreateStream(dvr->GetChannelByChanNo(33), static_cast<unsigned long>(-1)).Empty());
    // The registry is made once; an earlier test may have emptied it.
    if (!CModelManager::Instance()->GetModel(CModelManager::Group))
        CModelManager::Instance()->AddModel(CModelManager::Group, new CGroupModel);
    {
        // The block ends the page's life while the device handle is still held and before TearDown
        // empties the model registry.
        CEventSearch page;
        page.setGeometry(0, 0, 1280, 1000);
        page.show();
        ASSERT_TRUE(WaitForUi([&] { return page.isVisible(); }));
        Ui_CEventSearchClass* ui = page.Form();
        // The demo recorder records a week up to now; yesterday is complete.
        const QDate day = QDate::currentDate().addDays(-1);
        ui->m_pRBtnMotion->setChecked(true);
        ui->m_pCmbStream->setCurrentIndex(0);
        ui->m_pTimeStart->setDateTime(QDateTime(day, QTime(0, 0)));
        ui->m_pTimeStop->setDateTime(QDateTime(day, QTime(23, 59, 59)));
        ui->m_pSearchBtn->click();
        // Nothing waits between the click and this check, so the search has to have put its first
        // rows in the table when the click returns.
        ASSERT_GT(ui->m_pTableEvent->GetRowCount(), 0);
        ui->m_pBtnPlay->click();
        ASSERT_TRUE(page.Engine().IsPlaying());
        // Four windows for the four streams made above: channels 0, 1 and 2 and the one from
        // channel number 33.
        ASSERT_EQ(page.WindowChannels().size(), 4u);
        ASSERT_TRUE(WaitForUi([&] { return page.Engine().GetOSDTime() > 0; }, 20000));
        // A condition that stays false makes this a plain pause, with its result dropped on
        // purpose. It gives the windows time to draw before the screen is taken.
        WaitForUi([] { return false; }, 1500);
        Keep(Screen(), QStringLiteral("ev-search.png"));

        CEventPlaybackPlayWnd* window = page.Windows()[0];
        // The dialog is asked for after this call, which is what opens it.
        window->OnDownLoad();
        CEventSearchDownLoad* dialog = window->GetDownloadDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->move(300, 150);
        dialog->Model()->item(0, 0)->setCheckState(Qt::Checked);
        // A search may leave a single file; item(1, 0) would then be null and must not be
        // dereferenced.
        if (dialog->Model()->rowCount() > 1)
            dialog->Model()->item(1, 0)->setCheckState(Qt::Checked);
        dialog->DownloadButton()->click();
        // The wait is for the first row alone, so a second checked file may be in any state when
        // the picture is taken.
        ASSERT_TRUE(WaitForUi([&] { return dialog->StatusText(0) == QStringLiteral("Download Completed"); }, 30000));
        WaitForUi([] { return false; }, 500);
        Keep(Screen(), QStringLiteral("ev-download.png"));
        page.OnStopAll();
    }
}
