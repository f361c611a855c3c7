// The configuration window of the demo's Lobby DVR, opened from the device
// page of the client started in process, with its live network rates.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/Dialogs/CHDDGroupAttribute.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "DeviceConfig/Dialogs/CHolidayConfig.h"
#include "DeviceConfig/Dialogs/CSCEServerCfgDlg.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceManage/CDeviceManage.h"
#include "Dialog/CProgress.h"
#include "Playback/CPicturePlayWnd.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "Frame/CViewStoregeManager.h"
#include "MainWindow/CMainWindow.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <cstring>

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

// Whether the client's step goes on: the main window is up, the test not
// done, and it has not stood a minute at one stage (then it closes what is
// open and is done; the checks say where it stood).
template <typename Stage> bool Going(ClientStages<Stage>& stages, CMainWindow* window)
{
    if (!window || stages.At(Stage::Done))
        return false;
    if (!stages.Stood(60000))
        return true;
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    stages.Finish(Stage::Done, window);
    return false;
}

// The last step: done once the window has closed.
template <typename Stage> void FinishOnceClosed(ClientStages<Stage>& stages, CMainWindow* window, Stage done)
{
    if (!QApplication::activeModalWidget())
        stages.Finish(done, window);
}

// One step towards the Lobby DVR's configuration window: the device page
// shown, the recorder's row selected, its Configure button clicked. True
// once the click is on its way.
bool OpenLobbyConfig(CMainWindow* window)
{
    window->showMaximized();
    auto* devices = window->findChild<CDeviceManage*>();
    if (!devices || !devices->isVisible()) {
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
        return false;
    }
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
        return false;
    QMetaObject::invokeMethod(config, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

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
    // The window kept as a picture under the name, then closed with its
    // frame's close button, as the user leaves.
    void KeepAndClose(CDeviceConfig& config, const QString& name)
    {
        KeepPicture(config, name);
        CloseWindow(config);
    }
    // A click on the window's close button, on its way.
    static void CloseWindow(CDeviceConfig& config)
    {
        QMetaObject::invokeMethod(config.findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")),
                                  &QAbstractButton::click, Qt::QueuedConnection);
    }
    // The row chosen in the window; true once its page was read.
    static bool ShowRow(CDeviceConfig* config, int row)
    {
        if (!config)
            return false;
        config->Form().m_pListWidget->setCurrentRow(row);
        return config->IsRowRead(row);
    }
    // A dialog of the window cancelled, and the window closed after it.
    static void CancelWithWindow(QDialog& dialog)
    {
        auto* owner = qobject_cast<CDeviceConfig*>(dialog.parentWidget());
        dialog.reject();
        if (owner)
            CloseWindow(*owner);
    }
    // The screen, or off it the widget, kept as a picture under the name.
    static void KeepPicture(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        Keep(OnXScreen() ? XScreen() : Grab(widget), name);
    }
    // Runs the client, opens the Lobby DVR's configuration window from the
    // device page and from then on hands each step the open modal and the
    // window (null while another modal or none is up). Stage Page opens the
    // window; stage Open begins once it shows.
    template <typename Stage>
    void RunConfigClient(ClientStages<Stage>& stages,
                         const std::function<void(CMainWindow*, QWidget*, CDeviceConfig*)>& step,
                         std::function<bool(QWidget*)> leave = IsConfigWindow)
    {
        RunClient(
            m_business, 20,
            [&]() {
                CMainWindow* window = ShownMainWindow();
                if (!Going(stages, window))
                    return;
                QWidget* modal = QApplication::activeModalWidget();
                auto* config = qobject_cast<CDeviceConfig*>(modal);
                if (stages.At(Stage::Page)) {
                    if (OpenLobbyConfig(window))
                        stages.Next(Stage::Open);
                    return;
                }
                if (stages.At(Stage::Open) && (!config || !config->isVisible()))
                    return;
                step(window, modal, config);
            },
            {}, std::move(leave));
    }
    static bool IsConfigWindow(QWidget* modal) { return qobject_cast<CDeviceConfig*>(modal) != nullptr; }
    // The window or a search's progress over it.
    static bool IsConfigOrProgress(QWidget* modal)
    {
        return IsConfigWindow(modal) || qobject_cast<CProgress*>(modal) != nullptr;
    }
    // The row chosen; once read, a click on its search button on its way.
    static bool SearchOnRow(CDeviceConfig& config, int row, QAbstractButton* search)
    {
        config.Form().m_pListWidget->setCurrentRow(row);
        if (!config.IsRowRead(row))
            return false;
        QMetaObject::invokeMethod(search, &QAbstractButton::click, Qt::QueuedConnection);
        return true;
    }
    // Opens the Lobby DVR's Network row, hands the window to seen once the
    // row is read and keeps the picture under the name.
    void RunNetworkPage(const QString& picture, const std::function<void(CDeviceConfig&)>& seen)
    {
        enum Stage { Page, Open, Read, Closing, Done };
        ClientStages<Stage> stages(Page);
        RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
                config->Form().tabWidget->setCurrentIndex(0);
                stages.Next(Read);
                return;
            case Read:
                if (!config || !config->IsRowRead(CDeviceConfig::kRowNetwork))
                    return;
                seen(*config);
                KeepAndClose(*config, picture);
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });
        EXPECT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    }
    LobbyRecorderBusiness m_business;
};

}  // namespace

