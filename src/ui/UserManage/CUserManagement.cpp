/*
 * Shows the shared user list and starts the dialogs and calls that change it. InitFrame hides rows
 * by the level of the logged-in user and picks a current row, and OnSelectionChanged then derives
 * the state of the buttons from the selection. The button handlers identify an account by the name
 * in its row, look it up in the user manager and, after a change, call OnUpdate to reload the
 * list. The form may be made later than the page, so code that can run earlier first ensures or
 * tests that it exists.
 */
#include "CUserManagement.h"

#include "ui_CUserManagement.h"

#include "CUserConfig.h"

#include "BusinessRelated/UserLevelText.h"
#include "BusinessRelated/UserPrivilege.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/UserModel.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QItemSelectionModel>

#include <algorithm>

using Zelvio::CUser;
using Zelvio::CUserMgr;
using Zelvio::tagUserData;

namespace {

// These positions must agree with the column order of UserModel, because names and levels are read
// from the cells by number.
constexpr int kNameColumn = 1;
constexpr int kLevelColumn = 2;
// The super user and fifty others.
constexpr size_t kMaxUsers = 51;

bool CurrentUser(tagUserData& user)
{
    return CUserMgr::Instance()->GetCurrentUserData(user);
}

// An empty result means that nobody is logged in; on_pRemoveBtn_clicked relies on that.
QString CurrentName()
{
    tagUserData user;
    return CurrentUser(user) ? qZelvio::ConvertToUnicode(user.Name, false) : QString();
}

// Names compare as the user manager compares them: the first 64 characters.
bool SameName(const QString& a, const QString& b)
{
    // Two names that first differ at character 65 therefore count as the same; shorter names are
    // compared whole.
    return a.left(64) == b.left(64);
}

// Callers pass a literal marked with QT_TR_NOOP. The translation happens here, under the class's
// context, because a free function has no tr of its own.
void WriteUserLog(Zelvio::tagOperationLog::LogTypeEnum type, const char* text)
{
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(type, QCoreApplication::translate("CUserManagement", text)));
}

}  // namespace

// Lets the other constructor set up the members and then asks for the form at once, because
// MakeForm needs both m_pUi and m_pModel.
CUserManagement::CUserManagement(QWidget* parent) : CUserManagement(parent, FormLater())
{
    EnsureForm();
}

