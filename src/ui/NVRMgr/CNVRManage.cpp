#include "CNVRManage.h"

#include "ui_CDeviceManage.h"

#include "CAddNvrDialog.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "NVRConfig/CNVRConfig.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CHandleException.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CListPageTable.h"
#include "Public/Table/NVRModel.h"
#include "vydr/QtVydr.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>

#include <cstring>

namespace {

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

QString AddressOf(const UiVYDR_DEVICE_INFO& device)
{
    return QString::fromLatin1(device.szIpAddr, int(strnlen(device.szIpAddr, sizeof device.szIpAddr)));
}

}  // namespace

CNVRManage::CNVRManage(QWidget* parent) : CBaseFrame(parent), m_pUi(std::make_unique<Ui::CDeviceManageClass>())
{
    m_pUi->setupUi(this);
    InitTable();
    connect(m_pUi->m_pAddBtn, &QPushButton::clicked, this, &CNVRManage::OnAddBtn);
    connect(m_pUi->m_pRemoveBtn, &QPushButton::clicked, this, &CNVRManage::OnRemoveBtn);
    connect(m_pUi->m_pModifyBtn, &QPushButton::clicked, this, &CNVRManage::OnModifyBtn);
    connect(m_pUi->m_pConfigBtn, &QPushButton::clicked, this, &CNVRManage::OnConfigBtn);
    CTableView* table = m_pUi->m_pTreeView;
    m_pTable = new CListPageTable(table, NVRs(), NVRModel::kSortRole, this);
    m_pUi->m_pSearchEdit->setPlaceholderText(tr("Search..."));
    m_pUi->m_pSearchEdit->setValidator(new CRegExpValidator(32, m_pUi->m_pSearchEdit));
    connect(m_pUi->m_pSearchEdit, &CFilterLineEdit::SignalFilterChanged, this, &CNVRManage::OnSearchDev);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CNVRManage::OnSelectionChanged);
    connect(table, &QAbstractItemView::doubleClicked, this, &CNVRManage::OnDoubleClicked);
    connect(table->header(), &QHeaderView::sectionClicked, this, &CNVRManage::OnSortTable);
    InitFrame();
    OnUpdate();
}

CNVRManage::~CNVRManage() = default;

NVRModel* CNVRManage::NVRs()
{
    return qobject_cast<NVRModel*>(CModelManager::Instance()->GetModel(CModelManager::NVR));
}

bool CNVRManage::MayManage()
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::NVRManagement, 0xFFFFFFFFu);
}

QSortFilterProxyModel* CNVRManage::Proxy() const
{
    return m_pTable->Proxy();
}

void CNVRManage::InitTable()
{
    m_pUi->m_pTreeView->setColumnWidth(0, 120);
}

void CNVRManage::InitFrame()
{
    m_pUi->m_pModifyBtn->setEnabled(false);
    m_pUi->m_pRemoveBtn->setEnabled(false);
    m_pUi->m_pConfigBtn->setEnabled(false);
    m_pTable->SetCurrentRow(0);
    connect(m_pUi->m_pVYDRBtn, &QPushButton::clicked, this, &CNVRManage::OnShowVYDR, Qt::UniqueConnection);
}

void CNVRManage::OnUpdate()
{
    const int selected = m_pTable->SelectedCount();
    const bool manage = MayManage();
    m_pUi->m_pAddBtn->setEnabled(manage);
    m_pUi->m_pVYDRBtn->setEnabled(manage);
    m_pUi->m_pRemoveBtn->setEnabled(manage && selected >= 1);
    m_pUi->m_pModifyBtn->setEnabled(manage && selected == 1);
    m_pUi->m_pConfigBtn->setEnabled(manage && selected == 1);
}

void CNVRManage::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    OnUpdate();
}

void CNVRManage::OnSearchDev(const QString& text)
{
    m_pTable->Filter(text);
}

void CNVRManage::OnSortTable(int iColumn)
{
    m_pTable->SortBy(iColumn);
}

