#include "CAddNvrDialog.h"

#include "ui_CAddDvrDialog.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/CTemporaryMgr.h"
#include "DeviceManage/CAddDeviceThread.h"
#include "DeviceManage/CAddDvrDialog.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CHandleException.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/NVRModel.h"
#include "vydr/QtVydr.h"

#include <QCoreApplication>
#include <QPushButton>

#include <cstring>
#include <initializer_list>

using Zelvio::CNVR;

namespace {

const QString kUserKey = QStringLiteral("NVR/UserName");
const QString kPasswordKey = QStringLiteral("NVR/Password");

Zelvio::CNVRMgr* Manager()
{
    return Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance();
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

NVRModel* NVRs()
{
    return qobject_cast<NVRModel*>(CModelManager::Instance()->GetModel(CModelManager::NVR));
}

std::string ToRecord(const QString& text)
{
    return qZelvio::ConvertFromUnicodeQString(text, false);
}

std::string ToPassword(const QString& text)
{
    return text.toLatin1().toStdString();
}

QString FromRecord(const char* text)
{
    return qZelvio::ConvertToUnicode(text, false);
}

QString AddressOf(const UiVYDR_DEVICE_INFO& device)
{
    return QString::fromLatin1(device.szIpAddr, int(strnlen(device.szIpAddr, sizeof device.szIpAddr)));
}

QString SerialOf(const UiVYDR_DEVICE_INFO& device)
{
    return QString::fromLatin1(device.szSerialNum, int(strnlen(device.szSerialNum, sizeof device.szSerialNum)));
}

const QChar kQuote = QLatin1Char('\'');

}  // namespace

CAddNvrDialog::CAddNvrDialog(const HNVR& nvr, QWidget* parent) : CSettingsDialog(parent), m_hNVR(nvr)
{
    SetUpForm(m_pUi, 355, 355);
    SetShowLeftBtn(true);
    m_pUi->m_pImportCheck->hide();

    CAddDvrDialog::LimitConnectionFields(*m_pUi);
    // The device dialog's own choices.
    for (QWidget* widget : std::initializer_list<QWidget*> { m_pUi->m_pProTypeLabel, m_pUi->m_pRadioBtnKWDDNS,
             m_pUi->m_pRadioBtnIPServer, m_pUi->m_pLoginTypeLabel, m_pUi->m_pRadioBtnIP, m_pUi->m_pRadioBtnID })
        widget->hide();

    CTemporaryMgr* store = Zelvio::CSingleton<CTemporaryMgr>::Instance();
    m_pUi->m_pUserNameLEdit->setText(store->GetValue(kUserKey).toString());
    m_pUi->m_pPasswordLEdit->setText(store->GetValue(kPasswordKey).toString());

    if (m_hNVR.Empty()) {
        m_pUi->m_pDevSerialLabel->hide();
        m_pUi->m_pDevSerialLEdit->hide();
        DomainStateChanged(0);
        m_pUi->m_pCheckDNS->setChecked(false);
        TakeOverConfirm(&CAddNvrDialog::OnAddNVR);
    } else {
        const Zelvio::tagNVRData data = Data();
        const bool privateDomain = data.LoginType == Zelvio::LoginType::PRIVATE_DOMAIN;
        DomainStateChanged(privateDomain ? Qt::Checked : Qt::Unchecked);
        m_pUi->m_pCheckDNS->setChecked(privateDomain);
        m_pUi->m_pIpLEdit->setText(FromRecord(privateDomain ? data.IPServerAddr : data.Address));
        m_pUi->m_pDSLEdit->setText(FromRecord(data.IDForLoginIPServer));
        m_pUi->m_pDSLEdit->setCursorPosition(0);
        m_pUi->m_pNickNameLEdit->setText(FromRecord(data.Name));
        m_pUi->m_pPortLEdit->setText(QString::number(data.Port));
        m_pUi->m_pUserNameLEdit->setText(FromRecord(data.UserName));
        m_pUi->m_pPasswordLEdit->setText(QString::fromLatin1(data.UserPwd));
        m_pUi->m_pDevSerialLEdit->setText(FromRecord(data.Identifier));
        m_pUi->m_pDevSerialLEdit->setCursorPosition(0);
        TakeOverConfirm(&CAddNvrDialog::OnModifyNVR);
    }
    SetCheckTable(SingleChecks());
    connect(m_pUi->m_pCheckDNS, &QCheckBox::stateChanged, this, &CAddNvrDialog::DomainStateChanged);
    connect(this, &CBaseDialog::SignalLeftBtnClicked, this, &CAddNvrDialog::VydrSearch);
    m_pUi->m_pNickNameLEdit->setFocus();
}

CAddNvrDialog::~CAddNvrDialog() = default;

Zelvio::tagNVRData CAddNvrDialog::Data() const
{
    Zelvio::tagNVRData data;
    try {
        auto nvr = m_hNVR.CurrentLink();
        ZORP_Guard guard(nvr->m_mutex);
        data = nvr->m_struNVR;
    } catch (const Zelvio::CHandleException&) {
    }
    return data;
}

void CAddNvrDialog::DomainStateChanged(int state)
{
    // The row follows the box however it changed, not only by a click.
    const bool privateDomain = state == Qt::Checked;
    m_pUi->labelIP_DNS->setText(privateDomain ? tr("DNS Address:") : tr("Address:"));
    m_pUi->m_pLabelDevName->setVisible(privateDomain);
    m_pUi->m_pDSLEdit->setVisible(privateDomain);
    m_pUi->m_pIpLEdit->clear();
    m_pUi->m_pPortLEdit->setText(QStringLiteral("8000"));
}

void CAddNvrDialog::ShowIPAndPort(const QString& ip, const QString& port)
{
    m_pUi->m_pIpLEdit->setText(ip);
    m_pUi->m_pPortLEdit->setText(port);
}

void CAddNvrDialog::SetBatchDevData(const QList<UiVYDR_DEVICE_INFO>& devices)
{
    m_listBatchDev = devices;
}

void CAddNvrDialog::SetBatchMode()
{
    if (m_bBatchAddMode)
        return;
    // Only the account stays.
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->label_2, m_pUi->m_pNickNameLEdit,
             m_pUi->labelIP_DNS, m_pUi->m_pIpLEdit, m_pUi->labelPort, m_pUi->m_pPortLEdit, m_pUi->m_pLabelDevName,
             m_pUi->m_pDSLEdit, m_pUi->m_pCheckDNS })
        field->hide();
    SetShowLeftBtn(false);
    m_pUi->m_pUserNameLEdit->setFocus();
    setFixedSize(320, 200);
    m_bBatchAddMode = true;
    disconnect(this, &CBaseDialog::ClickedOKBtnSig, this, &CAddNvrDialog::OnAddNVR);
    SetCheckTable(CredentialChecks());
    TakeOverConfirm(&CAddNvrDialog::OnBatchAddNVR);
}

