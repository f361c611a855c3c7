#include "CAddDvrDialog.h"

#include "ui_CAddDvrDialog.h"

#include "CAddDeviceThread.h"
#include "CAddDvrLoginThread.h"
#include "CModifyPasswordDialog.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "ClientConfig/CTemporaryMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Dialog/ChaseDialog.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceRemover.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "MainView/DeviceBroadCastModel.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CIntValidator.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"
#include "ToolTip/CToolTip.h"
#include "vydr/QtVydr.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <cstring>
#include <initializer_list>
#include <shared_mutex>

using Zelvio::CDevice;
using Zelvio::CDeviceMgr;
using Zelvio::CHandle;

namespace {

ClientConfigMgr* Settings()
{
    return Zelvio::CSingleton<ClientConfigMgr>::Instance();
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

QString FromRecord(const char* text)
{
    return qZelvio::ConvertToUnicode(text, false);
}

std::string ToBusiness(const QString& text)
{
    return qZelvio::ConvertFromUnicodeQString(text, false);
}

std::string ToPassword(const QString& text)
{
    return text.toLatin1().toStdString();
}

}  // namespace

CAddDvrDialog::CAddDvrDialog(const CHandle<CDevice>& device, QWidget* parent)
    : CBaseDialog(parent, true, true, true, true, true), m_pUi(std::make_unique<Ui::AddDVRWidgetClass>()),
      m_hDevice(device), m_bModifyMode(!device.Empty())
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetShowCloseBtn(true);
    disconnect(ConfirmButton(), &QPushButton::clicked, nullptr, nullptr);

    LimitConnectionFields(*m_pUi);
    m_pUi->m_pDSLEdit->setPlaceholderText(tr("Device Name / Serial No."));
    m_pUi->m_pPasswordLEdit->setText(Settings()->GetFactoryPassword());

    connect(m_pUi->m_pRadioBtnIP, &QRadioButton::clicked, this, &CAddDvrDialog::OnLoginTypeChanged);
    connect(m_pUi->m_pRadioBtnID, &QRadioButton::clicked, this, &CAddDvrDialog::OnLoginTypeChanged);

    if (!m_bModifyMode) {
        m_pUi->m_pDevSerialLabel->hide();
        m_pUi->m_pDevSerialLEdit->hide();
        m_pUi->m_pImportCheck->show();
        const bool mayGroup = Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
            Zelvio::tagPermissionData::GroupManagement, 0xFFFFFFFFu);
        m_pUi->m_pImportCheck->setEnabled(mayGroup);
        m_pUi->m_pImportCheck->setChecked(mayGroup);
        DomainStateChanged(0);
        connect(ConfirmButton(), &QPushButton::clicked, this, &CAddDvrDialog::OnAddDVR);
        m_pUi->m_pCheckDNS->setChecked(false);
        m_pUi->m_pRadioBtnID->setChecked(true);
        m_pUi->labelIP_DNS->setText(tr("Device ID:"));
        m_iDeviceIdFlag = 1;
    } else {
        m_pUi->m_pImportCheck->hide();
        Zelvio::tagDeviceData data;
        {
            std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
            data = m_hDevice->m_struDevice;
        }
        switch (data.LoginType) {
        case Zelvio::LoginType::IP_ADDRESS:
        case Zelvio::LoginType::COMMON_DOMAIN:
        case Zelvio::LoginType::DEVICE_ID:
            DomainStateChanged(0);
            m_pUi->m_pCheckDNS->setChecked(false);
            m_pUi->m_pIpLEdit->setText(FromRecord(data.Address));
            m_pUi->m_pPortLEdit->setText(QString::number(data.Port));
            if (data.LoginType == Zelvio::LoginType::DEVICE_ID) {
                m_pUi->m_pRadioBtnID->setChecked(true);
                m_pUi->labelIP_DNS->setText(tr("Device ID:"));
                m_iDeviceIdFlag = 1;
            } else {
                m_pUi->m_pRadioBtnIP->setChecked(true);
                m_pUi->labelIP_DNS->setText(tr("IP/DDNS:"));
                m_iDeviceIdFlag = 0;
            }
            break;
        case Zelvio::LoginType::PRIVATE_DOMAIN:
        case Zelvio::LoginType::PRIVATE_DOMAIN_EX:
            (data.LoginType == Zelvio::LoginType::PRIVATE_DOMAIN ? m_pUi->m_pRadioBtnIPServer : m_pUi->m_pRadioBtnKWDDNS)
                ->setChecked(true);
            DomainStateChanged(2);
            m_pUi->m_pCheckDNS->setChecked(true);
            m_pUi->m_pIpLEdit->setText(FromRecord(data.IPServerAddr));
            m_pUi->m_pPortLEdit->setText(QString::number(data.ServerPort));
            break;
        default:
            m_pUi->m_pIpLEdit->clear();
            m_pUi->m_pPortLEdit->clear();
            break;
        }
        m_pUi->m_pNickNameLEdit->setText(FromRecord(data.Name));
        m_pUi->m_pUserNameLEdit->setText(FromRecord(data.UserName));
        m_pUi->m_pPasswordLEdit->setText(QString::fromLatin1(data.UserPwd));
        m_pUi->m_pDSLEdit->setText(FromRecord(data.IDForLoginIPServer));
        m_pUi->m_pDSLEdit->setCursorPosition(0);
        m_pUi->m_pDevSerialLEdit->setText(FromRecord(data.Identifier));
        m_pUi->m_pDevSerialLEdit->setCursorPosition(0);
        memset(data.UserPwd, 0, sizeof data.UserPwd);
        connect(ConfirmButton(), &QPushButton::clicked, this, &CAddDvrDialog::OnModifyDVR);
    }

    connect(this, &CBaseDialog::SignalLeftBtnClicked, this, &CAddDvrDialog::OnVydrSearch);
    connect(m_pUi->m_pCheckDNS, &QCheckBox::stateChanged, this, &CAddDvrDialog::DomainStateChanged);
    connect(m_pUi->m_pRadioBtnIPServer, &QRadioButton::clicked, this, &CAddDvrDialog::OnPrivateDomainChanged);
    connect(m_pUi->m_pRadioBtnKWDDNS, &QRadioButton::clicked, this, &CAddDvrDialog::OnPrivateDomainChanged);
    m_pUi->m_pNickNameLEdit->setFocus();
    setFixedSize(390, 400);
    m_pUi->m_pCheckDNS->hide();
}

