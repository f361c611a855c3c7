#pragma once

#include "CDeviceConfigState.h"
#include "DeviceConfigPages.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/ProgressInfo.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "Public/Table/CTreeViewItem.h"

#include <corlink/Corlink.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QListWidgetItem;
class QTimer;
class Ui_DeviceWndConfig;
class CSearchRowsRelay;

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
    // How often a running firmware upgrade is asked how far it is.
    static constexpr int kUpgradePollMs = 1000;

    CDeviceConfig(int userId, QWidget* parent);
    // With the pages given in place of the client's own.
    CDeviceConfig(int userId, QWidget* parent, DeviceConfigPageList pages);
    ~CDeviceConfig() override;

    // The device's display name, "" when no device has the user id.
    QString GetDevName() const;
    // Whether the device was logged in at an IPv6 address.
    bool IsIpv6Login() const;
    // The account the client logs in to the device with; known false
    // when no device has the user id.
    std::string LoginUserName(bool* known) const;

    Ui_DeviceWndConfig& Form() { return *m_ui; }
    const CDeviceConfigState& State() const { return *m_state; }
    // Whether the row's first selection has run.
    bool IsRowRead(int row) const { return m_pages.IsRead(row); }
    // The flow test of LAN1 (0) or LAN2 (1), -1 when none runs.
    int32_t FlowTestHandle(int lan) const { return m_lFlowTestHandle[size_t(lan)]; }
    // The running firmware upgrade, -1 when none runs; its poll timer, null
    // before the first upgrade.
    int32_t UpgradeHandle() const { return m_lUpgradeHandle; }
    QTimer* UpgradeTimer() const { return m_pTimerUpgrade; }

    // The rule every item of a save follows: nothing when the record's two
    // copies are equal; else write(edited) is sent, its result kept in the
    // save report's entry, and on 0 the edited copy becomes the loaded one
    // and the item's operation log (text translated in QObject) is added,
    // unless text is null. True when the item was written.
    template <typename Record, typename Write>
    bool SaveItem(Record& record, int entry, Write write, Zelvio::tagOperationLog::LogTypeEnum logType,
                  const char* text)
    {
        if (!WriteChangedRecord(record, m_state->saveResult[size_t(entry)], write))
            return false;
        if (text)
            AddItemLog(logType, text);
        return true;
    }
    // The operation log of one written item (text translated in QObject).
    void AddItemLog(Zelvio::tagOperationLog::LogTypeEnum logType, const char* text);
    // The same for the device logged in under the user id; nothing when
    // no device has it.
    static void AddDeviceLog(int userId, Zelvio::tagOperationLog::LogTypeEnum logType, const char* text);
    // A field that failed its check: focused, the message beside it, its
    // row and page shown.
    void ShowBadField(int row, QWidget* field, const QString& message);
    // A search page's way to ask its thread for the next page of results of
    // the event type (RemoteLogEvent, RemoteFileEvent, RemoteSnapshotEvent);
    // the window calls it once a page is in the table. Without one the
    // window drops the pages of that type: the search was cancelled.
    void SetSearchWake(int eventType, std::function<void()> wake);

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
    // The bottom row's device-wide actions.
    void RebootDevice();
    void ResetDevice();
    void ExportRemoteCfgFile();
    void ImportRemoteCfgFile();
    // The Other page's firmware upgrade: started, then polled until it ends.
    void UpgradeDevice();
    void UpdateOnTimer();
    // The device's wireless remote controls, in their dialog.
    void OnRemoteControlSet();
    void OnClose();
    // Closes at once, without the save question, once the flow tests and
    // every page's threads have ended.
    void CloseWithoutSaving();
    // Each read page's fields, in the check order; false at the first bad one.
    bool CheckValueValid();
    // Each read page's widgets into its edited copies, in the store order.
    void SetDeviceInfo();
    // Each read page's items to the device, in the save order.
    void SaveDeviceInfo();
    // The report of one save, the reboot question, and the table cleared.
    void CheckSaveState();
    void InitSaveStatus();
    void InitNeedRebootStatus();
    void StopNetworkFlowTest();
    // The Log page's main types the device type knows, after "All".
    void InitMainLogType();
    // A page of search results from a search thread, posted to the window.
    void OnSetLogInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void OnSetFileInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void OnSetSnapshotInfo(QList<CTreeViewItem*> items, int delivered, int total);

protected:
    void customEvent(QEvent* event) override;
    void OnConfirmKey() override;

private:
    // The device name, a space and text, as toast and event.
    void ShowDeviceEvent(const QString& text);
    void ShowToast(const QString& text);
    // Reboots; a refusal that is no missing right is reported as failed.
    void RebootAndReport(const QString& failed);
    // The client's folder for configuration files, made when missing.
    static QString ConfigFileFolder();
    // The path as the SDK takes it; false, with the message, when longer
    // than maxBytes.
    bool SdkFilePath(const QString& path, int maxBytes, QByteArray* encoded);
    // The handle closed, the timer stopped and the controls unlocked.
    void EndUpgrade();
    // The page list, the bottom buttons, the upgrade button and the serial
    // port boxes, all disabled or all enabled.
    void SetUpgradeLocked(bool locked);
    // Whether the login account may change the device (right 3 of its entry
    // in the edited user list; an account not listed may); otherwise the
    // text that says it may not.
    bool MayChangeDevice(QString* refusal) const;
    bool HasPendingChanges() const;
    // The window's checks of a read row's fields, after its page's own.
    bool CheckNetworkFields();
    bool CheckAtmFields();
    bool CheckOtherFields();
    void InitialMembers();
    static void RegisterSearchTypes();
    // A posted page of search results into its table; false for any other
    // event.
    bool ShowSearchRows(QEvent* event);
    CSearchRowsRelay& SearchRelay();
    void InitialControls();
    void InitialChannelAndAlarmControls();
    void InitialNetworkControls();
    void InitialSearchControls();
    void InitialOtherControls();
    void SetBanner(int row, bool firstLineOnly);
    void MakePages(DeviceConfigPageList pages);
    // A row is shown when the device gets it and a page serves it.
    void SetRowShown(int row, bool shown);
    bool IsAlarmRowShown() const;
    bool IsZeroChannelRowShown() const;
    void ApplyFrameAndGeneralRules();
    void ApplyDeviceTypePageRules();
    int32_t StartFlowTest(int32_t card, CORLINK_FLOWTEST_CALLBACK callback);
    // The flow tests and every page's threads; on return no callback runs.
    // Pages' Stop may run more than once.
    void StopEverything();

    const int m_iUserID;
    std::unique_ptr<Ui_DeviceWndConfig> m_ui;
    std::unique_ptr<CDeviceConfigState> m_state;
    ConfigPageRows<CDeviceConfigPage, kRowCount> m_pages;
    std::array<int32_t, 2> m_lFlowTestHandle { { -1, -1 } };
    int32_t m_lUpgradeHandle = -1;
    QTimer* m_pTimerUpgrade = nullptr;
    // the log, record file and snapshot searches' pages, made at first use
    std::unique_ptr<CSearchRowsRelay> m_pSearchRelay;
};