// Touches no widget of the form. The model may be null here, and later code tests for that.
CUserManagement::CUserManagement(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_pUi(std::make_unique<Ui::CUserManagementClass>())
{
    setObjectName(QStringLiteral("CUserManagementClass"));
    m_pModel = CModelManager::Exists()
        ? qobject_cast<UserModel*>(CModelManager::Instance()->GetModel(CModelManager::User))
        : nullptr;
}

void CUserManagement::MakeForm()
{
    m_pUi->setupUi(this);
    if (m_pModel) {
        m_pUi->m_pUserTreeView->setModel(m_pModel);
        // The shared list is filled anew at an unlock or a login without this
        // page's update: the rows it may not act on are hidden again.
        connect(m_pModel, &QAbstractItemModel::rowsInserted, this, &CUserManagement::InitFrame);
    }
    m_pUi->m_pUserTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pUi->m_pUserTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Connected after setModel, since that call replaces the view's selection model and a
    // connection to the earlier one would go silent.
    connect(m_pUi->m_pUserTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CUserManagement::OnSelectionChanged);
    connect(m_pUi->m_pUserTreeView, &QAbstractItemView::doubleClicked, this, &CUserManagement::OnDoubleClicked);
    InitFrame();
}

CUserManagement::~CUserManagement() = default;

void CUserManagement::OnUpdate()
{
    // The shared list follows the user logged in whether or not the form
    // is made; a form made later hides its rows then.
    if (m_pModel)
        m_pModel->Reload();
    // Runs after the reload because InitFrame decides what to hide from the level and name texts
    // in the rows.
    if (IsFormMade())
        InitFrame();
}

// A row outside the list, such as -1 for none, clears the selection and the current index.
void CUserManagement::SetCurrentRow(int row)
{
    if (!m_pModel || row < 0 || row >= m_pModel->rowCount())
        m_pUi->m_pUserTreeView->selectionModel()->clear();
    else
        m_pUi->m_pUserTreeView->selectionModel()->setCurrentIndex(
            m_pModel->index(row, kNameColumn), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A selection that stays as it was sends no change, yet the buttons
    // were just reset or belong to the user logged in before.
    OnSelectionChanged(QItemSelection(), QItemSelection());
}

// Keeps the current row while it is visible, otherwise takes the first visible one.
void CUserManagement::MakeFirstShownCurrent()
{
    const QModelIndex current = m_pUi->m_pUserTreeView->currentIndex();
    // A current row that focus gave without selecting it is selected too.
    if (current.isValid() && !m_pUi->m_pUserTreeView->isRowHidden(current.row(), QModelIndex())) {
        // A selected current row needs only fresh buttons. Going through SetCurrentRow would
        // reduce a selection of several rows to this one.
        if (m_pUi->m_pUserTreeView->selectionModel()->isRowSelected(current.row(), QModelIndex()))
            OnSelectionChanged(QItemSelection(), QItemSelection());
        else
            SetCurrentRow(current.row());
        return;
    }
    for (int row = 0; m_pModel && row < m_pModel->rowCount(); ++row) {
        if (!m_pUi->m_pUserTreeView->isRowHidden(row, QModelIndex())) {
            SetCurrentRow(row);
            return;
        }
    }
    // Without a visible row the selection is cleared, which also disables Modify and Remove.
    SetCurrentRow(-1);
}

void CUserManagement::InitFrame()
{
    EnsureForm();
    // This is only a starting state. Where a user is logged in, the calls at the end lead to
    // OnSelectionChanged, which sets all three buttons again.
    m_pUi->pAddBtn->setEnabled(true);
    m_pUi->pModifyBtn->setEnabled(false);
    m_pUi->pRemoveBtn->setEnabled(false);
    tagUserData current;
    if (!m_pModel || !CurrentUser(current)) {
        m_pUi->pAddBtn->setEnabled(false);
        return;
    }
    const QString self = qZelvio::ConvertToUnicode(current.Name, false);
    const QString superText = UserLevelToString(tagUserData::SuperAdmin);
    const QString adminText = UserLevelToString(tagUserData::Admin);
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QString level = m_pModel->index(row, kLevelColumn).data().toString();
        const QString name = m_pModel->index(row, kNameColumn).data().toString();
        // Levels are compared as displayed texts. For an Admin named A and the rows super user,
        // Admin A, Admin B and an Operator, the super user and Admin B are hidden. For an Operator
        // nothing is hidden here.
        bool hidden = false;
        // Only the rows that the user manager lets this user act on.
        if (current.Type == tagUserData::Admin)
            hidden = level.isEmpty() || level == superText || (level == adminText && !SameName(name, self));
        else if (current.Type == tagUserData::SuperAdmin)
            hidden = level.isEmpty();
        // Called with false as well, so that a row hidden for the previous user shows up again for
        // the next one.
        m_pUi->m_pUserTreeView->setRowHidden(row, QModelIndex(), hidden);
    }
    if (current.Type == tagUserData::Operator)
        SetCurrentRow(0);
    else
        MakeFirstShownCurrent();
}

// Works out all three buttons from the present selection. The arguments are ignored, which is why
// other methods can call it with empty selections.
void CUserManagement::OnSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    tagUserData current;
    const bool loggedIn = CurrentUser(current);
    const QModelIndexList rows = m_pUi->m_pUserTreeView->selectionModel()->selectedRows(kNameColumn);
    const bool manager = loggedIn && current.Type != tagUserData::Operator;
    m_pUi->pAddBtn->setEnabled(manager && CUserMgr::Instance()->MayCurUserRegister(tagUserData::Operator));
    m_pUi->pRemoveBtn->setEnabled(manager && !rows.isEmpty());
    m_pUi->pModifyBtn->setEnabled(rows.size() == 1);
    // The limit overrides the right to add: with 50 accounts Add keeps its state, with 51 it is
    // disabled.
    std::vector<CUser*> all;
    CUserMgr::Instance()->GetAllUsers(all);
    if (all.size() >= kMaxUsers)
        m_pUi->pAddBtn->setEnabled(false);
    const QString self = CurrentName();
    // One's own row anywhere in the selection disables Remove for the whole selection.
    for (const QModelIndex& index : rows) {
        if (SameName(index.data().toString(), self))
            m_pUi->pRemoveBtn->setEnabled(false);
    }
}