bool CAddDvrDialog::ModifyDevice(const CHandle<CDevice>& device, QWidget* parent)
{
    CAddDvrDialog dialog(device, parent);
    dialog.SetTitle(tr("Connection Settings"));
    dialog.SetConfirmBtnText(tr("Modify"));
    return dialog.exec() == QDialog::Accepted;
}

void CAddDvrDialog::LimitConnectionFields(Ui::AddDVRWidgetClass& form)
{
    form.m_pPortLEdit->setMaxLength(5);
    form.m_pPortLEdit->setValidator(new CIntValidator(1, 65535, form.m_pPortLEdit));
    form.m_pPortLEdit->setToolTip(tr("Port No. ranges from 2000 to 65535."));
    form.m_pNickNameLEdit->setValidator(new CRegExpValidator(32, form.m_pNickNameLEdit));
    form.m_pIpLEdit->setValidator(new CRegExpValidator(64, form.m_pIpLEdit));
    form.m_pDSLEdit->setValidator(new CRegExpValidator(255, form.m_pDSLEdit));
    form.m_pUserNameLEdit->setValidator(new CRegExpValidator(32, form.m_pUserNameLEdit));
    form.m_pPasswordLEdit->setMaxLength(16);
}

CAddDvrDialog::~CAddDvrDialog() = default;

bool CAddDvrDialog::IsImportToGroup() const
{
    return m_pUi->m_pImportCheck->isChecked();
}

void CAddDvrDialog::DomainStateChanged(int state)
{
    if (m_bModifyMode) {
        m_pUi->m_pDevSerialLabel->show();
        m_pUi->m_pDevSerialLEdit->show();
    }
    m_pUi->m_pPortLEdit->clear();
    m_pUi->m_pIpLEdit->clear();
    if (state == Qt::Checked) {
        m_pUi->m_pProTypeLabel->show();
        m_pUi->m_pRadioBtnIPServer->show();
        m_pUi->m_pRadioBtnKWDDNS->show();
        m_pUi->labelPort->hide();
        m_pUi->m_pPortLEdit->hide();
        m_pUi->labelIP_DNS->setText(tr("Server Address:"));
        if (m_pUi->m_pRadioBtnIPServer->isChecked()) {
            m_pUi->m_pLabelDevName->setText(tr("Device ID:"));
            m_pUi->m_pDSLEdit->setPlaceholderText(tr("Device Name / Serial No."));
        } else if (m_pUi->m_pRadioBtnKWDDNS->isChecked()) {
            m_pUi->m_pLabelDevName->setText(tr("Device Domain Name:"));
            m_pUi->m_pIpLEdit->setText(Settings()->GetDDNSServerHost());
            m_pUi->m_pDSLEdit->setPlaceholderText(QString());
        }
    } else {
        m_pUi->labelIP_DNS->setText(tr("IP/DDNS:"));
        m_pUi->labelPort->setText(tr("Port:"));
        m_pUi->m_pPortLEdit->setText(QStringLiteral("8000"));
        m_pUi->m_pLabelDevName->hide();
        m_pUi->m_pDSLEdit->hide();
        m_pUi->m_pProTypeLabel->hide();
        m_pUi->m_pRadioBtnIPServer->hide();
        m_pUi->m_pRadioBtnKWDDNS->hide();
    }
    m_pUi->m_pNickNameLEdit->setFocus();
}

