#include "CRemoteControlSet.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "ToolTip/CToolTip.h"
#include "ui_CRemoteControlSet.h"

#include <QIntValidator>

namespace {

constexpr int kMaxDelay = 300;

}  // namespace

CRemoteControlSet::CRemoteControlSet(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 600, 250);
    connect(m_pUi->m_pBtnArmSet, &QPushButton::clicked, this, &CRemoteControlSet::OnOneKeyArm);
    connect(m_pUi->m_pBtnStudySet, &QPushButton::clicked, this, &CRemoteControlSet::OnOneKeyStudy);
    // Connected before the boxes are filled, so their rules hold from the
    // first item on.
    connect(m_pUi->m_pcomboBoxDelayTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRemoteControlSet::OnDelayTimeChanged);
    connect(m_pUi->m_pcomboBoxStudyType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRemoteControlSet::OnChangeStudyMode);
    connect(m_pUi->m_pcomboBoxArmType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRemoteControlSet::OnChangeArmType);
    InitControls();
}

CRemoteControlSet::~CRemoteControlSet() = default;

void CRemoteControlSet::InitControls()
{
    Ui::CRemoteControlSet& ui = *m_pUi;
    ui.m_pcomboBoxArmType->addItem(tr("Remote Control Arm"), kArm);
    ui.m_pcomboBoxArmType->addItem(tr("Remote Control Disarm"), kDisarm);
    const std::pair<const char*, int> delays[] = { { QT_TR_NOOP("0s"), 0 }, { QT_TR_NOOP("10s"), 10 },
        { QT_TR_NOOP("30s"), 30 }, { QT_TR_NOOP("60s"), 60 }, { QT_TR_NOOP("180s"), 180 },
        { QT_TR_NOOP("300s"), 300 }, { QT_TR_NOOP("self-define"), kOwnDelay } };
    for (const auto& delay : delays)
        ui.m_pcomboBoxDelayTime->addItem(tr(delay.first), delay.second);
    ui.m_pcomboBoxStudyType->addItem(tr("Remote Control Study"), kStudyRemote);
    ui.m_pcomboBoxStudyType->addItem(tr("Wireless Magnetic Door Detector Study"), kStudyDetector);
    for (int detector = 1; detector <= 8; ++detector)
        ui.m_pcomboBoxStudy->addItem(QString::number(detector), detector);
    ui.m_plineEditDelayTime->setValidator(new QIntValidator(0, kMaxDelay, this));
    ui.m_plineEditDelayTime->setToolTip(tr("Delay time ranges from 0 to 300."));
    ui.m_plineEditDelayTime->hide();
    ui.m_plabelSecond->hide();
    ui.m_pcomboBoxStudy->hide();
}

void CRemoteControlSet::SetInfo(int userId)
{
    m_iUserID = userId;
}

void CRemoteControlSet::OnChangeArmType(int)
{
    const bool arm = m_pUi->m_pcomboBoxArmType->currentData().toInt() == kArm;
    m_pUi->m_pcomboBoxDelayTime->setEnabled(arm);
    m_pUi->m_plineEditDelayTime->setEnabled(arm);
}

void CRemoteControlSet::OnDelayTimeChanged(int iCurrentIndex)
{
    if (iCurrentIndex < 0)
        return;
    const bool own = m_pUi->m_pcomboBoxDelayTime->currentData().toInt() == kOwnDelay;
    m_pUi->m_plineEditDelayTime->setVisible(own);
    m_pUi->m_plabelSecond->setVisible(own);
}

void CRemoteControlSet::OnChangeStudyMode(int)
{
    m_pUi->m_pcomboBoxStudy->setVisible(m_pUi->m_pcomboBoxStudyType->currentData().toInt() != kStudyRemote);
}

void CRemoteControlSet::Report(bool ok, const char* what, const QString& success, const QString& failure)
{
    if (!ok) {
        CWarningDlg::ShowMessageInfo(tr("Error"), failure, this, false);
        return;
    }
    CDeviceConfig::AddDeviceLog(m_iUserID, Zelvio::tagOperationLog::OtherParamConfig, what);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(success, parentWidget(), false);
}

void CRemoteControlSet::OnOneKeyArm()
{
    const int command = m_pUi->m_pcomboBoxArmType->currentData().toInt();
    int delay = m_pUi->m_pcomboBoxDelayTime->currentData().toInt();
    if (command == kArm && delay == kOwnDelay) {
        const QString typed = m_pUi->m_plineEditDelayTime->text();
        if (typed.isEmpty()) {
            Refuse(m_pUi->m_plineEditDelayTime, tr("Delay time is empty."));
            return;
        }
        delay = typed.toInt();
    }
    CORLINK_REMOTECONTROL_ALARM_PARAM parameter {};
    const uint32_t one = 1;
    memcpy(parameter.data, &one, sizeof one);
    if (command == kArm) {
        const uint16_t seconds = uint16_t(delay);
        memcpy(parameter.data + 4, &seconds, sizeof seconds);
    }
    const bool ok = Zelvio::CDeviceCfgBusiness().RemoteControlArm(m_iUserID, command, &parameter) == 0;
    if (command == kArm)
        Report(ok, QT_TRANSLATE_NOOP("QObject", "Remote Control Arm"), tr("Remote control arm successful."),
               tr("Remote control arm failed!"));
    else
        Report(ok, QT_TRANSLATE_NOOP("QObject", "Remote Control Disarm"), tr("Remote control disarm successful."),
               tr("Remote control disarm failed!"));
}

void CRemoteControlSet::OnOneKeyStudy()
{
    const Zelvio::CDeviceCfgBusiness business;
    const int mode = m_pUi->m_pcomboBoxStudyType->currentData().toInt();
    if (mode == kStudyRemote) {
        CORLINK_REMOTECONTROL_STUDY_PARAM parameter {};
        const uint32_t one = 1;
        memcpy(parameter.data, &one, sizeof one);
        Report(business.RemoteControlStudy(m_iUserID, mode, &parameter) == 0,
               QT_TRANSLATE_NOOP("QObject", "Remote Control Study"), tr("Remote control study successful."),
               tr("Remote control study failed!"));
        return;
    }
    CORLINK_WIRELESS_ALARM_STUDY_PARAM parameter {};
    parameter.data[4] = uint8_t(m_pUi->m_pcomboBoxStudy->currentData().toUInt());
    Report(business.WirelessStudy(m_iUserID, mode, &parameter) == 0,
           QT_TRANSLATE_NOOP("QObject", "Wireless Magnetic Door Detector Study"),
           tr("Wireless magnetic door detector study successful."),
           tr("Wireless magnetic door detector study failed!"));
}
