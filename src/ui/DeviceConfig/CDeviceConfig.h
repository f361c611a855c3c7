#pragma once

#include "DeviceConfigPages.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/ProgressInfo.h"

#include <corlink/Corlink.h>

#include <array>
#include <memory>
#include <vector>

class QListWidgetItem;
class Ui_DeviceWndConfig;
struct CDeviceConfigState;

// The configuration window of one logged-in device, known only by its SDK
// user id. Before it is shown, ShowDeviceInfo reads what every page depends
// on and decides which rows the device gets; each row with logic is a
// CDeviceConfigPage, read the first time the row is chosen and kept with the
// user's edits afterwards. The window never accepts: exec returns 0.
//
// Everything runs on the GUI thread except the SDK's flow-test callbacks,
// which only post events to the window; every way of closing and the
// destructor stop the flow tests and every page first.
class CDeviceConfig : public CBaseDialog {
    Q_OBJECT
public:
    // Rows of the page list, and the stack pages they open.
    enum Row {
        kRowStatus,
        kRowGeneral,
        kRowChannels,
        kRowNetwork,
        kRowAlarm,
        kRowUser,
        kRowHDD,
        kRowException,
        kRowFiles,
        kRowLog,
        kRowHoliday,
        kRowOther,
        kRowZeroChannel,
        kRowResourceUser,
        kRowATM,
        kRowCount
    };
    // Posted by the flow-test callbacks: the rates of LAN1 and of LAN2.
    static constexpr int kFlowEventLan1 = 1100;
    static constexpr int kFlowEventLan2 = 1101;
    // Roles of the sent and the received rate in a flow event.
    static constexpr int kSendRateRole = 33;
    static constexpr int kReceiveRateRole = 34;

    CDeviceConfig(int userId, QWidget* parent);
    // With the pages given in place of the client's own.
    CDeviceConfig(int userId, QWidget* parent, DeviceConfigPageList pages);
    ~CDeviceConfig() override;

    // The device's display name, "" when no device has the user id.
    QString GetDevName() const;
    // Whether the device was logged in at an IPv6 address.
    bool IsIpv6Login() const;

    Ui_DeviceWndConfig& Form() { return *m_ui; }
    const CDeviceConfigState& State() const { return *m_state; }
    // Whether the row's first selection has run.
    bool IsRowRead(int row) const;
    // The flow test of LAN1 (0) or LAN2 (1), -1 when none runs.
    int32_t FlowTestHandle(int lan) const { return m_lFlowTestHandle[size_t(lan)]; }

    // Handed to the SDK; they run on its threads and only post to user.
    static void FlowTestCallback(int32_t handle, CORLINK_DEVICE_FLOW_RECORD* info, void* user);
    static void FlowTestCallback2(int32_t handle, CORLINK_DEVICE_FLOW_RECORD* info, void* user);

signals:
    void SetProgressChanged(ProgressInfo info);
    void StopChase();

public slots:
    // The first load and the rows the device gets; false when the device
    // cannot be read or is not known.
    bool ShowDeviceInfo();
    bool GetFirstDeviceConfig();
    void ShowDeviceInfo_Status();

    void ClickDeviceConfigSlot(int iIndex);
    // Each runs its row's first selection without switching to it.
    bool ChangePagetoGeneral();
    bool ChangePagetoChannel();
    bool ChangePagetoNetwork();
    bool ChangePagetoAlarm();
    bool ChangePagetoUser();
    bool ChangePagetoHDD();
    bool ChangePagetoException();
    bool ChangePagetoFiles();
    bool ChangePagetoLog();
    bool ChangePagetoHoliday();
    bool ChangePagetoOther();
    bool ChangePagetoZeroChannel();
    bool ChangePagetoResourceUsage();
    bool ChangePagetoATM();
    void OnItemEnter(QListWidgetItem* item);

    void ClickSaveBtn();
    void OnClose();
    void StopNetworkFlowTest();

protected:
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitialMembers();
    void InitialControls();
    void SetBanner(int row, bool firstLineOnly);
    void MakePages(DeviceConfigPageList pages);
    CDeviceConfigPage* PageOf(int row) const;
    // A row is shown when the device gets it and a page serves it.
    void SetRowShown(int row, bool shown);
    void RunFirstSelection(int row);
    bool IsAlarmRowShown() const;
    bool IsZeroChannelRowShown() const;
    void ApplyFrameAndGeneralRules();
    int32_t StartFlowTest(int32_t card, CORLINK_FLOWTEST_CALLBACK callback);
    // The flow tests and every page's threads; on return no callback runs.
    // Pages' Stop may run more than once.
    void StopEverything();

    const int m_iUserID;
    std::unique_ptr<Ui_DeviceWndConfig> m_ui;
    std::unique_ptr<CDeviceConfigState> m_state;
    std::array<std::unique_ptr<CDeviceConfigPage>, kRowCount> m_pages;
    // set until the row's first selection ran
    std::array<bool, kRowCount> m_bFirst {};
    std::array<int32_t, 2> m_lFlowTestHandle { { -1, -1 } };
};