void CAddDvrDialog::OnPrivateDomainChanged(bool)
{
    DomainStateChanged(Qt::Checked);
}

void CAddDvrDialog::OnLoginTypeChanged(bool)
{
    if (m_pUi->m_pRadioBtnIP->isChecked()) {
        m_pUi->labelIP_DNS->setText(tr("IP/DDNS:"));
        m_iDeviceIdFlag = 0;
    } else {
        m_pUi->labelIP_DNS->setText(tr("Device ID:"));
        m_iDeviceIdFlag = 1;
    }
}

void CAddDvrDialog::ShowIPAndPort(const QString& ip, const QString& port)
{
    m_pUi->m_pIpLEdit->setText(ip);
    m_pUi->m_pPortLEdit->setText(port);
    if (!ip.isEmpty()) {
        m_pUi->m_pRadioBtnIP->setChecked(true);
        m_pUi->labelIP_DNS->setText(tr("IP/DDNS:"));
        m_iDeviceIdFlag = 0;
    }
}

void CAddDvrDialog::SetBatchMode()
{
    // Only the credentials, the login type and the import option stay.
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->label_2, m_pUi->m_pNickNameLEdit,
             m_pUi->labelIP_DNS, m_pUi->m_pIpLEdit, m_pUi->labelPort, m_pUi->m_pPortLEdit, m_pUi->m_pLabelDevName,
             m_pUi->m_pDSLEdit, m_pUi->m_pCheckDNS, m_pUi->m_pProTypeLabel, m_pUi->m_pRadioBtnIPServer,
             m_pUi->m_pRadioBtnKWDDNS })
        field->hide();
    SetShowLeftBtn(false);
    m_pUi->m_pUserNameLEdit->setFocus();
    setFixedSize(320, 200);
    m_bBatchMode = true;
    disconnect(ConfirmButton(), &QPushButton::clicked, this, &CAddDvrDialog::OnAddDVR);
    connect(ConfirmButton(), &QPushButton::clicked, this, &CAddDvrDialog::OnBatchAddDVR, Qt::UniqueConnection);
}

void CAddDvrDialog::OnBatchAddDVR()
{
    const QChar quote = QLatin1Char('\'');
    const QString user = m_pUi->m_pUserNameLEdit->text().trimmed();
    const QString password = m_pUi->m_pPasswordLEdit->text();
    if (user.isEmpty()) {
        ShowTip(m_pUi->m_pUserNameLEdit, tr("User name cannot be empty."));
        return;
    }
    if (user.contains(quote)) {
        ShowTip(m_pUi->m_pUserNameLEdit, tr("User name cannot contain the following symbol (')."));
        return;
    }
    if (password.contains(quote)) {
        ShowTip(m_pUi->m_pPasswordLEdit, tr("Password cannot contain the following symbol (')."));
        return;
    }
    accept();
    CAddDeviceThread thread(m_batchDevices, user, password, CAddDeviceThread::KindDevice, IsImportToGroup());
    connect(&thread, &CAddDeviceThread::SignalAddEnd, this, &CAddDvrDialog::OnAddEnd);
    connect(&thread, &CAddDeviceThread::SignalImportEnd, this, &CAddDvrDialog::OnImportEnd);
    // Results already on their way are dropped too.
    m_bBatchCancelled = !thread.RunBehindWait(this, tr("Adding..."));
}

void CAddDvrDialog::ShowBatchResult(const QString& text, bool failed)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    if (!presenter)
        return;
    if (failed)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, parentWidget(), false);
    else
        presenter->ShowInformationAtScreenRightBottom(text, parentWidget(), false);
}