CAddNvrDialog::Input CAddNvrDialog::ReadInput() const
{
    Input input;
    input.name = m_pUi->m_pNickNameLEdit->text().trimmed();
    input.address = m_pUi->m_pIpLEdit->text().trimmed();
    const unsigned int port = m_pUi->m_pPortLEdit->text().trimmed().toUInt();
    input.port = port <= 65535 ? static_cast<unsigned short>(port) : 0;
    input.user = m_pUi->m_pUserNameLEdit->text().trimmed();
    input.password = m_pUi->m_pPasswordLEdit->text();
    input.identification = m_pUi->m_pDSLEdit->text().trimmed();
    input.privateDomain = m_pUi->m_pCheckDNS->isChecked();
    return input;
}

SettingsCheckTable CAddNvrDialog::CredentialChecks()
{
    return {
        { [this] { return !ReadInput().user.isEmpty(); }, tr("User name cannot be empty."), m_pUi->m_pUserNameLEdit },
        { [this] { return !ReadInput().user.contains(kQuote); },
            tr("User name cannot contain the following symbol (')."), m_pUi->m_pUserNameLEdit },
        { [this] { return !ReadInput().password.contains(kQuote); },
            tr("Password cannot contain the following symbol (')."), m_pUi->m_pPasswordLEdit },
    };
}

SettingsCheckTable CAddNvrDialog::SingleChecks()
{
    QWidget* name = m_pUi->m_pNickNameLEdit;
    QWidget* address = m_pUi->m_pIpLEdit;
    // In modify mode the NVR's own name and address are its own.
    const auto other = [this](const HNVR& found) { return !found.Empty() && !(found == m_hNVR); };
    SettingsCheckTable checks = {
        { [this] { return !ReadInput().name.isEmpty(); }, tr("Nick name cannot be empty."), name },
        { [this, other] { return !other(Manager()->FindNVR(ToRecord(ReadInput().name))); },
            tr("This nick name already exist."), name },
        { [this] { return !ReadInput().address.isEmpty(); }, tr("Address cannot be empty."), address },
        { [this] { return !ReadInput().address.contains(kQuote); },
            tr("Address cannot contain the following symbol (')."), address },
        // Stored as a domain name, the NVR would stay off line with no word why.
        { [this] {
             const Input input = ReadInput();
             return input.privateDomain || !qZelvio::IsMistypedIp4(input.address);
         },
            tr("IP address is not correct."), address },
        { [this] {
             const Input input = ReadInput();
             return !input.privateDomain || !input.identification.isEmpty();
         },
            tr("Device identification cannot be empty."), m_pUi->m_pDSLEdit },
        { [this, other] {
             const Input input = ReadInput();
             return input.privateDomain || !other(Manager()->FindNVR(ToRecord(input.address), input.port));
         },
            tr("This NVR already exist."), address },
    };
    for (SettingsCheck& check : CredentialChecks())
        checks.push_back(std::move(check));
    checks.push_back({ [this] { return ReadInput().port >= kLowestPort; }, tr("Port No. ranges from 2000 to 65535."),
        m_pUi->m_pPortLEdit });
    return checks;
}

