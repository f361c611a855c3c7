// The camera import page over the demo devices, with fresh channel
// pictures, a group tree and one device's disk and rate tip, as a picture
// for a person to look at. Runs on an X screen only.
#include "ImportViewFixture.h"

#include "ImportRelated/CImportGroupWidget.h"
#include "ImportRelated/CImportReporter.h"
#include "ImportRelated/CLoadPicThread.h"
#include "ImportView/CImportDevTree.h"
#include "ImportView/CImportStream.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "ToolTip/CToolTip.h"

#include "SimWorld.h"

#include <QGuiApplication>
#include <QScreen>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

class ImportScreenshotTest : public ZelvioTest::ImportViewTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X screen";
        ImportViewTest::SetUp();
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->AddModel(CModelManager::Group, new CGroupModel);
        CModelManager::Instance()->AddModel(CModelManager::MainviewGroup, new CMainviewGroupModel);
    }
    void TearDown() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            return;
        CToolTip::HideTipImmediately();
        CModelManager::Instance()->Clear();
        ImportViewTest::TearDown();
    }
    std::string World() const override
    {
        std::ifstream file(ZelvioTest::DemoWorldPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static Zelvio::CHandle<Zelvio::CDevice> Demo(const std::string& name, const std::string& address,
                                                unsigned short port = 8000)
    {
        auto device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP(name, address, port, "admin", "Demo12345", "");
        EXPECT_FALSE(device.Empty()) << name;
        if (!device.Empty()) {
            EXPECT_TRUE(device->Login()) << name;
        }
        return device;
    }
};

}  // namespace

TEST_F(ImportScreenshotTest, TheDemoDevicesWithTheirPicturesGroupsAndATip)
{
    const auto lobby = Demo("Lobby DVR", "127.0.0.2");
    const auto warehouse = Demo("Warehouse encoder", "127.0.0.3");
    const auto branch = Demo("Branch DVR", "127.0.0.5", 8010);
    ASSERT_TRUE(CorlinkSim_SetFlowRates("dvr", 0, 18432, 2260));
    ASSERT_TRUE(CorlinkSim_SetFlowRates("dvr", 1, 640, 4096));

    CModelManager::Instance()->AddModel(CModelManager::Device, new DeviceModel);
    CImportListReporter report;
    CImportStream page;
    page.SetReporter(&report);
    page.setGeometry(0, 0, 1062, 749);
    page.show();
    ASSERT_TRUE(WaitForUi([&] { return page.isVisible(); }));
    page.ImportDeviceToGroup(warehouse);
    page.ImportDeviceToGroup(lobby);
    ASSERT_EQ(report.Texts(), (QStringList { "Import succeed!", "Import succeed!" }));

    // Fresh pictures of every device, taken by the loader.
    CImportDevTree* tree = page.DeviceTree();
    for (const auto& device : { lobby, warehouse, branch })
        page.OnDeviceTreeFresh(device->m_struDevice.LSH);
    ASSERT_TRUE(WaitForUi([&] { return tree->PendingGroups().isEmpty() && !tree->Loader()->IsRunningFlag(); },
        30000));

    tree->OnShowDevInfo(tree->GroupNumbers().at(0), QPoint(), true);
    ASSERT_TRUE(WaitForUi([] { return CToolTip::isVisible() && CToolTip::text().contains("Send:18432kbps"); }, 10000));
    WaitForUi([] { return false; }, 300);
    EXPECT_TRUE(CToolTip::text().contains("Total Disk Capacity(GB):")) << CToolTip::text().toStdString();
    ZelvioTest::Keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(0, 0, 1062, 749),
        QStringLiteral("import-page.png"));
    tree->StopAll();
}