void CAddDvrDialog::OnAddEnd(const QList<unsigned int>&, const QStringList& failed, bool limit)
{
    if (m_bBatchCancelled)
        return;
    const QString report = CAddDeviceThread::FailureReport(failed, limit);
    ShowBatchResult(report.isEmpty() ? tr("Add succeed!") : report, !report.isEmpty());
}

void CAddDvrDialog::OnImportEnd(const QStringList& failed)
{
    if (m_bBatchCancelled)
        return;
    if (failed.isEmpty()) {
        ShowBatchResult(tr("Import succeed!"), false);
        return;
    }
    QString text = tr("Import failed!") + QLatin1Char(' ') + tr("The import failed device(s) are:");
    for (const QString& entry : failed)
        text += QLatin1Char('\n') + entry;
    ShowBatchResult(text, true);
}

void CAddDvrDialog::SetBatchDevData(const QList<UiVYDR_DEVICE_INFO>& devices)
{
    m_batchDevices = devices;
}

CAddDvrDialog::Input CAddDvrDialog::ReadInput() const
{
    Input input;
    input.name = m_pUi->m_pNickNameLEdit->text().trimmed();
    input.address = m_pUi->m_pIpLEdit->text().trimmed();
    input.user = m_pUi->m_pUserNameLEdit->text().trimmed();
    input.deviceName = m_pUi->m_pDSLEdit->text().trimmed();
    bool number = false;
    const unsigned int port = m_pUi->m_pPortLEdit->text().trimmed().toUInt(&number);
    input.port = number && port <= 65535 ? static_cast<unsigned short>(port) : 0;
    input.password = m_pUi->m_pPasswordLEdit->text();
    input.privateDomain = m_pUi->m_pCheckDNS->isChecked();
    return input;
}

void CAddDvrDialog::ShowTip(QLineEdit* field, const QString& text)
{
    CToolTip::ShowAtField(field, text);
}

bool CAddDvrDialog::Validate(const Input& input, bool modify)
{
    const QChar quote = QLatin1Char('\'');
    CDeviceMgr* devices = CDeviceMgr::Instance();
    if (input.name.isEmpty()) {
        ShowTip(m_pUi->m_pNickNameLEdit, tr("Nick name cannot be empty."));
        return false;
    }
    const std::string name = ToBusiness(input.name);
    bool checkName = true;
    if (modify) {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        checkName = name != m_hDevice->m_struDevice.Name;
    }
    if (checkName && !devices->FindDevice(name).Empty()) {
        ShowTip(m_pUi->m_pNickNameLEdit, tr("This nick name already exist."));
        return false;
    }
    if (input.address.isEmpty()) {
        ShowTip(m_pUi->m_pIpLEdit, tr("Address cannot be empty."));
        return false;
    }
    if (input.address.contains(quote)) {
        ShowTip(m_pUi->m_pIpLEdit, tr("Address cannot contain the following symbol (')."));
        return false;
    }
    // Stored as a domain name, the device would stay off line with no word why.
    if (!input.privateDomain && m_iDeviceIdFlag == 0 && qZelvio::IsMistypedIp4(input.address)) {
        ShowTip(m_pUi->m_pIpLEdit, tr("IP address is not correct."));
        return false;
    }
    if (input.privateDomain && input.deviceName.isEmpty()) {
        ShowTip(m_pUi->m_pDSLEdit, m_pUi->m_pRadioBtnIPServer->isChecked() ? tr("Device ID cannot be empty.")
                                                                            : tr("Device domain name cannot be empty."));
        return false;
    }
    if (modify && !input.privateDomain) {
        CHandle<CDevice> other = devices->FindDevice(ToBusiness(input.address), input.port);
        if (!other.Empty() && !(other == m_hDevice)) {
            ShowTip(m_pUi->m_pIpLEdit, tr("This device already exist."));
            return false;
        }
    }
    if (input.user.isEmpty()) {
        ShowTip(m_pUi->m_pUserNameLEdit, tr("User name cannot be empty."));
        return false;
    }
    if (input.user.contains(quote)) {
        ShowTip(m_pUi->m_pUserNameLEdit, tr("User name cannot contain the following symbol (')."));
        return false;
    }
    if (input.password.contains(quote)) {
        ShowTip(m_pUi->m_pPasswordLEdit, tr("Password cannot contain the following symbol (')."));
        return false;
    }
    if (!input.privateDomain && input.port < 2000) {
        ShowTip(m_pUi->m_pPortLEdit, tr("Port No. ranges from 2000 to 65535."));
        return false;
    }
    return true;
}