bool CNVRManage::HasRoom()
{
    NVRModel* nvrs = NVRs();
    if (nvrs && nvrs->rowCount() < kMaxNVRs)
        return true;
    if (CBusinessInterfaceMgr* presenter = Presenter())
        presenter->ShowInformationAtScreenRightBottom(
            QCoreApplication::translate("QObject", "NVR number already achieved maximum."), this, false);
    return false;
}

void CNVRManage::OnAddBtn()
{
    // The button is not the only way here.
    if (!MayManage() || !HasRoom())
        return;
    CAddNvrDialog dialog(CAddNvrDialog::HNVR(), this);
    dialog.SetTitle(tr("Add NVR"));
    dialog.SetConfirmBtnText(tr("Add"));
    if (dialog.exec() == QDialog::Accepted)
        m_pTable->SelectNewestRow();
}

void CNVRManage::OnShowVYDR()
{
    if (!MayManage())
        return;
    const QList<UiVYDR_DEVICE_INFO> picked = QtVydr::PickOnlineDevices(QtVydr::NvrFilter, this);
    if (picked.isEmpty() || (picked.size() == 1 && !HasRoom()))
        return;
    CAddNvrDialog dialog(CAddNvrDialog::HNVR(), this);
    dialog.SetTitle(tr("Add NVR"));
    dialog.SetConfirmBtnText(tr("Add"));
    if (picked.size() == 1) {
        dialog.ShowIPAndPort(AddressOf(picked.first()), QString::number(picked.first().iPort));
    } else {
        // The batch keeps to the limit itself.
        dialog.SetBatchMode();
        dialog.SetBatchDevData(picked);
    }
    if (dialog.exec() == QDialog::Accepted)
        m_pTable->SelectNewestRow();
}

void CNVRManage::OnDoubleClicked(const QModelIndex&)
{
    OnModifyBtn();
}

CAddNvrDialog::HNVR CNVRManage::CurrentNVR() const
{
    NVRModel* nvrs = NVRs();
    // The handlers are not reached by their buttons alone.
    if (!MayManage() || !nvrs)
        return CAddNvrDialog::HNVR();
    return nvrs->GetNVR(m_pTable->CurrentSourceRow());
}

void CNVRManage::OnModifyBtn()
{
    const CAddNvrDialog::HNVR nvr = CurrentNVR();
    if (nvr.Empty())
        return;
    CAddNvrDialog dialog(nvr, this);
    dialog.SetTitle(tr("Connection Settings"));
    dialog.SetConfirmBtnText(tr("Modify"));
    dialog.exec();
}

void CNVRManage::OnRemoveBtn()
{
    NVRModel* nvrs = NVRs();
    if (!MayManage() || !nvrs)
        return;
    const std::vector<int> rows = m_pTable->SelectedRows();
    if (rows.empty())
        return;
    if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure you want to delete selected NVR?"), this)
        != QDialog::Accepted)
        return;
    // From the last row up, each mapped when it goes, so the rows still to
    // go keep their numbers whatever the sort.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        nvrs->RemoveNVR(m_pTable->SourceRow(*it));
    m_pTable->SetCurrentAfterRemoval(rows);
}

void CNVRManage::OnConfigBtn()
{
    const CAddNvrDialog::HNVR nvr = CurrentNVR();
    if (nvr.Empty())
        return;
    QString name;
    int userId = -1;
    try {
        if (nvr->GetUserID() < 0)
            nvr->Login();
        userId = nvr->GetUserID();
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        name = qZelvio::ConvertToUnicode(object->m_struNVR.Name, false);
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    if (userId < 0) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(nvr, name, tr("Login failed!"), this);
        return;
    }
    // The window opens on this login, and only once it read the NVR.
    CNVRConfig config(this);
    config.SetTitle(tr("NVR Parameters"));
    config.SetUserID(userId);
    if (!config.ShowDeviceInfo()) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(nvr, name, tr("Login failed!"), this);
        return;
    }
    config.exec();
}
