#pragma once

#include "CNVRConfigPage.h"
#include "CNVRConfigState.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/ProgressInfo.h"

#include <memory>

class CSearchRowsRelay;
class Ui_NVRWndConfig;

// The configuration window of one logged-in NVR, known only by the SDK user
// id its opener sets. ShowDeviceInfo reads the device record and the IP
// channels before the window is shown; each other row is read the first
// time it is chosen. A save checks the login account's right in the NVR's
// own user list, then checks, stores and writes each read page's changed
// items and reports them once. The window writes no operation log: the
// NVR's accounts decide. GUI thread only.
class CNVRConfig : public CBaseDialog {
    Q_OBJECT
public:
    enum Row { kRowStatus, kRowGeneral, kRowChannels, kRowSchedule, kRowNetwork, kRowUser, kRowHDD, kRowException,
        kRowFiles, kRowLog, kRowCount };

    explicit CNVRConfig(QWidget* parent);
    // With the pages given in place of the client's own.
    CNVRConfig(QWidget* parent, NVRConfigPageList pages);
    ~CNVRConfig() override;

    void SetUserID(int userId) { m_state->userId = userId; }
    Ui_NVRWndConfig& Form() { return *m_ui; }
    CNVRConfigState& State() { return *m_state; }
    bool IsRowRead(int row) const { return m_pages.IsRead(row); }

    // The device record, or the older one converted; 0 read, -1 failed.
    int GetDeviceConfigV40(CORLINK_DEVICECFG_V40* record) const;
    // The device record, or its older fields when the NVR refuses it.
    int SetDeviceConfigV40(const CORLINK_DEVICECFG_V40& record) const;
    // The NVR's name in the client, "" when no NVR has the user id.
    QString GetNVRName() const;

    // The item rule of a save, for a record that was read.
    template <typename Record, typename Write>
    bool SaveItem(CNVRConfigState::Record which, Record& record, CNVRConfigState::Slot slot, Write write)
    {
        const bool written = !m_state->unread[size_t(which)]
            && WriteChangedRecord(record, m_state->saveResult[size_t(slot)], write);
        if (written)
            AddItemLog(slot);
        return written;
    }
    // The operation-log row of an item written, as the device window writes
    // it for the same item.
    void AddItemLog(CNVRConfigState::Slot slot) const;
    // A field that failed its check: focused, the message beside it, its
    // row and page shown.
    void ShowBadField(int row, QWidget* field, const QString& message);
    // The pages of the Files and Log rows' searches on their way to the
    // tables.
    CSearchRowsRelay& SearchRelay() { return *m_pSearchRelay; }
    // The NVR's name, a blank and the text, as notice and event.
    void ShowNVREvent(const QString& text);
    void ShowToast(const QString& text);

signals:
    void SetProgressChanged(ProgressInfo info);

public slots:
    bool ShowDeviceInfo();
    bool GetFirstDeviceConfig();
    void ShowDeviceInfo_Status();
    void ClickDeviceConfigSlot(int iIndex);
    void ClickSaveBtn();
    bool CheckValueValid();
    void SetDeviceInfo();
    void SaveDeviceInfo();
    void CheckSaveState();
    void OnClose();
    void RebootDevice();
    void ResetDevice();

protected:
    void customEvent(QEvent* event) override;
    void OnConfirmKey() override;

private:
    void InitialControls();
    // Whether the login account may change the NVR, by its entry in the
    // read user list; an account not listed may.
    bool MayChange() const;
    bool HasPendingChanges() const;
    // Reboots and says how it went.
    void RebootAndReport();

    std::unique_ptr<Ui_NVRWndConfig> m_ui;
    std::unique_ptr<CNVRConfigState> m_state;
    std::unique_ptr<CSearchRowsRelay> m_pSearchRelay;
    ConfigPageRows<CNVRConfigPage, kRowCount> m_pages;
};