CHandle<CDevice> CAddDvrDialog::Create(Input input)
{
    CDeviceMgr* devices = CDeviceMgr::Instance();
    const std::string name = ToBusiness(input.name);
    const std::string user = ToBusiness(input.user);
    const std::string password = ToPassword(input.password);
    if (input.privateDomain) {
        const bool ipServer = m_pUi->m_pRadioBtnIPServer->isChecked();
        return devices->CreateDeviceByPrivateDomain(
            name, user, password, ToBusiness(input.address), ipServer ? 7071 : 80, ToBusiness(input.deviceName),
            ipServer ? Zelvio::LoginType::PRIVATE_DOMAIN : Zelvio::LoginType::PRIVATE_DOMAIN_EX, "");
    }
    if (m_iDeviceIdFlag == 1)
        return devices->CreateDeviceByDeviceID(name, ToBusiness(input.address), input.port, user, password, "");
    if (qZelvio::ParseIp4(input.address) || qZelvio::ParseIpv6(input.address))
        return devices->CreateDeviceByIP(name, ToBusiness(input.address), input.port, user, password, "");
    if (!input.address.contains(QLatin1Char('.')))
        input.address += Settings()->GetDDNSDomainSuffix();
    return devices->CreateDeviceByCommonDomain(name, ToBusiness(input.address), input.port, user, password, "");
}

bool CAddDvrDialog::Modify(Input input)
{
    const std::string name = ToBusiness(input.name);
    const std::string user = ToBusiness(input.user);
    const std::string password = ToPassword(input.password);
    if (input.privateDomain) {
        const bool ipServer = m_pUi->m_pRadioBtnIPServer->isChecked();
        return m_hDevice->ModifyInPrivateDomainMode(
            name, user, password, ToBusiness(input.address), ipServer ? 7071 : 80, ToBusiness(input.deviceName),
            ipServer ? Zelvio::LoginType::PRIVATE_DOMAIN : Zelvio::LoginType::PRIVATE_DOMAIN_EX, "");
    }
    if (m_iDeviceIdFlag == 1)
        return m_hDevice->ModifyInDeviceIDMode(name, ToBusiness(input.address), input.port, user, password, "");
    if (qZelvio::ParseIp4(input.address) || qZelvio::ParseIpv6(input.address))
        return m_hDevice->ModifyInIPMode(name, ToBusiness(input.address), input.port, user, password, "");
    if (!input.address.contains(QLatin1Char('.')))
        input.address += Settings()->GetDDNSDomainSuffix();
    return m_hDevice->ModifyInCommonDomainMode(name, ToBusiness(input.address), input.port, user, password, "");
}

void CAddDvrDialog::ShowLoginFailure(QWidget* near)
{
    const uint32_t code = uint32_t(m_hDevice->GetLastErrorCode() & 0xFFFFFFFFu);
    // A refused user name or password is the user's to mend: silent, the
    // device would only stay off-line with no word why.
    if (code != CDevice::ERROR_NOT_ENCODER && code != CDevice::ERROR_DEVICE_EXISTS
        && !m_hDevice->LoginRefusedCredentials())
        return;
    QString name;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        name = FromRecord(m_hDevice->m_struDevice.Name);
    }
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowLastErrorInfo(m_hDevice, name, QString(), near);
}

bool CAddDvrDialog::TurnAwayNotEncoder(QWidget* near)
{
    const uint64_t code = m_hDevice->GetLastErrorCode();
    if (uint32_t(code & 0xFFFFFFFFu) != CDevice::ERROR_NOT_ENCODER)
        return false;
    QString name;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        name = FromRecord(m_hDevice->m_struDevice.Name);
    }
    // An NVR or a decoder is no device of this list: kept, it would stay an
    // off-line row for good.
    Zelvio::CDeviceRemover::RemoveDevice(m_hDevice);
    m_hDevice = Zelvio::CHandle<CDevice>();
    reject();
    // One short line: the event strip shows it whole.
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInfoAtRightBottomANDAddEvent(
            name + QLatin1Char(' ') + Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetInfoMgrErrorInfo(
                                          CDevice::ERROR_NOT_ENCODER)
                + QLatin1Char(' ') + tr("Add NVRs in Camera Configuration."),
            near, false);
    return true;
}

void CAddDvrDialog::ForcePasswordChange()
{
    CModifyPasswordDialog::ChangeWhileFactory(m_hDevice, this);
}