TEST_F(DeviceConfigClientTest, TheLobbyRecordersStatusShowsItsModelCountsVersionAndTwoRates)
{
    enum Stage { Page, Open, Shown, Done };
    ClientStages<Stage> stages(Page);
    ConfigSeen seen;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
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
                KeepAndClose(*config, QStringLiteral("dc-status.png"));
                stages.Next(Shown);
                return;
            }
            case Shown:
                if (QApplication::activeModalWidget())
                    return;
                seen.testsAfterClose = CorlinkSim_FlowTestCount();
                stages.Finish(Done, window);
                return;
            case Done:
                return;
            }
        });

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

TEST_F(DeviceConfigClientTest, TheLobbyRecorderIsRenamedOnItsGeneralPageWithReturnAndAsksToReboot)
{
    enum Stage { Page, Open, Saved, Closing, Done };
    ClientStages<Stage> stages(Page);
    bool opened = false;
    QString shownName, shownNumber;
    bool plugShown = false;
    const QString rebootQuestion =
        QStringLiteral("Save successful. The parameters will take effect after rebooting device, reboot now?");
    const auto asked = [this](const QString& text) {
        return std::any_of(m_seen.begin(), m_seen.end(), [&text](const ModalSeen& seen) { return seen.text == text; });
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                opened = true;
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
                shownName = ui.m_plineEdit_DeviceName->text();
                shownNumber = ui.m_plineEdit_DeviceNumber->text();
                plugShown = ui.m_pcheckBox_IPCPlug->isVisible();
                ui.m_plineEdit_DeviceName->setFocus();
                ui.m_plineEdit_DeviceName->setText(QStringLiteral("Lobby DVR 2"));
                // A new menu output takes a reboot on this recorder.
                ui.m_pcomboBox_MenuOutPutMode->setCurrentIndex(ui.m_pcomboBox_MenuOutPutMode->findText("HDMI"));
                QCoreApplication::postEvent(ui.m_plineEdit_DeviceName,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                stages.Next(Saved);
                return;
            }
            case Saved:
                // The question is answered no, so the recorder goes on.
                if (!config || !asked(rebootQuestion))
                    return;
                KeepAndClose(*config, QStringLiteral("dc-general.png"));
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });

    ASSERT_TRUE(opened) << "stood at stage " << stages.Current();
    EXPECT_EQ(shownName, "Lobby DVR");
    EXPECT_EQ(shownNumber, "1");
    EXPECT_TRUE(plugShown);
    EXPECT_TRUE(asked(rebootQuestion));
    CORLINK_DEVICECFG_V40 record {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    EXPECT_STREQ(record.device.deviceName, "Lobby DVR 2");
    CORLINK_MENU_OUTPUT_MODE output {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_MENU_OUTPUT_MODE, -1, &output, sizeof output));
    EXPECT_EQ(output.menuOutputMode, 2);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecorderGetsANewAccountOnItsUserPageAndShowsItsBandwidth)
{
    enum Stage { Page, Open, Dialog, Added, Saved, Resource, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList listed;
    QStringList usage;
    bool viewerLogin = false;
    const auto names = [](const Ui_DeviceWndConfig& ui) {
        QStringList texts;
        for (int row = 0; row < ui.m_pUserTreeView->GetRowCount(); ++row)
            texts << ui.m_pUserTreeView->GetText(row, 0);
        return texts;
    };
    const auto stored = [] {
        CORLINK_USER_V30 users {};
        CorlinkSim_GetConfig("dvr", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users);
        for (const CORLINK_USER_INFO_V30& entry : users.user)
            if (strncmp(entry.userName, "viewer", sizeof entry.userName) == 0)
                return true;
        return false;
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowUser);
                listed = names(ui);
                QMetaObject::invokeMethod(ui.m_pUserAddBtn, &QAbstractButton::click, Qt::QueuedConnection);
                stages.Next(Dialog);
                return;
            }
            case Dialog: {
                auto* dialog = qobject_cast<CRemoteUser*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                dialog->findChild<QLineEdit*>("m_pUserName")->setText(QStringLiteral("viewer"));
                dialog->findChild<QLineEdit*>("m_pPassword")->setText(QStringLiteral("View-2026"));
                dialog->findChild<QLineEdit*>("m_pVerifyPassword")->setText(QStringLiteral("View-2026"));
                // The dialog alone: on the screen the window behind it may
                // not have repainted yet.
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("dc-user-dialog.png"));
                QMetaObject::invokeMethod(dialog, &CRemoteUser::Confirm, Qt::QueuedConnection);
                stages.Next(Added);
                return;
            }
            case Added: {
                if (!config || names(config->Form()).size() != 3)
                    return;
                KeepPicture(*config, QStringLiteral("dc-users.png"));
                QCoreApplication::postEvent(config->Form().m_pUserTreeView,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                stages.Next(Saved);
                return;
            }
            case Saved: {
                if (!config || !stored())
                    return;
                // The device takes the new account at once.
                CORLINK_DEVICEINFO_V30 info {};
                const int32_t viewer = CORLINK_Login_V30("127.0.0.2", 8000, "viewer", "View-2026", &info);
                viewerLogin = viewer >= 0;
                if (viewerLogin)
                    CORLINK_Logout_V30(viewer);
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowResourceUser);
                stages.Next(Resource);
                return;
            }
            case Resource: {
                if (!config || config->Form().m_plabel_Preview->text().isEmpty())
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                usage = QStringList { ui.m_plabel_Preview->text(), ui.m_plabel_Playback->text(),
                    ui.m_plabel_IPCModule->text() };
                KeepAndClose(*config, QStringLiteral("dc-resource.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CRemoteUser*>(modal) != nullptr; });

    ASSERT_GE(int(stages.Current()), int(Dialog)) << "stood at stage " << stages.Current();
    EXPECT_EQ(listed, QStringList({ "admin", "operator" }));
    ASSERT_TRUE(stored()) << "stood at stage " << stages.Current();
    EXPECT_EQ(usage, QStringList({ "6.00 Mbps", "2.00 Mbps", "1.00 Mbps" }));
    EXPECT_TRUE(viewerLogin);
}

TEST_F(DeviceConfigClientTest, TheFormsOfTheLaterPagesStandBehindTheirHiddenRows)
{
    enum Stage { Page, Open, Closing, Done };
    ClientStages<Stage> stages(Page);
    const std::pair<int, const char*> pictures[] = { { CDeviceConfig::kRowNetwork, "dc-form-network.png" },
        { CDeviceConfig::kRowAlarm, "dc-form-alarm.png" }, { CDeviceConfig::kRowHDD, "dc-form-hdd.png" },
        { CDeviceConfig::kRowFiles, "dc-form-files.png" }, { CDeviceConfig::kRowOther, "dc-form-other.png" } };
    bool opened = false;
    std::vector<bool> rowsHidden;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                opened = true;
                const Ui_DeviceWndConfig& ui = config->Form();
                for (const auto& picture : pictures) {
                    rowsHidden.push_back(ui.m_pListWidget->item(picture.first)->isHidden());
                    ui.m_pStackedWidget->setCurrentIndex(picture.first);
                    QCoreApplication::processEvents();
                    Keep(OnXScreen() ? XScreen() : Grab(*config), QString::fromLatin1(picture.second));
                }
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });

    ASSERT_TRUE(opened) << "stood at stage " << stages.Current();
    // The Network, HDD and Files rows have their pages; the others' forms
    // stand, their rows wait.
    EXPECT_EQ(rowsHidden, std::vector<bool>({ false, true, false, false, true }));
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersDisksShowOnItsHDDPageAndItsGroupsInTheirDialog)
{
    enum Stage { Page, Open, Group, Closing, Done };
    ClientStages<Stage> stages(Page);
    int rows = -1;
    bool groupDialog = false;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                if (!ShowRow(config, CDeviceConfig::kRowHDD))
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                rows = ui.m_pHDDTreeView->GetRowCount();
                KeepPicture(*config, QStringLiteral("hdd-page.png"));
                QMetaObject::invokeMethod(ui.m_pHDDGroupBtn, &QAbstractButton::click, Qt::QueuedConnection);
                stages.Next(Group);
                return;
            }
            case Group: {
                auto* dialog = qobject_cast<CHDDGroupAttribute*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                groupDialog = true;
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("hdd-group.png"));
                CancelWithWindow(*dialog);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CHDDGroupAttribute*>(modal) != nullptr; });

    ASSERT_GE(int(stages.Current()), int(Group)) << "stood at stage " << stages.Current();
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(groupDialog);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersHolidaysAccountRightsAndTheCamerasEncodingShow)
{
    CORLINK_HOLIDAY_PARAM_CFG holidays {};
    holidays.size = sizeof holidays;
    const struct {
        const char* name;
        uint8_t mode;
        uint8_t dates[8];
    } seeded[] = {
        { "New Year", 0, { 1, 1, 1, 2 } },
        { "Spring Festival", 2, { 0xDE, 0x07, 2, 17, 0xDE, 0x07, 2, 23 } },
        { "Harvest", 1, { 9, 5, 1, 9, 5, 7 } },
        { "Christmas", 0, { 12, 24, 12, 26 } },
    };
    for (size_t i = 0; i < std::size(seeded); ++i) {
        CORLINK_HOLIDAY_PARAM& h = holidays.holiday[i];
        h.enabled = 1;
        h.dateMode = seeded[i].mode;
        memcpy(h.dates, seeded[i].dates, sizeof h.dates);
        strncpy(h.name, seeded[i].name, sizeof h.name);
    }
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_HOLIDAY_PARAM_CFG, -1, &holidays, sizeof holidays));

    enum Stage { Page, Open, Holiday, Users, Account, Closing, Encoding, Done };
    ClientStages<Stage> stages(Page);
    QStringList names;
    int rights = 0;
    QString encodingResolution;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                if (!ShowRow(config, CDeviceConfig::kRowHoliday))
                    return;
                CTableView* table = config->Form().m_pHolidayTreeView;
                for (int row = 0; row < 4; ++row)
                    names << table->model()->index(row, 1).data().toString();
                KeepPicture(*config, QStringLiteral("cfg-holidays.png"));
                QMetaObject::invokeMethod(table, "ClickedBtn", Qt::QueuedConnection,
                                          Q_ARG(QModelIndex, table->model()->index(1, 5)));
                stages.Next(Holiday);
                return;
            }
            case Holiday: {
                auto* dialog = qobject_cast<CHolidayConfig*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-holiday-dialog.png"));
                dialog->reject();
                stages.Next(Users);
                return;
            }
            case Users: {
                if (!config)
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowUser);
                QMetaObject::invokeMethod(ui.m_pUserAddBtn, &QAbstractButton::click, Qt::QueuedConnection);
                stages.Next(Account);
                return;
            }
            case Account: {
                auto* dialog = qobject_cast<CRemoteUser*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                auto* list = dialog->findChild<CTableView*>(QStringLiteral("m_pLeftTreeView"));
                rights = list->GetRowCount();
                // The playback right chosen and ticked, so its cameras show.
                for (int row = 0; row < rights; ++row) {
                    if (list->GetText(row, 0) == QLatin1String("Remote Playback")) {
                        list->setCurrentIndex(list->SetIndex(row, 0));
                        list->SetCheckState(row, 0, true);
                    }
                }
                dialog->findChild<QLineEdit*>("m_pUserName")->setText(QStringLiteral("guard"));
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-user-dialog.png"));
                CancelWithWindow(*dialog);
                stages.Next(Closing);
                return;
            }
            case Closing:
                if (!QApplication::activeModalWidget())
                    stages.Next(Encoding);
                return;
            case Encoding: {
                // Nothing in the client opens this dialog; the test does, on
                // the demo's new camera.
                // Its main stream at 2048 kbit/s and 15 frames a second, as codes.
                CORLINK_COMPRESSIONCFG_V30 stream {};
                CorlinkSim_GetConfig("fresh", 1040, 1, &stream, sizeof stream);
                stream.mainRecord.videoBitrate = 23;
                stream.mainRecord.frameRate = 14;
                CorlinkSim_SetConfig("fresh", 1040, 1, &stream, sizeof stream);
                CORLINK_DEVICEINFO_V30 info {};
                const int32_t user = CORLINK_Login_V30("127.0.0.6", 8000, "admin", "418305", &info);
                if (user >= 0) {
                    CSCEServerCfgDlg dialog(window);
                    dialog.SetTitle(QStringLiteral("Encoding"));
                    dialog.Init(user);
                    dialog.Show();
                    dialog.show();
                    encodingResolution = dialog.findChild<CComboBox*>("m_pComboResolution")->currentText();
                    QCoreApplication::processEvents();
                    Keep(Grab(dialog), QStringLiteral("cfg-encoding-dialog.png"));
                    dialog.close();
                    CORLINK_Logout_V30(user);
                }
                stages.Finish(Done, window);
                return;
            }
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigWindow(modal) || qobject_cast<CHolidayConfig*>(modal) != nullptr
                || qobject_cast<CRemoteUser*>(modal) != nullptr;
        });

    ASSERT_GE(int(stages.Current()), int(Holiday)) << "stood at stage " << stages.Current();
    EXPECT_EQ(names, QStringList({ "New Year", "Spring Festival", "Harvest", "Christmas" }));
    EXPECT_GT(rights, 10);
    EXPECT_EQ(encodingResolution, "Middle");
    EXPECT_EQ(stages.Current(), Done);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersOwnLogShowsOnItsLogPageOldestFirst)
{
    enum Stage { Page, Open, Search, Rows, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList majors;
    QStringList descriptions;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                if (SearchOnRow(*config, CDeviceConfig::kRowLog, config->Form().m_pLogSearchBtn))
                    stages.Next(Search);
                return;
            case Search:
            case Rows: {
                // Back once the progress has closed.
                if (!config || config->Form().m_pLogTreeView->GetRowCount() == 0)
                    return;
                const CTableView* table = config->Form().m_pLogTreeView;
                for (int row = 0; row < table->GetRowCount(); ++row) {
                    majors << table->GetText(row, 2);
                    descriptions << table->GetText(row, 8);
                }
                KeepAndClose(*config, QStringLiteral("remote-log.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        IsConfigOrProgress);

    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(descriptions.size(), 10);
    EXPECT_EQ(descriptions.value(0), "Power on after maintenance");
    EXPECT_TRUE(descriptions.contains("Camera 7 lost its signal Check the cable"));
    EXPECT_TRUE(descriptions.contains("Parameters set: Lobby & car park"));
    for (const char* major : { "Alarm", "Exception", "Operation", "Information" })
        EXPECT_TRUE(majors.contains(QLatin1String(major))) << major;
}

namespace {

// A mouse click on a cell of a shown table.
void ClickCell(CTableView* table, int row, int column)
{
    const QModelIndex index = table->SetIndex(row, column);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

// The window with the viewer beside it, as two pictures side by side.
QImage Beside(QWidget& window, QWidget& viewer)
{
    const QImage left = Grab(window);
    const QImage right = Grab(viewer);
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

}  // namespace

TEST_F(DeviceConfigClientTest, TheLobbyRecordersFilesAndPicturesOfTheEntranceAreListedAndViewed)
{
    enum Stage { Page, Open, Records, Snapshots, Viewer, Closing, Done };
    ClientStages<Stage> stages(Page);
    int files = -1;
    int pictures = -1;
    bool decoded = false;
    bool snapshotView = false;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                if (SearchOnRow(*config, CDeviceConfig::kRowFiles, config->Form().m_pFileSearchBtn))
                    stages.Next(Records);
                return;
            case Records: {
                if (!config || config->Form().m_pFileTableView->GetRowCount() == 0)
                    return;
                Ui_DeviceWndConfig& ui = config->Form();
                files = ui.m_pFileTableView->GetRowCount();
                KeepPicture(*config, QStringLiteral("remote-files.png"));
                ui.m_pSnapshotFileRadio->click();
                QMetaObject::invokeMethod(ui.m_pSnapshotSearchBtn, &QAbstractButton::click, Qt::QueuedConnection);
                stages.Next(Snapshots);
                return;
            }
            case Snapshots: {
                if (!config || config->Form().m_pSnapshotFileList->GetRowCount() == 0)
                    return;
                CTableView* table = config->Form().m_pSnapshotFileList;
                pictures = table->GetRowCount();
                ClickCell(table, 0, 4);
                stages.Next(Viewer);
                return;
            }
            case Viewer: {
                auto* viewer = config ? config->findChild<CPicturePlayWnd*>() : nullptr;
                if (!viewer || !viewer->isVisible() || viewer->Form()->m_pPlayLabel->pixmap().isNull())
                    return;
                decoded = true;
                snapshotView = config->Form().m_pSnapshotFileRadio->isChecked();
                // Side by side on the screen: the window at its left edge.
                config->move(0, config->y());
                viewer->move(config->frameGeometry().topRight() + QPoint(8, 40));
                // Painted afresh where the move left the screen's copy behind.
                config->repaint();
                viewer->repaint();
                QCoreApplication::processEvents();
                Keep(OnXScreen() ? XScreen() : Beside(*config, *viewer), QStringLiteral("remote-snapshot.png"));
                viewer->close();
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        IsConfigOrProgress);

    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    // An hour a file since midnight.
    EXPECT_GT(files, 0);
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(snapshotView);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersNetworkPageShowsTheAddressAndPortsItHas)
{
    QStringList shown;
    RunNetworkPage(QStringLiteral("cfg-network.png"), [&shown](CDeviceConfig& config) {
        const Ui_DeviceWndConfig& ui = config.Form();
        shown = QStringList { ui.m_plineEdit_IPAddress->text(), ui.m_plineEdit_Mask->text(),
            ui.m_plineEdit_DevicePort->text(), ui.m_plineEdit_HttpPort->text(), ui.m_plineEdit_RtspPort->text() };
    });
    EXPECT_EQ(shown, QStringList({ "127.0.0.2", "255.255.255.0", "8000", "80", "554" }));
}

TEST_F(DeviceConfigClientTest, ALobbyRecorderWithTwoCardsShowsBothColumns)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", 1,
        "<BasicCapability version=\"2.0\"><HardwareCapability><MultiNetworkCard>1</MultiNetworkCard>"
        "<NetworkCardNumber>2</NetworkCardNumber><BondingSupport>1</BondingSupport></HardwareCapability>"
        "<SoftwareCapability><RtspSupport>1</RtspSupport><NtpSupport>1</NtpSupport><SNMPSupport>1</SNMPSupport>"
        "</SoftwareCapability></BasicCapability>"));
    bool both = false;
    QString mode;
    RunNetworkPage(QStringLiteral("cfg-network-nics.png"), [&](CDeviceConfig& config) {
        const Ui_DeviceWndConfig& ui = config.Form();
        both = ui.m_plineEdit_IPAddress->isVisible() && ui.m_plineEdit_IPAddress_6->isVisible();
        mode = ui.m_pNetWorkModeComboBox->currentText();
    });
    EXPECT_TRUE(both);
    EXPECT_EQ(mode, "Multiple Settings");
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersNetworkServicesOpenFromTheAdvanceTab)
{
    enum Stage { Page, Open, Click, Shown, Closing, Done };
    ClientStages<Stage> stages(Page);
    // The HTTPS row is hidden: its button is clicked all the same.
    const std::pair<CPushButton* Ui_DeviceWndConfig::*, const char*> services[] = {
        { &Ui_DeviceWndConfig::pNTPBtn, "net-ntp.png" }, { &Ui_DeviceWndConfig::pDDNSBtn, "net-ddns.png" },
        { &Ui_DeviceWndConfig::pPPOEBtn, "net-pppoe.png" }, { &Ui_DeviceWndConfig::pAdvanceBtn, "net-advanced.png" },
        { &Ui_DeviceWndConfig::m_pBtnHTTPS, "net-https.png" } };
    size_t next = 0;
    QStringList titles;
    CDeviceConfig* owner = nullptr;
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                owner = config;
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
                config->Form().tabWidget->setCurrentIndex(1);
                stages.Next(Click);
                return;
            case Click:
                if (!config || !config->IsRowRead(CDeviceConfig::kRowNetwork))
                    return;
                QMetaObject::invokeMethod(config->Form().*(services[next].first), &QAbstractButton::click,
                                          Qt::QueuedConnection);
                stages.Next(Shown);
                return;
            case Shown: {
                auto* dialog = qobject_cast<CSettingsDialog*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                if (services[next].first == &Ui_DeviceWndConfig::pPPOEBtn) {
                    for (const char* name : { "m_plineEdit_Password", "m_plineEdit_ConfirmPassword" })
                        dialog->findChild<QLineEdit*>(name)->setText(QStringLiteral("Fake-dial-1"));
                }
                titles << dialog->windowTitle();
                QCoreApplication::processEvents();
                Keep(OnXScreen() ? XScreen() : Grab(*dialog), QString::fromLatin1(services[next].second));
                dialog->reject();
                if (++next < std::size(services)) {
                    stages.Next(Click);
                } else {
                    CloseWindow(*owner);
                    stages.Next(Closing);
                }
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CSettingsDialog*>(modal) != nullptr; });
    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current() << " at " << next;
    EXPECT_EQ(next, std::size(services));
}
