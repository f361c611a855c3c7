#include "CAddSMSDlg.h"

#include "ui_CAddSMSDlg.h"

#include "SMSModel.h"

#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CHandleException.h"
#include "Public/CIntValidator.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

namespace {

constexpr unsigned int kLowestPort = 554;

Zelvio::CSMSMgr* Manager()
{
    return Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance();
}

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

SMSModel* Servers()
{
    return qobject_cast<SMSModel*>(CModelManager::Instance()->GetModel(CModelManager::SMS));
}

std::string ToRecord(const QString& text)
{
    return qZelvio::ConvertFromUnicodeQString(text, false);
}

QString FromRecord(const char* text)
{
    return qZelvio::ConvertToUnicode(text, false);
}

}  // namespace

CAddSMSDlg::CAddSMSDlg(const Zelvio::CHandle<Zelvio::CSMS>& server, QWidget* parent)
    : CSettingsDialog(parent), m_hSMS(server)
{
    SetUpForm(m_pUi, 325, 220);
    m_pUi->m_pNickLEdit->setFocus();
    m_pUi->m_pNickLEdit->setValidator(new CRegExpValidator(32, m_pUi->m_pNickLEdit));
    m_pUi->m_pIpLEdit->setValidator(new CRegExpValidator(15, m_pUi->m_pIpLEdit));
    m_pUi->m_pPortLEdit->setMaxLength(5);
    m_pUi->m_pPortLEdit->setValidator(new CIntValidator(0, 65535, m_pUi->m_pPortLEdit));
    m_pUi->m_pPortLEdit->setToolTip(tr("Port No. ranges from 554 to 65535."));
    if (m_hSMS.Empty()) {
        SetCheckTable(AddChecks());
        TakeOverConfirm(&CAddSMSDlg::OnAddSMS);
        return;
    }
    m_current = SMSModel::Record(m_hSMS);
    m_pUi->m_pNickLEdit->setText(FromRecord(m_current.Name));
    m_pUi->m_pIpLEdit->setText(FromRecord(m_current.Address));
    m_pUi->m_pPortLEdit->setText(QString::number(m_current.Port));
    SetCheckTable(ModifyChecks());
    TakeOverConfirm(&CAddSMSDlg::OnModifySMS);
}

CAddSMSDlg::~CAddSMSDlg() = default;

CAddSMSDlg::Input CAddSMSDlg::ReadInput() const
{
    Input input;
    input.name = m_pUi->m_pNickLEdit->text().trimmed();
    input.address = m_pUi->m_pIpLEdit->text().trimmed();
    input.port = m_pUi->m_pPortLEdit->text().trimmed().toUInt();
    return input;
}

SettingsCheckTable CAddSMSDlg::AddChecks()
{
    QWidget* name = m_pUi->m_pNickLEdit;
    QWidget* ip = m_pUi->m_pIpLEdit;
    return {
        { [this] { return !ReadInput().name.isEmpty(); }, tr("Nick name cannot be empty."), name },
        { [this] { return Manager()->FindSMSByName(ToRecord(ReadInput().name)).Empty(); },
            tr("This nick name already exist."), name },
        { [this] { return !ReadInput().address.isEmpty(); }, tr("IP cannot be empty."), ip },
        { [this] { return qZelvio::ParseIp4(ReadInput().address); }, tr("IP Address is not correct."), ip },
        { [this] { return Manager()->FindSMSByIp(ToRecord(ReadInput().address)).Empty(); },
            tr("This IP already exist."), ip },
        { [this] { return ReadInput().port >= kLowestPort; }, tr("Port No. ranges from 554 to 65535."),
            m_pUi->m_pPortLEdit },
    };
}

SettingsCheckTable CAddSMSDlg::ModifyChecks()
{
    QWidget* name = m_pUi->m_pNickLEdit;
    QWidget* ip = m_pUi->m_pIpLEdit;
    // Unchanged texts are not looked up: the server itself holds them.
    const auto nameChanged = [this] { return ToRecord(ReadInput().name) != m_current.Name; };
    const auto addressChanged = [this] { return ToRecord(ReadInput().address) != m_current.Address; };
    return {
        { [this] { return !ReadInput().name.isEmpty(); }, tr("Name cannot be empty."), name },
        { [this, nameChanged] {
             return !nameChanged() || Manager()->FindSMSByName(ToRecord(ReadInput().name)).Empty();
         },
            tr("This name already exist."), name },
        { [this] { return !ReadInput().address.isEmpty(); }, tr("IP cannot be empty."), ip },
        { [this, addressChanged] { return !addressChanged() || qZelvio::ParseIp4(ReadInput().address); },
            tr("IP Address is not correct."), ip },
        { [this, addressChanged] {
             return !addressChanged() || Manager()->FindSMSByIp(ToRecord(ReadInput().address)).Empty();
         },
            tr("This IP already exist."), ip },
        { [this] { return ReadInput().port >= kLowestPort; }, tr("Port No. ranges from 554 to 65535."),
            m_pUi->m_pPortLEdit },
    };
}

void CAddSMSDlg::OnAddSMS()
{
    if (!CheckFields())
        return;
    const Input input = ReadInput();
    const Zelvio::CHandle<Zelvio::CSMS> server
        = Manager()->CreateSMS(ToRecord(input.name), ToRecord(input.address), static_cast<unsigned short>(input.port));
    if (server.Empty()) {
        QWidget* near = parentWidget();
        reject();
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(Manager(), QString(), QString(), near);
        return;
    }
    m_hSMS = server;
    if (SMSModel* servers = Servers())
        servers->AddSMS(server);
    accept();
}

void CAddSMSDlg::ShowModifyFailure(QWidget* near)
{
    if (m_hSMS.Empty())
        return;
    const QString name = FromRecord(SMSModel::Record(m_hSMS).Name);
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowLastErrorInfo(m_hSMS, name, tr("Modify stream media server failed!"), near);
}

void CAddSMSDlg::OnModifySMS()
{
    if (!CheckFields())
        return;
    const Input input = ReadInput();
    bool stored = false;
    try {
        stored = m_hSMS->SetName(ToRecord(input.name))
            && m_hSMS->SetAddrAndPort(ToRecord(input.address), static_cast<unsigned short>(input.port));
    } catch (const Zelvio::CHandleException&) {
        reject();
        return;
    }
    SMSModel* servers = Servers();
    // The row follows whatever was stored, a name kept while the address
    // was refused included.
    const bool listed = servers && servers->ModifySMS(m_hSMS);
    QWidget* near = parentWidget();
    if (stored && listed) {
        accept();
        return;
    }
    reject();
    ShowModifyFailure(near);
}