void CAddDvrDialog::Remember()
{
    Zelvio::tagDeviceData data;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        data = m_hDevice->m_struDevice;
    }
    m_uDeviceLsh = data.LSH;
    CTemporaryMgr* store = Zelvio::CSingleton<CTemporaryMgr>::Instance();
    store->SetValue(QStringLiteral("Device/UserName"), FromRecord(data.UserName));
    // Kept only in protected form by the store.
    store->SetValue(QStringLiteral("Device/Password"), QString::fromLatin1(data.UserPwd));
    memset(data.UserPwd, 0, sizeof data.UserPwd);
}

void CAddDvrDialog::OnAddDVR()
{
    const Input input = ReadInput();
    if (!Validate(input, false))
        return;
    m_hDevice = Create(input);
    if (m_hDevice.Empty()) {
        QWidget* near = parentWidget();
        reject();
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(CDeviceMgr::Instance(), QString(), QString(), near);
        return;
    }
    const bool loggedIn = CAddDvrLoginThread::LoginBehindWait(m_hDevice, this);
    if (!loggedIn && TurnAwayNotEncoder(parentWidget()))
        return;
    if (!loggedIn)
        ShowLoginFailure(parentWidget());
    else
        ForcePasswordChange();
    accept();
    Remember();
    Zelvio::CAlarmMgr::Instance()->OnGuard(m_hDevice);
    if (auto* model = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device)))
        model->AddDevice(m_hDevice);
}

void CAddDvrDialog::OnModifyDVR()
{
    unsigned int lsh = 0;
    {
        std::shared_lock<std::shared_mutex> lock(m_hDevice->m_dataMutex);
        lsh = m_hDevice->m_struDevice.LSH;
    }
    // A refusal is told on the dialog itself: a corner notice of a few
    // seconds is missed by whoever looks at the dialog.
    if (Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsDeviceWork(lsh)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowMessageInfo(
                GetTitle(),
                QCoreApplication::translate(
                    "QObject", "There is some channel at preview or recording in this device, please stop it before proceeding!"),
                this);
        return;
    }
    auto* broadcast =
        qobject_cast<DeviceBroadCastModel*>(CModelManager::Instance()->GetModel(CModelManager::DeviceBroadCast));
    if (broadcast && broadcast->IsDeviceBroadcast(lsh)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowMessageInfo(
                GetTitle(),
                QCoreApplication::translate("QObject", "The device is proceeding voice talk broadcast, please stop first."),
                this);
        return;
    }
    const Input input = ReadInput();
    if (!Validate(input, true))
        return;
    m_hDevice->Logout();
    if (!Modify(input)) {
        reject();
        return;
    }
    // The row is refreshed before the login: a refresh clears the offered
    // update, which the login reports anew while its wait dialog runs.
    auto* model = qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
    const bool refreshed = !model || model->ModifyDevice(m_hDevice);
    if (!CAddDvrLoginThread::LoginBehindWait(m_hDevice, nullptr))
        ShowLoginFailure(parentWidget());
    else
        ForcePasswordChange();
    if (!refreshed) {
        reject();
        return;
    }
    Remember();
    accept();
}

void CAddDvrDialog::OnVydrSearch()
{
    // The button is not the only way here: the right is checked again.
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::DeviceManagement, this))
        return;
    const QList<UiVYDR_DEVICE_INFO> picked = QtVydr::PickOnlineDevices(QtVydr::DeviceFilter, this);
    if (picked.size() == 1) {
        const UiVYDR_DEVICE_INFO& device = picked.first();
        if (m_pUi->m_pCheckDNS->isChecked()) {
            m_pUi->m_pIpLEdit->clear();
            m_pUi->m_pDSLEdit->setText(QString::fromLatin1(device.szSerialNum));
            m_pUi->m_pDSLEdit->setCursorPosition(0);
        } else {
            m_pUi->m_pIpLEdit->setText(QString::fromLatin1(device.szIpAddr));
            m_pUi->m_pPortLEdit->setText(QString::number(device.iPort));
        }
        m_pUi->m_pNickNameLEdit->setFocus();
    } else if (picked.size() > 1) {
        SetBatchMode();
        SetBatchDevData(picked);
    }
}

void CAddDvrDialog::OnConfirmKey()
{
    if (m_bModifyMode)
        OnModifyDVR();
    else if (m_bBatchMode)
        OnBatchAddDVR();
    else
        OnAddDVR();
}

QPushButton* CAddDvrDialog::ConfirmButton() const
{
    return findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
}
