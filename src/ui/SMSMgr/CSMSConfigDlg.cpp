#include "CSMSConfigDlg.h"

#include "ui_CSMSConfigDlg.h"

#include "SMSModel.h"

#include "CBusinessInterfaceMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandleException.h"
#include "Public/CIntValidator.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/GroupComboModel.h"
#include "Public/Table/ItemType.h"

namespace {

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

CGroupModel* Groups()
{
    return qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
}

unsigned short PortOf(const QLineEdit* edit)
{
    const unsigned int value = edit->text().trimmed().toUInt();
    return value <= 65535 ? static_cast<unsigned short>(value) : 0;
}

}  // namespace

CSMSConfigDlg::CSMSConfigDlg(const Zelvio::CHandle<Zelvio::CSMS>& server, QWidget* parent)
    : CSettingsDialog(parent), m_hSMS(server)
{
    SetUpForm(m_pUi, 450, 430);
    SetTitle(tr("Stream Media Server Config"));
    for (QLineEdit* edit : { m_pUi->m_pListenLEdit, m_pUi->m_pPPortLEdit, m_pUi->m_pUPoolLEdit, m_pUi->m_pLPoolLEdit }) {
        edit->setMaxLength(5);
        edit->setValidator(new CIntValidator(0, 65535, edit));
    }
    m_pUi->m_pPPortLabel->hide();
    m_pUi->m_pPPortLEdit->hide();
    m_pUi->m_pPPortLEdit->setText(QString::number(kPrivatePort));

    Ports ports;
    bool read = false;
    try {
        read = m_hSMS->GetRemoteConfig(ports.lower, ports.upper, ports.listen);
    } catch (const Zelvio::CHandleException&) {
    }
    if (!read && !m_hSMS.Empty()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(m_hSMS, ServerName(), QString(), parent);
    }
    m_pUi->m_pListenLEdit->setText(QString::number(ports.listen));
    m_pUi->m_pUPoolLEdit->setText(QString::number(ports.upper));
    m_pUi->m_pLPoolLEdit->setText(QString::number(ports.lower));

    m_pGroupComboModel = new GroupComboModel(false);
    m_pGroupComboModel->setParent(this);
    m_pGroupComboModel->LoadGroupModel(Groups());
    m_pUi->m_pcombGroup->setModel(m_pGroupComboModel);
    connect(m_pUi->m_pcombGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &CSMSConfigDlg::GroupComboSelected);

    m_pUi->m_ptableCamera->SetHeaderLabels({ tr("All") });
    m_pUi->m_ptableCamera->SetHeaderCheckState(0, false);
    ShowChannel();
}

CSMSConfigDlg::~CSMSConfigDlg() = default;

QString CSMSConfigDlg::ServerName() const
{
    return qZelvio::ConvertToUnicode(SMSModel::Record(m_hSMS).Name, false);
}

unsigned int CSMSConfigDlg::ServerKey() const
{
    return SMSModel::Record(m_hSMS).LSH;
}

void CSMSConfigDlg::GroupComboSelected(int)
{
    // The ticks of the group left stay with its cameras.
    GetGroupChannel();
    ShowChannel();
}

void CSMSConfigDlg::ShowChannel()
{
    m_nGroupIndex = m_pUi->m_pcombGroup->currentIndex();
    CGroupModel* groups = Groups();
    AddCamerasToTable(groups, groups ? groups->index(m_nGroupIndex, 0) : QModelIndex());
}

void CSMSConfigDlg::AddCamerasToTable(QAbstractItemModel* model, const QModelIndex& group)
{
    CGroupModel* groups = qobject_cast<CGroupModel*>(model);
    if (!groups || !group.isValid())
        return;
    CTableView* table = m_pUi->m_ptableCamera;
    table->Clear();
    const unsigned int key = ServerKey();
    for (int i = 0; i < groups->rowCount(group); ++i) {
        const QModelIndex child = groups->index(i, 0, group);
        if (!child.isValid())
            break;
        if (child.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream)
            continue;
        const CGroupModel::HStream camera = groups->GetStream(m_nGroupIndex, i);
        bool relayed = false;
        try {
            relayed = !camera.Empty() && camera->GetStreamData().SMSLSH == key;
        } catch (const Zelvio::CHandleException&) {
        }
        const QPair<int, int> slot(m_nGroupIndex, i);
        if (!m_mapStored.contains(slot))
            m_mapStored.insert(slot, relayed);
        if (relayed && !m_mapChannel.contains(slot))
            m_mapChannel.insert(slot, true);
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, child.data().toString());
        table->SetCheckState(row, 0, m_mapChannel.value(slot, false));
        table->SetUserDefineData(row, 0, i);
    }
}