// Qt connects this slot through its name when setupUi runs, and so it does with the other two
// button slots. Renaming the slot or the button breaks the link without a compile error.
void CUserManagement::on_pAddBtn_clicked()
{
    CUserConfig dialog(this, nullptr);
    dialog.SetTitle(tr("Add User"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    WriteUserLog(Zelvio::tagOperationLog::AddUser, QT_TR_NOOP("Add User"));
    OnUpdate();
    // The new account is expected in the last row, so the list must be reloaded before the row is
    // chosen.
    if (m_pModel)
        SetCurrentRow(m_pModel->rowCount() - 1);
}

void CUserManagement::on_pModifyBtn_clicked()
{
    // Works on the current row, not on the selection, so that a double click and the button share
    // the same path.
    const QModelIndex current = m_pUi->m_pUserTreeView->currentIndex();
    if (!m_pModel || !current.isValid())
        return;
    const QString name = m_pModel->index(current.row(), kNameColumn).data().toString();
    CUser* user = CUserMgr::Instance()->FindUserByName(qZelvio::ConvertFromUnicodeQString(name, false));
    if (!user)
        return;
    // Only the users the rule lets this one touch open the dialog.
    if (!SameName(name, CurrentName()) && !CUserMgr::Instance()->MayCurUserManage(user->GetUserData(), CUserMgr::Action::Password))
        return;
    CUserConfig dialog(this, user);
    dialog.SetTitle(tr("Modify User"));
    if (dialog.exec() == QDialog::Accepted)
        OnUpdate();
}

// Goes through the button's handler, so its checks also apply when the button itself is disabled.
void CUserManagement::OnDoubleClicked(const QModelIndex&)
{
    on_pModifyBtn_clicked();
}

void CUserManagement::on_pRemoveBtn_clicked()
{
    if (CWarningDlg::CheckMessageInfo(tr("Delete User"), tr("Are you sure you want to delete selected user?"), this)
        != QDialog::Accepted)
        return;
    // Read after the question has been answered, so that a logout while the box was open is
    // noticed.
    const QString self = CurrentName();
    if (self.isEmpty() || !m_pModel)
        return;
    QModelIndexList rows = m_pUi->m_pUserTreeView->selectionModel()->selectedRows(kNameColumn);
    // Selected rows arrive in no useful order; sorting puts the topmost row first for the choice
    // of the next current row.
    std::sort(rows.begin(), rows.end(), qZelvio::SortIndexByRow);
    if (rows.isEmpty())
        return;
    const int firstRow = rows.front().row();
    const bool single = rows.size() == 1;
    // Remembers whether the removed user stood directly under the super user. With the super user
    // in row 0, removing row 1 selects row 1 again, which is the user who moved up; removing row 3
    // selects row 2.
    const bool belowSuper = firstRow > 0
        && m_pModel->index(firstRow - 1, kLevelColumn).data().toString() == UserLevelToString(tagUserData::SuperAdmin);
    // The names first: the rows move while users go.
    QStringList names;
    for (const QModelIndex& index : rows)
        names << index.data().toString();
    bool removed = false;
    // Goes from the bottom row upwards. One's own account is passed over, and a refused removal
    // neither stops the others nor gets a log entry.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (SameName(*it, self))
            continue;
        if (!CUserMgr::Instance()->UnregisterUser(qZelvio::ConvertFromUnicodeQString(*it, false)))
            continue;
        WriteUserLog(Zelvio::tagOperationLog::DeleteUser, QT_TR_NOOP("Delete User"));
        removed = true;
    }
    if (removed)
        OnUpdate();
    // Both choices may lie outside the shortened list; SetCurrentRow then clears the selection.
    // After several removals this happens when fewer than three rows remain.
    if (single)
        SetCurrentRow(belowSuper ? firstRow : firstRow - 1);
    else
        SetCurrentRow(2);
}
