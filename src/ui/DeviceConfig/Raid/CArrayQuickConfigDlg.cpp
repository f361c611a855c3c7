#include "CArrayQuickConfigDlg.h"

#include "ui_CArrayQuickConfigDlg.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"

#include <corlink/Corlink.h>

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPollMs = 100;
// Poll values up to this one are a running job's progress.
constexpr uint32_t kLastProgress = 99;
constexpr uint32_t kDone = 100;
constexpr uint32_t kAbnormal = 400;
// What an unanswered job counts as: one of the failed ends.
constexpr uint32_t kFailed = 500;

}  // namespace

CArrayQuickConfigDlg::CArrayQuickConfigDlg(int userId, QWidget* parent)
    : CSettingsDialog(parent), m_iUserId(userId), m_pQuickTimer(new QTimer(this))
{
    SetUpForm(m_pUi, 400, 300);
    m_pUi->m_pNameEdit->setValidator(new CRegExpValidator(11, this));
    SetShowCloseBtn(true);
    SetCloseBtnBehavior(false);
    SetCancleBtnBehavior(false);
    SetOkBtnEnable(true);
    m_pQuickTimer->setInterval(kPollMs);
    connect(m_pQuickTimer, &QTimer::timeout, this, &CArrayQuickConfigDlg::OnQuickTimer);
    TakeOverConfirm(&CArrayQuickConfigDlg::OnOK);
    connect(this, &CBaseDialog::ClickedCancleBtnSig, this, &CArrayQuickConfigDlg::OnClose);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CArrayQuickConfigDlg::OnClose);
}

CArrayQuickConfigDlg::~CArrayQuickConfigDlg()
{
    if (m_iQuickHandle >= 0)
        CORLINK_CloseFastConfig(m_iQuickHandle);
}

void CArrayQuickConfigDlg::OnOK()
{
    // One job at a time: a second start would lose the running one's handle.
    if (IsRunning())
        return;
    const QString trimmed = m_pUi->m_pNameEdit->text().trimmed();
    if (trimmed.isEmpty()) {
        Refuse(m_pUi->m_pNameEdit, tr("Name cannot be empty."));
        return;
    }
    // A letter the device's code page lacks would name the array with "?".
    if (!qZelvio::DeviceCanStore(trimmed)) {
        Refuse(m_pUi->m_pNameEdit, qZelvio::DeviceCannotStoreMessage());
        return;
    }
    const std::string name = qZelvio::ConvertFromUnicodeQString(trimmed, true);
    char buffer[128] = {};
    memcpy(buffer, name.data(), std::min(name.size(), sizeof buffer));
    m_iQuickHandle = CORLINK_RaidFastConfig(m_iUserId, buffer);
    if (m_iQuickHandle < 0) {
        m_iQuickHandle = -1;
        ReportSdkFailure(this, tr("Failed to quick create array."));
        return;
    }
    m_iSilentPolls = 0;
    SetOkBtnEnable(false);
    m_pQuickTimer->start();
}

void CArrayQuickConfigDlg::OnQuickTimer()
{
    if (!IsRunning())
        return;
    uint32_t value = 0;
    if (CORLINK_FastConfigProcess(m_iQuickHandle, &value))
        m_iSilentPolls = 0;
    else if (++m_iSilentPolls >= m_iSilentLimit)
        value = kFailed;
    if (value > kLastProgress) {
        EndJob(value);
        return;
    }
    m_pUi->m_pConfigProgressBar->setValue(int(value));
    m_pUi->m_pStatusLabel->setText(tr("Device is quick-creating array now..."));
}

void CArrayQuickConfigDlg::EndJob(uint32_t outcome)
{
    // The device's reason, before closing the handle sets another.
    const QString reason = GetCorlinkErrorInfo();
    CORLINK_CloseFastConfig(m_iQuickHandle);
    m_iQuickHandle = -1;
    m_pQuickTimer->stop();
    m_pUi->m_pConfigProgressBar->setValue(0);
    QString status;
    if (outcome == kDone) {
        status = tr("Quick create array successfully.");
        Notify(status);
    } else if (outcome == kAbnormal) {
        status = tr("Quick create array abnormally.");
        CBusinessInterfaceMgr::ToastAndEvent(status + QLatin1Char(' ') + reason, this);
    } else {
        status = tr("Failed to quick create array.");
        CBusinessInterfaceMgr::ToastAndEvent(status, this);
    }
    m_pUi->m_pStatusLabel->setText(status);
    SetOkBtnEnable(true);
}

void CArrayQuickConfigDlg::OnClose()
{
    if (!IsRunning())
        reject();
}