void CSMSConfigDlg::GetGroupChannel()
{
    CTableView* table = m_pUi->m_ptableCamera;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const QPair<int, int> slot(m_nGroupIndex, table->GetUserDefineData(row, 0).toInt());
        const bool checked = table->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
        if (checked)
            m_mapChannel[slot] = true;
        else if (m_mapChannel.value(slot, false))
            m_mapChannel[slot] = false;
    }
}

CSMSConfigDlg::Ports CSMSConfigDlg::TypedPorts() const
{
    return { PortOf(m_pUi->m_pListenLEdit), PortOf(m_pUi->m_pUPoolLEdit), PortOf(m_pUi->m_pLPoolLEdit) };
}

bool CSMSConfigDlg::IsChanged()
{
    Ports server;
    bool read = false;
    try {
        read = m_hSMS->GetRemoteConfig(server.lower, server.upper, server.listen);
    } catch (const Zelvio::CHandleException&) {
    }
    const Ports typed = TypedPorts();
    GetGroupChannel();
    bool camerasChanged = false;
    for (auto it = m_mapChannel.cbegin(); it != m_mapChannel.cend(); ++it)
        camerasChanged = camerasChanged || it.value() != m_mapStored.value(it.key(), false);
    return !read || typed.listen != server.listen || typed.upper != server.upper || typed.lower != server.lower
        || camerasChanged;
}

bool CSMSConfigDlg::CheckPorts()
{
    const Ports typed = TypedPorts();
    const unsigned int privatePort = PortOf(m_pUi->m_pPPortLEdit);
    CBusinessInterfaceMgr* presenter = Presenter();
    const auto refuse = [&](const QString& text, bool addEvent) {
        m_pUi->m_ptabWidget->setCurrentIndex(0);
        if (presenter && addEvent)
            presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
        else if (presenter)
            presenter->ShowInformationAtScreenRightBottom(text, this, false);
        return false;
    };
    if (typed.lower >= typed.upper)
        return refuse(tr("Save port pool parameters failed!"), true);
    if (typed.upper - typed.lower < kMinPoolInterval)
        return refuse(tr("PortPool interval can not be less than 200."), false);
    if (typed.listen < 554) {
        m_pUi->m_ptabWidget->setCurrentIndex(0);
        return Refuse(m_pUi->m_pListenLEdit, tr("Port No. ranges from 554 to 65535."));
    }
    if (typed.listen == privatePort)
        return refuse(tr("Listen port cannot be same as private port."), false);
    return true;
}

void CSMSConfigDlg::StoreCameras()
{
    CGroupModel* groups = Groups();
    if (!groups)
        return;
    for (auto it = m_mapChannel.cbegin(); it != m_mapChannel.cend(); ++it) {
        const CGroupModel::HStream camera = groups->GetStream(it.key().first, it.key().second);
        try {
            if (!camera.Empty())
                camera->SetSMS(it.value() ? m_hSMS : Zelvio::CHandle<Zelvio::CSMS>());
        } catch (const Zelvio::CHandleException&) {
        }
    }
}

void CSMSConfigDlg::accept()
{
    if (!IsChanged()) {
        CSettingsDialog::accept();
        return;
    }
    if (!CheckPorts())
        return;
    StoreCameras();
    const Ports typed = TypedPorts();
    bool sent = false;
    try {
        sent = m_hSMS->SetRemoteConfig(typed.listen, typed.lower, typed.upper, PortOf(m_pUi->m_pPPortLEdit));
    } catch (const Zelvio::CHandleException&) {
    }
    CBusinessInterfaceMgr* presenter = Presenter();
    if (sent) {
        CSettingsDialog::accept();
        if (presenter)
            presenter->ShowInformationAtScreenRightBottom(
                tr("Save successful. It will take effect after reconnecting."), nullptr, false);
        return;
    }
    QWidget* near = parentWidget();
    reject();
    if (presenter && !m_hSMS.Empty())
        presenter->ShowLastErrorInfo(m_hSMS, ServerName(), tr("Remote config failed!"), near);
}
