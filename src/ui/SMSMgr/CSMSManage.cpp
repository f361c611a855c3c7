/*
 * Runs the page that lists the stream-media servers. Table, search and sorting go through
 * CListPageTable, which stands between view rows and the rows of the shared SMSModel, so a view
 * row is mapped before it reaches the model. Selection changes lead to OnUpdate, which sets the
 * buttons, while each handler checks the right again. Add and modify run CAddSMSDlg, configuration
 * runs CSMSConfigDlg, and removal goes through SMSModel::RemoveSMS.
 */
#include "CSMSManage.h"

#include "ui_CSMSManage.h"

#include "CAddSMSDlg.h"
#include "CSMSConfigDlg.h"
#include "SMSModel.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/CSingleton.h"
#include "Public/Table/CListPageTable.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

using Zelvio::tagOperationLog;

namespace {

CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

void WriteServerLog(tagOperationLog::LogTypeEnum type, const QString& text)
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(type, text));
}

// Tells whether cameras are being played through the server at present, looked up by the key in
// its record. An empty handle counts as not relaying.
bool Relays(const SMSModel::HSMS& server)
{
    return !server.Empty()
        && Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsSMSWork(SMSModel::Record(server).LSH);
}

}  // namespace

CSMSManage::CSMSManage(QWidget* parent) : CBaseFrame(parent), m_pUi(std::make_unique<Ui::CSMSManageClass>())
{
    // The generated setupUi also connects the on_m_p..._clicked slots by object name, so renaming
    // a button or its slot breaks the link without a compile error.
    m_pUi->setupUi(this);
    CTableView* table = m_pUi->m_pTreeView;
    m_pTable = new CListPageTable(table, Servers(), SMSModel::kSortRole, this);
    m_pUi->m_pSearchEdit->setPlaceholderText(tr("Search..."));
    m_pUi->m_pSearchEdit->setValidator(new CRegExpValidator(32, m_pUi->m_pSearchEdit));
    connect(m_pUi->m_pSearchEdit, &CFilterLineEdit::SignalFilterChanged, this, &CSMSManage::OnSearchDev);
    // Qt gives a view a new selection model with each setModel, so this connection serves only the
    // model in place now; the table must be set up before it.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CSMSManage::OnSelectionChanged);
    connect(table, &QAbstractItemView::doubleClicked, this, &CSMSManage::OnDoubleClicked);
    connect(table->header(), &QHeaderView::sectionClicked, this, &CSMSManage::OnSortTable);
    // InitFrame switches three buttons off and OnUpdate then sets them by right and selection; in
    // the other order they would stay off.
    InitFrame();
    OnUpdate();
}

// Defined here because the header only declares Ui::CSMSManageClass, and unique_ptr needs the
// whole type to delete it.
CSMSManage::~CSMSManage() = default;

// The cast gives null when the model manager holds no SMSModel under this key, so the handlers
// test the result.
SMSModel* CSMSManage::Servers()
{
    return qobject_cast<SMSModel*>(CModelManager::Instance()->GetModel(CModelManager::SMS));
}

bool CSMSManage::MayManage()
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(
        Zelvio::tagPermissionData::StreamMediaServerManagement, 0xFFFFFFFFu);
}

QSortFilterProxyModel* CSMSManage::Proxy() const
{
    return m_pTable->Proxy();
}

void CSMSManage::InitFrame()
{
    m_pUi->m_pModifyBtn->setEnabled(false);
    m_pUi->m_pRemoveBtn->setEnabled(false);
    m_pUi->m_pConfigBtn->setEnabled(false);
    m_pTable->SetCurrentRow(0);
}

// With the right and three rows selected, only Add and Remove are enabled; with one row all four
// are, with none only Add. Without the right all four are off.
void CSMSManage::OnUpdate()
{
    const int selected = m_pTable->SelectedCount();
    const bool manage = MayManage();
    m_pUi->m_pAddBtn->setEnabled(manage);
    m_pUi->m_pRemoveBtn->setEnabled(manage && selected >= 1);
    m_pUi->m_pModifyBtn->setEnabled(manage && selected == 1);
    m_pUi->m_pConfigBtn->setEnabled(manage && selected == 1);
}

void CSMSManage::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    OnUpdate();
}

// A double click works even while the Modify button is disabled, so the right is checked in
// CurrentServer.
void CSMSManage::OnDoubleClicked(const QModelIndex&)
{
    on_m_pModifyBtn_clicked();
}