CAddNvrDialog::HNVR CAddNvrDialog::Create(const Input& input) const
{
    const std::string name = ToRecord(input.name);
    const std::string user = ToRecord(input.user);
    const std::string password = ToPassword(input.password);
    if (input.privateDomain)
        return Manager()->CreateNVRByPrivateDomain(
            name, input.port, user, password, ToRecord(input.address), ToRecord(input.identification));
    if (qZelvio::ParseIp4(input.address))
        return Manager()->CreateNVRByIP(name, ToRecord(input.address), input.port, user, password);
    return Manager()->CreateNVRByCommonDomain(name, ToRecord(input.address), input.port, user, password);
}

bool CAddNvrDialog::Modify(const Input& input)
{
    const std::string name = ToRecord(input.name);
    const std::string user = ToRecord(input.user);
    const std::string password = ToPassword(input.password);
    try {
        // Address changes are refused while it is logged in.
        m_hNVR->Logout();
        if (input.privateDomain)
            return m_hNVR->ModifyInPrivateDomainMode(
                name, input.port, user, password, ToRecord(input.address), ToRecord(input.identification));
        if (qZelvio::ParseIp4(input.address))
            return m_hNVR->ModifyInIPMode(name, ToRecord(input.address), input.port, user, password);
        return m_hNVR->ModifyInCommonDomainMode(name, ToRecord(input.address), input.port, user, password);
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

void CAddNvrDialog::LoginAndReport()
{
    try {
        if (m_hNVR->Login())
            return;
        const uint32_t code = uint32_t(m_hNVR->GetLastErrorCode());
        if (code != CNVR::ERROR_NOT_NVR && code != CNVR::ERROR_NVR_EXISTS)
            return;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowLastErrorInfo(m_hNVR, FromRecord(Data().Name), QString(), parentWidget());
}

void CAddNvrDialog::Remember(const Input& input)
{
    CTemporaryMgr* store = Zelvio::CSingleton<CTemporaryMgr>::Instance();
    store->SetValue(kUserKey, input.user);
    // Kept only in protected form by the store.
    store->SetValue(kPasswordKey, input.password);
}

void CAddNvrDialog::OnAddNVR()
{
    if (!CheckFields())
        return;
    const Input input = ReadInput();
    m_hNVR = Create(input);
    if (m_hNVR.Empty()) {
        reject();
        return;
    }
    LoginAndReport();
    if (NVRModel* nvrs = NVRs())
        nvrs->AddNVR(m_hNVR);
    Zelvio::CSingleton<Zelvio::CAlarmMgr>::Instance()->OnGuard(m_hNVR);
    Remember(input);
    // As the batch add writes it for each NVR it adds.
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::AddNVR,
                                                       QCoreApplication::translate("QObject", "Add NVR")));
    accept();
}

void CAddNvrDialog::OnModifyNVR()
{
    if (!CheckFields())
        return;
    const Input input = ReadInput();
    if (!Modify(input)) {
        reject();
        return;
    }
    LoginAndReport();
    NVRModel* nvrs = NVRs();
    if (!nvrs || !nvrs->ModifyNVR(m_hNVR)) {
        reject();
        return;
    }
    Remember(input);
    accept();
}

void CAddNvrDialog::VydrSearch()
{
    const QList<UiVYDR_DEVICE_INFO> picked = QtVydr::PickOnlineDevices(QtVydr::NvrFilter, this);
    if (picked.isEmpty())
        return;
    if (picked.size() >= 2) {
        // A changed NVR is one device.
        if (!m_hNVR.Empty() && !m_bBatchAddMode) {
            Refuse(m_pUi->m_pNickNameLEdit, tr("Choose one device."));
            return;
        }
        SetBatchMode();
        m_listBatchDev = picked;
        return;
    }
    const UiVYDR_DEVICE_INFO& device = picked.first();
    if (m_pUi->m_pCheckDNS->isChecked()) {
        m_pUi->m_pIpLEdit->clear();
        m_pUi->m_pPortLEdit->setText(QStringLiteral("8000"));
        m_pUi->m_pDSLEdit->setText(SerialOf(device));
        m_pUi->m_pDSLEdit->setCursorPosition(0);
    } else {
        ShowIPAndPort(AddressOf(device), QString::number(device.iPort));
    }
    m_pUi->m_pNickNameLEdit->setFocus();
}

void CAddNvrDialog::OnBatchAddNVR()
{
    if (!CheckFields())
        return;
    const Input input = ReadInput();
    accept();
    CAddDeviceThread thread(m_listBatchDev, input.user, input.password, CAddDeviceThread::KindNVR, false);
    connect(&thread, &CAddDeviceThread::SignalAddEnd, this, &CAddNvrDialog::OnAddEnd);
    thread.RunBehindWait(this, tr("Adding..."));
}

void CAddNvrDialog::OnAddEnd(const QList<uint>&, const QStringList& addFailedList, bool bMax)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    if (!presenter)
        return;
    const QString report = CAddDeviceThread::FailureReport(addFailedList, bMax);
    if (report.isEmpty())
        presenter->ShowInformationAtScreenRightBottom(tr("Add succeed!"), parentWidget(), false);
    else
        presenter->ShowInfoAtRightBottomANDAddEvent(report, parentWidget(), false);
}
