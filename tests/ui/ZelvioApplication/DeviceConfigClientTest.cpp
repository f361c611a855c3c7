// The configuration window of the demo's Lobby DVR, opened from the device
// page of the client started in process, with its live network rates.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceManage/CDeviceManage.h"
#include "Frame/CViewStoregeManager.h"
#include "MainWindow/CMainWindow.h"
#include "Public/Table/CTableView.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>

using namespace ZelvioTest;

namespace {

// The shipped business layer with the demo's Lobby DVR stored on the first
// start, as the device page leaves it.
class LobbyRecorderBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        SuperUserBusiness::StartModules(sdkLogLevel);
        if (Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Lobby DVR").Empty())
            StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 0);
    }
};

// What the window showed of the recorder.
struct ConfigSeen {
    QString type, channels, disks, alarmIns, alarmOuts, serial, version, lan1, lan2;
    bool opened = false;
    int testsWhileOpen = 0;
    int testsAfterClose = -1;
};

class DeviceConfigClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        // A report every few milliseconds, so both rates come at once.
        CorlinkSim_SetFlowTestPeriod(20);
    }
    void TearDown() override
    {
        CorlinkSim_Reset();
        ClientRunTest::TearDown();
    }
    LobbyRecorderBusiness m_business;
};

}  // namespace

TEST_F(DeviceConfigClientTest, TheLobbyRecordersStatusShowsItsModelCountsVersionAndTwoRates)
{
    enum Stage { Page, Row, Open, Shown, Closed, Done };
    ClientStages<Stage> stages(Page);
    ConfigSeen seen;
    RunClient(
        m_business, 20,
        [&]() {
            CMainWindow* window = ShownMainWindow();
            if (!window || stages.At(Done))
                return;
            if (stages.Stood(60000)) {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                stages.Finish(Done, window);  // given up; the checks say where it stood
                return;
            }
            auto* devices = window->findChild<CDeviceManage*>();
            switch (stages.Current()) {
            case Page:
                window->showMaximized();
                if (!devices || !devices->isVisible()) {
                    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
                    return;
                }
                stages.Next(Row);
                return;
            case Row: {
                QSortFilterProxyModel* rows = devices->Proxy();
                for (int row = 0; row < rows->rowCount(); ++row) {
                    if (rows->index(row, 0).data().toString() != QLatin1String("Lobby DVR"))
                        continue;
                    auto* table = devices->findChild<CTableView*>(QStringLiteral("m_pTreeView"));
                    table->setCurrentIndex(rows->index(row, 0));
                    table->selectionModel()->select(rows->index(row, 0),
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                }
                auto* config = devices->findChild<QPushButton*>(QStringLiteral("m_pConfigBtn"));
                if (!config || !config->isEnabled())
                    return;
                QMetaObject::invokeMethod(config, &QAbstractButton::click, Qt::QueuedConnection);
                stages.Next(Open);
                return;
            }
            case Open: {
                auto* config = qobject_cast<CDeviceConfig*>(QApplication::activeModalWidget());
                if (!config || !config->isVisible())
                    return;
                seen.opened = true;
                const Ui_DeviceWndConfig& ui = config->Form();
                if (ui.m_pLan1FlowLable->text().isEmpty() || ui.m_pLan2FlowLable->text().isEmpty())
                    return;
                seen.type = ui.m_plineEdit_DeviceType->text();
                seen.channels = ui.m_plineEdit_ChannelNumber->text();
                seen.disks = ui.m_plineEdit_HDDNumber->text();
                seen.alarmIns = ui.m_plineEdit_AlarmInNumber->text();
                seen.alarmOuts = ui.m_plineEdit_AlarmOutNumber->text();
                seen.serial = ui.m_plineEdit_SerialNumber->text();
                seen.version = ui.m_plabel_Version->text();
                seen.lan1 = ui.m_pLan1FlowLable->text() + QLatin1Char(' ') + ui.label_41->text();
                seen.lan2 = ui.m_pLan2FlowLable->text() + QLatin1Char(' ') + ui.label_42->text();
                seen.testsWhileOpen = CorlinkSim_FlowTestCount();
                QCoreApplication::processEvents();
                Keep(OnXScreen() ? XScreen() : Grab(*config), QStringLiteral("dc-status.png"));
                stages.Next(Shown);
                // The frame's close button, as the user leaves.
                QMetaObject::invokeMethod(config->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")),
                    &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
            case Shown:
                if (QApplication::activeModalWidget())
                    return;
                seen.testsAfterClose = CorlinkSim_FlowTestCount();
                stages.Finish(Done, window);
                return;
            case Closed:
            case Done:
                return;
            }
        },
        {}, [](QWidget* modal) { return qobject_cast<CDeviceConfig*>(modal) != nullptr; });

    ASSERT_TRUE(seen.opened) << "stood at stage " << stages.Current();
    EXPECT_EQ(seen.type, "DVR-4P4");
    EXPECT_EQ(seen.channels, "4");
    EXPECT_EQ(seen.disks, "2");
    EXPECT_EQ(seen.alarmIns, "4");
    EXPECT_EQ(seen.alarmOuts, "2");
    EXPECT_EQ(seen.serial, "ZV-DVR0404-2026A0001");
    EXPECT_EQ(seen.version, "V4.1 build 251201");
    EXPECT_TRUE(seen.lan1.startsWith("Send:") && seen.lan1.contains("kbps Rev:")) << seen.lan1.toStdString();
    EXPECT_TRUE(seen.lan2.startsWith("Send:") && seen.lan2.contains("kbps Rev:")) << seen.lan2.toStdString();
    EXPECT_EQ(seen.testsWhileOpen, 2);
    EXPECT_EQ(seen.testsAfterClose, 0);
}