void CSMSManage::OnSearchDev(const QString& text)
{
    m_pTable->Filter(text);
}

void CSMSManage::OnSortTable(int column)
{
    m_pTable->SortBy(column);
}

void CSMSManage::on_m_pAddBtn_clicked()
{
    // The button is not the only way here.
    SMSModel* servers = Servers();
    if (!MayManage() || !servers)
        return;
    // Counts the rows of the model, not of the filtered view, so a search cannot hide servers from
    // the limit: with 16 listed, a 17th is refused.
    if (servers->rowCount() >= kMaxServers) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                tr("Stream Media Servers number already achieved maximum."), this, false);
        return;
    }
    CAddSMSDlg dialog(SMSModel::HSMS(), this);
    dialog.SetTitle(tr("Add Stream Media Server"));
    dialog.SetConfirmBtnText(tr("Add"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pTable->SelectNewestRow();
    WriteServerLog(tagOperationLog::AddStreamMediaServer, tr("Add Stream Media Server"));
}

// No right, no model and a row outside the list all give an empty handle, on which the callers
// return without a message.
SMSModel::HSMS CSMSManage::CurrentServer() const
{
    SMSModel* servers = Servers();
    // The handlers are not reached by their buttons alone.
    if (!MayManage() || !servers)
        return SMSModel::HSMS();
    return servers->GetSMS(m_pTable->CurrentSourceRow());
}

void CSMSManage::on_m_pModifyBtn_clicked()
{
    const SMSModel::HSMS server = CurrentServer();
    if (server.Empty())
        return;
    // A relaying server cannot be modified at all, whereas removal only asks a stronger question.
    if (Relays(server)) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                tr("There is some camera at preview by this stream media server."), this, false);
        return;
    }
    CAddSMSDlg dialog(server, this);
    dialog.SetTitle(tr("Connection Settings"));
    dialog.SetConfirmBtnText(tr("Modify"));
    if (dialog.exec() == QDialog::Accepted)
        WriteServerLog(tagOperationLog::ModifyStreamMediaServer, tr("Modify Stream Media Server"));
}

void CSMSManage::on_m_pRemoveBtn_clicked()
{
    SMSModel* servers = Servers();
    if (!MayManage() || !servers)
        return;
    const std::vector<int> rows = m_pTable->SelectedRows();
    if (rows.empty())
        return;
    const QString title = tr("Information");
    // Found out before the question, as it picks the wording, and kept for the closing notice,
    // since a removed server can no longer be looked up by its row. One relaying server is enough
    // to end the search.
    bool relaying = false;
    for (auto it = rows.crbegin(); it != rows.crend() && !relaying; ++it)
        relaying = Relays(servers->GetSMS(m_pTable->SourceRow(*it)));
    const QString question = relaying
        ? tr("There are some cameras at preview by Stream Media Server. Are you sure to delete?")
        : tr("Are you sure you want to delete selected Stream Media Server?");
    if (CWarningDlg::CheckMessageInfo(title, question, this) != QDialog::Accepted)
        return;
    // From the last row up, each mapped when it goes, so the rows still to
    // go keep their numbers whatever the sort.
    bool removed = false;
    // With view rows 1 and 3 selected, 3 goes first and 1 stays valid; going upwards, removing 1
    // would turn 3 into 2 and the wrong server would go next.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        // Each row succeeds or fails by itself: a failure is shown and the loop goes on, and one
        // log entry is written per server removed.
        if (servers->RemoveSMS(m_pTable->SourceRow(*it))) {
            removed = true;
            WriteServerLog(tagOperationLog::RemoveStreamMediaServer, tr("Remove Stream Media Server"));
        } else if (CBusinessInterfaceMgr* presenter = Presenter()) {
            presenter->ShowLastErrorInfo(Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance(), QString(), QString(), this);
        }
    }
    m_pTable->SetCurrentAfterRemoval(rows);
    if (relaying && removed) {
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInformationAtScreenRightBottom(
                tr("Delete successful. It will take effect after reconnecting."), this, false);
    }
}

// ConfigFinished is sent only after an accepted dialog, so a cancelled one leaves the listeners
// alone.
void CSMSManage::on_m_pConfigBtn_clicked()
{
    const SMSModel::HSMS server = CurrentServer();
    if (server.Empty())
        return;
    CSMSConfigDlg dialog(server, this);
    if (dialog.exec() == QDialog::Accepted)
        emit ConfigFinished();
}
