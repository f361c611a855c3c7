// Saving: the checks before it, the items written one by one, the report of
// one save with its reboot question, and the question on closing.
#include "CDeviceConfig.h"

#include "CBusinessInterfaceMgr.h"
#include "CDeviceConfigState.h"
#include "BusinessRelated/UserPrivilege.h"
#include "Dialog/CWarningDlg.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStackedWidget>

#include <cstring>
#include <shared_mutex>

namespace {

// The rows whose pages take part, in the order each step runs them.
const std::initializer_list<int> kCheckOrder = { CDeviceConfig::kRowGeneral, CDeviceConfig::kRowNetwork,
    CDeviceConfig::kRowAlarm, CDeviceConfig::kRowATM, CDeviceConfig::kRowOther };
const std::initializer_list<int> kStoreOrder = { CDeviceConfig::kRowGeneral, CDeviceConfig::kRowNetwork,
    CDeviceConfig::kRowAlarm, CDeviceConfig::kRowHDD, CDeviceConfig::kRowException, CDeviceConfig::kRowOther,
    CDeviceConfig::kRowZeroChannel, CDeviceConfig::kRowATM };
const std::initializer_list<int> kSaveOrder = { CDeviceConfig::kRowGeneral, CDeviceConfig::kRowChannels,
    CDeviceConfig::kRowNetwork, CDeviceConfig::kRowAlarm, CDeviceConfig::kRowUser, CDeviceConfig::kRowHDD,
    CDeviceConfig::kRowException, CDeviceConfig::kRowHoliday, CDeviceConfig::kRowOther,
    CDeviceConfig::kRowZeroChannel, CDeviceConfig::kRowATM };

// One word of the save report: it names the item when any of its entries
// failed. The order is the report's.
struct ReportWord {
    std::initializer_list<int> entries;
    const char* word;
};
const ReportWord kReportWords[] = {
    { { 0 }, QT_TRANSLATE_NOOP("CDeviceConfig", "General ") },
    { { 1 }, nullptr },  // the scaling, worded by its result
    { { 12 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Synronous ") },
    { { 13 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Menu Output Mode ") },
    { { 2 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Channels ") },
    { { 15 }, QT_TRANSLATE_NOOP("CDeviceConfig", "IPC Password ") },
    { { 14 }, QT_TRANSLATE_NOOP("CDeviceConfig", "IPC NetConfig ") },
    { { 20 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Custom Protocol Manage") },
    { { 21 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Poe IP") },
    { { 3, 17, 18 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Network ") },
    { { 7 }, QT_TRANSLATE_NOOP("CDeviceConfig", "RTSP") },
    { { 8 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Bonjour") },
    { { 9 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Qos") },
    { { 10 }, QT_TRANSLATE_NOOP("CDeviceConfig", "SOCKS") },
    { { 11 }, QT_TRANSLATE_NOOP("CDeviceConfig", "HTTPS") },
    { { 4 }, QT_TRANSLATE_NOOP("CDeviceConfig", "NTP ") },
    { { 5 }, QT_TRANSLATE_NOOP("CDeviceConfig", "DST ") },
    { { 6 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Email ") },
    { { 24 }, QT_TRANSLATE_NOOP("CDeviceConfig", "FTP ") },
    { { 25 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Second FTP ") },
    { { 26 }, QT_TRANSLATE_NOOP("CDeviceConfig", "SNMP ") },
    { { 27 }, QT_TRANSLATE_NOOP("CDeviceConfig", "UPnP") },
    { { 19 }, QT_TRANSLATE_NOOP("CDeviceConfig", "HDD Draw Frame") },
    { { 28 }, QT_TRANSLATE_NOOP("CDeviceConfig", "DDNS ") },
    { { 29 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Wifi ") },
    { { 30 }, QT_TRANSLATE_NOOP("CDeviceConfig", "WPS ") },
    { { 31, 32 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Alarm In ") },
    { { 33, 34 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Alarm Out ") },
    { { 35 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Other Alarm") },
    { { 36 }, QT_TRANSLATE_NOOP("CDeviceConfig", "User ") },
    { { 37 }, QT_TRANSLATE_NOOP("CDeviceConfig", "HDD ") },
    { { 22 }, QT_TRANSLATE_NOOP("CDeviceConfig", "eSATA/miniSAS Config ") },
    { { 23 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Storage Mode ") },
    { { 38 }, QT_TRANSLATE_NOOP("CDeviceConfig", "NFS ") },
    { { 39 }, QT_TRANSLATE_NOOP("CDeviceConfig", "HDD Group ") },
    { { 44 }, QT_TRANSLATE_NOOP("CDeviceConfig", "HDD Quota ") },
    { { 40 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Exception ") },
    { { 42 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Other ") },
    { { 41 }, QT_TRANSLATE_NOOP("CDeviceConfig", "Holiday ") },
    { { 43 }, QT_TRANSLATE_NOOP("CDeviceConfig", "ZeroCamera") },
    { { 16 }, QT_TRANSLATE_NOOP("CDeviceConfig", "ATM ") },
};
constexpr int kScalingNotSupported = 23;

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

}  // namespace

void CDeviceConfig::ShowBadField(int row, QWidget* field, const QString& message)
{
    // The field's page first: a field on a hidden page takes no focus and
    // has no place on the screen yet.
    m_ui->m_pListWidget->setCurrentRow(row);
    m_ui->m_pStackedWidget->setCurrentIndex(row);
    qZelvio::BringTabForward(field);
    field->setFocus(Qt::OtherFocusReason);
    CToolTip::showText(CToolTip::AtField(field), message, nullptr);
}

void CDeviceConfig::AddItemLog(Zelvio::tagOperationLog::LogTypeEnum logType, const char* text)
{
    AddDeviceLog(m_iUserID, logType, text);
}

void CDeviceConfig::AddDeviceLog(int userId, Zelvio::tagOperationLog::LogTypeEnum logType, const char* text)
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(userId);
    if (device.Empty())
        return;
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(logType, QCoreApplication::translate("QObject", text));
    {
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        row.DeviceLSH = device->m_struDevice.LSH;
    }
    qZelvio::AddOperationLog(row);
}

bool CDeviceConfig::MayChangeDevice(QString* refusal) const
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID);
    if (device.Empty())
        return true;
    std::string login;
    QString name;
    {
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        const Zelvio::tagDeviceData& data = device->m_struDevice;
        login.assign(data.UserName, strnlen(data.UserName, sizeof data.UserName));
        name = qZelvio::ConvertToUnicode(data.Name, true);
    }
    for (const CORLINK_USER_INFO_V30& entry : m_state->users.Edited().user) {
        if (std::string(entry.userName, strnlen(entry.userName, sizeof entry.userName)) != login)
            continue;
        if (entry.remoteRight[3] == 1)
            return true;
        if (refusal)
            *refusal = name + QLatin1Char(' ') + tr("Save failed, Reason:No privilege.");
        return false;
    }
    return true;
}

bool CDeviceConfig::CheckValueValid()
{
    return m_pages.ForRead(kCheckOrder, [this](CDeviceConfigPage& page) {
        if (!page.Check())
            return false;
        if (&page == m_pages.PageOf(kRowNetwork))
            return CheckNetworkFields();
        if (&page == m_pages.PageOf(kRowATM))
            return CheckAtmFields();
        if (&page == m_pages.PageOf(kRowOther))
            return CheckOtherFields();
        return true;
    });
}

void CDeviceConfig::SetDeviceInfo()
{
    m_pages.ForRead(kStoreOrder, [](CDeviceConfigPage& page) {
        page.Store();
        return true;
    });
}

void CDeviceConfig::SaveDeviceInfo()
{
    m_pages.ForRead(kSaveOrder, [](CDeviceConfigPage& page) {
        page.Save();
        return true;
    });
}

bool CDeviceConfig::HasPendingChanges() const
{
    for (int row = kRowGeneral; row < kRowCount; ++row) {
        const CDeviceConfigPage* page = m_pages.PageOf(row);
        if (page && m_pages.IsRead(row) && page->HasPendingChanges())
            return true;
    }
    return false;
}

void CDeviceConfig::ClickSaveBtn()
{
    if (m_iUserID < 0)
        return;
    if (Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID).Empty()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Save failed, Reason:User ID is error."), this, false);
        return;
    }
    QString refusal;
    if (!MayChangeDevice(&refusal)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(refusal, this, false);
        return;
    }
    if (!CheckValueValid())
        return;
    SetDeviceInfo();
    SaveDeviceInfo();
    CheckSaveState();
}

void CDeviceConfig::InitSaveStatus()
{
    m_state->saveResult.fill(0);
}

void CDeviceConfig::InitNeedRebootStatus()
{
    m_state->bNeedReboot = false;
    m_state->bRebooting = false;
}

void CDeviceConfig::CheckSaveState()
{
    const std::array<int, CDeviceConfigState::kSaveItems>& results = m_state->saveResult;
    QString failed;
    for (const ReportWord& word : kReportWords) {
        bool any = false;
        for (int entry : word.entries)
            any = any || results[size_t(entry)] != 0;
        if (!any)
            continue;
        if (word.word)
            failed += tr(word.word);
        else
            failed += results[1] == kScalingNotSupported ? tr("Scaling parameters,device does not support")
                                                         : tr("Scaling parameters") + QLatin1Char(' ');
    }
    CBusinessInterfaceMgr* presenter = Presenter();
    QString question;
    if (failed.isEmpty()) {
        if (m_state->bNeedReboot)
            question = tr("Save successful. The parameters will take effect after rebooting device, reboot now?");
        else if (presenter)
            presenter->ShowInformationAtScreenRightBottom(tr("Save successful."), this, false);
    } else {
        if (presenter)
            presenter->ShowInfoAtRightBottomANDAddEvent(
                GetDevName() + QLatin1Char(' ') + tr("Save failed! Error item:") + failed, this, false);
        if (m_state->bNeedReboot)
            question = tr("The parameters will take effect after rebooting device, reboot now?");
    }
    if (m_state->bRebooting) {
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(tr("Save settings successful. Device is rebooting now..."),
                                                          this, false);
    } else if (m_state->bNeedReboot && CWarningDlg::CheckMessageInfo(tr("Information"), question, this) == 1) {
        if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_iUserID) > 0) {
            if (presenter)
                presenter->ShowInformationAtScreenRightBottom(tr("Reboot successful."), this, false);
        } else if (presenter) {
            presenter->ShowInfoAtRightBottomANDAddEvent(GetDevName() + QLatin1Char(' ') + tr("Reboot failed!"), this,
                                                        false);
        }
    }
    InitNeedRebootStatus();
    InitSaveStatus();
}

void CDeviceConfig::OnClose()
{
    // The window stays until the upgrade it follows ends.
    if (m_lUpgradeHandle >= 0) {
        ShowToast(tr("Upgrading, please wait."));
        return;
    }
    StopNetworkFlowTest();
    SetDeviceInfo();
    if (HasPendingChanges() && !Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_iUserID).Empty()) {
        if (!MayChangeDevice(nullptr)) {
            if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to exit the modified settings?"),
                                              this) != 1)
                return;
        } else if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to save the modified settings?"),
                                                 this) == 1) {
            if (!CheckValueValid())
                return;
            SetDeviceInfo();
            SaveDeviceInfo();
            CheckSaveState();
        }
    }
    CloseWithoutSaving();
}

void CDeviceConfig::CloseWithoutSaving()
{
    StopEverything();
    reject();
}
