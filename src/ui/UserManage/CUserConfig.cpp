/*
 * Fills, checks and saves the form for one account. The constructor builds a left tree of
 * permission types and a right tree of the cameras or devices behind the current type, and
 * InitFrame loads them according to who is logged in and whose account it is. Ticks in either tree
 * end up in the permission list held by CUserPerModel, and OnSave hands name, password, level and
 * that list to the user manager or the user. Because the program sets ticks as well as the person
 * at the screen, ConnectPerData switches the left tree's handler off around such writes. When an
 * existing user is edited, OnUserInfoChanged keeps Save enabled only while something differs from
 * the stored data.
 */
#include "CUserConfig.h"

#include "ui_CUserConfigWidget.h"

#include "CUserPerModel.h"
#include "CUserPerTargetModel.h"

#include "BusinessRelated/UserLevelText.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Public/CModelManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/UserModel.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QKeyEvent>
#include <QStyle>

using Zelvio::CUser;
using Zelvio::CUserMgr;
using Zelvio::tagPermissionData;
using Zelvio::tagUserData;

namespace {

// One limit serves the name and both password fields, so a password that fits the first field also
// fits the repeat field.
constexpr int kFieldBytes = 16;

// Gives null when the model registry does not exist or holds no UserModel under that key, so
// callers test the result before they use it.
UserModel* SharedUsers()
{
    return CModelManager::Exists() ? qobject_cast<UserModel*>(CModelManager::Instance()->GetModel(CModelManager::User))
                                   : nullptr;
}

// The instance may be null. Callers then drop the message but still finish the save.
CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

}  // namespace

// The order of the steps matters. The models need the editable flag when they are made, the
// selection signal needs a model already set on the view, and the right tree's dataChanged is
// connected after InitFrame so that the first filling does not count as an edit.
CUserConfig::CUserConfig(QWidget* parent, CUser* user)
    : CBaseDialog(parent, false, false, false, false, true), m_pUi(std::make_unique<Ui::CUserConfigWidget>()),
      m_pUser(user)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    SetShowCloseBtn(true);
    setFixedSize(662, 590);
    // Worked out once, when the dialog opens. Both models and the header's clickability keep this
    // answer for the dialog's whole life.
    const bool editable = IsEditable();
    m_pPerModel = new CUserPerModel(m_pUi->m_pLeftTreeView, editable);
    m_pTargetModel = new CUserPerTargetModel(m_pUi->m_pRightTreeView, editable);
    m_pUi->m_pLeftTreeView->setModel(m_pPerModel);
    m_pUi->m_pRightTreeView->setModel(m_pTargetModel);
    m_pUi->m_pLeftTreeView->header()->setSectionsClickable(editable);
    for (QWidget* tree : {static_cast<QWidget*>(m_pUi->m_pLeftTreeView), static_cast<QWidget*>(m_pUi->m_pRightTreeView)}) {
        // Unpolishing and polishing makes the style evaluate its rules for the tree again.
        tree->style()->unpolish(tree);
        tree->style()->polish(tree);
    }
    // Setting a model gives a view a new selection model, so this connection has to come after the
    // setModel calls.
    connect(m_pUi->m_pLeftTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnPerItemChanged(current); });
    if (auto* header = qobject_cast<CHeaderView*>(m_pUi->m_pLeftTreeView->header()))
        connect(header, &CHeaderView::SignalHeadClicked, this, &CUserConfig::OnLeftTreeHeaderChecked);

    m_pUi->pUserName->setValidator(new CRegExpValidator(kFieldBytes, m_pUi->pUserName));
    for (QLineEdit* edit : {static_cast<QLineEdit*>(m_pUi->pPassword), static_cast<QLineEdit*>(m_pUi->pVerifyPassword)}) {
        edit->setValidator(new CRegExpValidator(kFieldBytes, edit));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(m_pUi->pSaveBtn, &QPushButton::clicked, this, &CUserConfig::OnSave);
    connect(m_pUi->pDefaultBtn, &QPushButton::clicked, this, &CUserConfig::OnDefaultPermission);
    // This connection is made before the one to OnUserInfoChanged. Qt calls slots in the order of
    // connection, so a new level first reloads the permissions and only then is the Save button
    // worked out.
    connect(m_pUi->pUserComboBox, &QComboBox::currentTextChanged, this, &CUserConfig::OnPermissionChanged);
    if (m_pUser) {
        // An existing user starts unchanged, so there is nothing to save yet. For a new user the
        // button keeps its state from the form.
        m_pUi->pSaveBtn->setEnabled(false);
        connect(m_pUi->pUserComboBox, &QComboBox::currentTextChanged, this, &CUserConfig::OnUserInfoChanged);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(m_pUi->pUserName), static_cast<QLineEdit*>(m_pUi->pPassword),
                                static_cast<QLineEdit*>(m_pUi->pVerifyPassword)})
            connect(edit, &QLineEdit::textChanged, this, &CUserConfig::OnUserInfoChanged);
    }
    InitFrame();
    connect(m_pTargetModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { OnGroupDataChanged(index); });
}

CUserConfig::~CUserConfig() = default;

// Decides whether permissions may be ticked at all. It tests m_pUser and not m_bAdd because it
// runs in the constructor before InitFrame sets m_bAdd.
bool CUserConfig::IsEditable() const
{
    tagUserData current;
    // An Operator is refused here even for his own account, and so is a session without user data.
    if (!CUserMgr::Instance()->GetCurrentUserData(current) || current.Type == tagUserData::Operator)
        return false;
    if (!m_pUser)
        return CUserMgr::Instance()->MayCurUserRegister(tagUserData::Operator);
    // The same rule that the user manager applies to the save.
    return CUserMgr::Instance()->MayCurUserManage(m_pUser->GetUserData(), CUserMgr::Action::Permissions);
}

// Turns the left tree's change handler on or off. The calls are not counted: one call with true
// restores the handler however many calls with false came before. Qt::UniqueConnection keeps a
// repeated true from making the handler run twice for one change.
void CUserConfig::ConnectPerData(bool on)
{
    if (on)
        connect(m_pPerModel, &QAbstractItemModel::dataChanged, this, &CUserConfig::OnPerDataChanged,
                Qt::UniqueConnection);
    else
        disconnect(m_pPerModel, &QAbstractItemModel::dataChanged, this, &CUserConfig::OnPerDataChanged);
}

// Chooses between four cases: the super admin on his own account, the super admin on another
// account, any other user on an existing account, and a new account. The left tree's handler is
// off meanwhile, because loading sets ticks that are not edits.
void CUserConfig::InitFrame()
{
    ConnectPerData(false);
    tagUserData current;
    CUserMgr::Instance()->GetCurrentUserData(current);
    QComboBox* levels = m_pUi->pUserComboBox;
    if (m_pUser) {
        const tagUserData user = m_pUser->GetUserData();
        const QString levelText = UserLevelToString(int(user.Type));
        // LSH is the key compared here, so the test does not depend on the name, which can be
        // edited.
        const bool self = user.LSH == current.LSH;
        // His own level, name and defaults are locked, and the rows come from the level's default
        // list and not from the permissions assigned to the account.
        if (current.Type == tagUserData::SuperAdmin && self) {
            {
                const QSignalBlocker blocker(levels);
                levels->clear();
                levels->addItem(levelText);
            }
            m_pUi->pUserName->setEnabled(false);
            m_pUi->pDefaultBtn->setEnabled(false);
            levels->setEnabled(false);
            m_pPerModel->ReLoad(m_pUser, tagUserData::SuperAdmin);
        } else if (current.Type == tagUserData::SuperAdmin) {
            {
                // Without the blocker the new index would emit currentTextChanged and run
                // OnPermissionChanged, which replaces the user's assigned permissions with the
                // defaults of the level. The inner block ends the blocking before the model loads.
                const QSignalBlocker blocker(levels);
                levels->setCurrentIndex(levels->findText(levelText));
            }
            m_pPerModel->ReLoad(m_pUser);
        } else {
            {
                const QSignalBlocker blocker(levels);
                // The list is cut down to the account's present level and then disabled, so
                // reading the box back later yields the unchanged level.
                levels->clear();
                levels->addItem(levelText);
            }
            levels->setEnabled(false);
            if (self) {
                m_pUi->pUserName->setEnabled(false);
                m_pUi->pDefaultBtn->setEnabled(false);
            }
            m_pPerModel->ReLoad(m_pUser);
        }
        {
            // Keeps setText from running OnUserInfoChanged while the form is still being filled.
            const QSignalBlocker blocker(m_pUi->pUserName);
            m_pUi->pUserName->setText(qZelvio::ConvertToUnicode(user.Name, false));
        }
    } else {
        m_bAdd = true;
        // An Admin can create Operators only, so the box offers that single level.
        if (current.Type == tagUserData::Admin) {
            const QSignalBlocker blocker(levels);
            levels->clear();
            levels->addItem(UserLevelToString(tagUserData::Operator));
            levels->setEnabled(false);
        }
        // The blocked signals did not load anything, so the level now shown in the box is loaded
        // here explicitly.
        m_pPerModel->ReLoad(StringToUserLevel(levels->currentText()));
    }
    // The level and Default belong to whoever may change the permissions.
    if (!m_pPerModel->IsEditable())
        m_pUi->pDefaultBtn->setEnabled(false);
    ConnectPerData(true);
    // Selecting the first row emits currentChanged, and that fills the right tree through
    // OnPerItemChanged.
    m_pUi->m_pLeftTreeView->setCurrentIndex(m_pPerModel->index(0, 0));
}

// Fills the right tree for the chosen type: cameras, devices, or the view for types that have
// neither. An invalid index, as when the rows are being removed, leaves the right tree as it is.
void CUserConfig::OnPerItemChanged(const QModelIndex& miIndex)
{
    if (!miIndex.isValid())
        return;
    // Rows carry no type value; the type is found again from the displayed text. The text must
    // therefore convert to a type and back without loss, which CUserPerModel relies on too.
    const tagPermissionData::PermissionType type = StringToPermissionType(miIndex.data().toString());
    if (CUserPerModel::IsCameraType(type))
        m_pTargetModel->ReLoadStreams(m_pPerModel, type);
    else if (CUserPerModel::IsDeviceType(type))
        m_pTargetModel->ReLoadDevices(m_pPerModel, type);
    else
        m_pTargetModel->ReLoadOthers();
    m_pUi->m_pRightTreeView->expandAll();
}

// Carries a tick in the left tree over to the permission list. It is called by the model's signal
// and directly by OnLeftTreeHeaderChecked, so it must give the same result when it runs twice for
// one row.
void CUserConfig::OnPerDataChanged(const QModelIndex& miIndex)
{
    if (!miIndex.isValid())
        return;
    // The flag has to be set before OnUserInfoChanged reads it, or Save would stay disabled.
    m_bPermissionsChanged = true;
    OnUserInfoChanged();
    const bool ticked = miIndex.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const tagPermissionData::PermissionType type = StringToPermissionType(miIndex.data().toString());
    const bool perResource = CUserPerModel::IsCameraType(type) || CUserPerModel::IsDeviceType(type);
    if (ticked && !(m_pPerModel->flags(miIndex) & Qt::ItemIsUserCheckable)) {
        // The header ticks every row; one the logged-in user may not grant
        // goes back.
        ConnectPerData(false);
        // The handler is off here because setData emits dataChanged again and would re-enter this
        // method with the row unticked.
        m_pPerModel->setData(miIndex, Qt::Unchecked, Qt::CheckStateRole);
        ConnectPerData(true);
        return;
    }
    // A type without cameras or devices is stored as an entry with an empty key list, so its mere
    // presence is the grant.
    if (!perResource) {
        if (ticked)
            m_pPerModel->OnAddUserPermission(type, CUserPerModel::kNoResource);
        else
            m_pPerModel->OnRemoveUserPermission(type, CUserPerModel::kNoResource);
        return;
    }
    // Ticking the row grants all resources the logged-in user may pass on. With cameras 1, 2 and
    // 3, of which he may not grant 3, the stored keys become 1 and 2.
    if (ticked)
        m_pPerModel->OnAddAllUserPermission(type, CUserPerModel::ResourcesOf(type));
    else
        m_pPerModel->OnRemoveAllUserPermission(type);
    // Refills the right tree for the current row, so that its ticks follow the list that was just
    // changed.
    OnPerItemChanged(m_pUi->m_pLeftTreeView->currentIndex());
}

// Carries a tick on one camera or device over to the permission list. The right tree knows only
// ids; the permission type comes from the current row on the left.
void CUserConfig::OnGroupDataChanged(const QModelIndex& miIndex)
{
    if (!miIndex.isValid())
        return;
    const QString typeText = m_pUi->m_pLeftTreeView->currentIndex().data().toString();
    if (typeText.isEmpty())
        return;
    const unsigned int id = miIndex.data(CUserPerTargetModel::kIdRole).toUInt();
    // This id names no single resource. Passed on, it would be read as the whole type, and an
    // untick would erase the complete entry.
    if (id == CUserPerModel::kNoResource)
        return;
    m_bPermissionsChanged = true;
    OnUserInfoChanged();
    const tagPermissionData::PermissionType type = StringToPermissionType(typeText);
    // Adding or removing an id may tick or untick the row on the left. If its handler were on,
    // ticking camera 5 as the first one would tick the row, and OnPerDataChanged would then grant
    // all cameras instead of just 5.
    ConnectPerData(false);
    const int state = miIndex.data(Qt::CheckStateRole).toInt();
    // A partly checked state matches neither branch and leaves the list alone.
    if (state == Qt::Unchecked)
        m_pPerModel->OnRemoveUserPermission(type, id);
    else if (state == Qt::Checked)
        m_pPerModel->OnAddUserPermission(type, id);
    ConnectPerData(true);
}

void CUserConfig::OnLeftTreeHeaderChecked(int iCheckState)
{
    if (iCheckState != Qt::Checked)
        return;
    // Rows granted for some cameras only become granted for all; the rows
    // the header ticks report themselves.
    for (int row = 0; row < m_pPerModel->rowCount(); ++row) {
        const QModelIndex index = m_pPerModel->index(row, 0);
        // A row that is already ticked does not change when the header ticks it, so it emits no
        // signal. With camera 5 granted out of 5, 6 and 7, this call is what extends the entry to
        // all three. Rows that did report themselves are handled a second time without harm, since
        // the add methods replace the keys or skip an entry already held.
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
            OnPerDataChanged(index);
    }
}

// Replaces the permissions with the defaults of the chosen level. The argument is ignored and the
// level is read from the box, which lets OnDefaultPermission pass an empty string. The left tree's
// handler stays connected, so rows that become ticked here also mark the permissions as changed.
void CUserConfig::OnPermissionChanged(const QString&)
{
    const tagUserData::UserLevel level = StringToUserLevel(m_pUi->pUserComboBox->currentText());
    {
        // Holds back the right tree's signals during the reload, so that OnGroupDataChanged cannot
        // write ids into the list being rebuilt.
        const QSignalBlocker blocker(m_pTargetModel);
        if (m_bAdd)
            m_pPerModel->ReLoad(level);
        else
            m_pPerModel->ReLoad(m_pUser, level);
    }
    m_pUi->m_pLeftTreeView->setCurrentIndex(m_pPerModel->index(0, 0));
    // Called directly so that the right tree is refilled even if setCurrentIndex finds the current
    // index unchanged and emits nothing.
    OnPerItemChanged(m_pPerModel->index(0, 0));
}

// Applies the defaults of the level now in the box, which discards ticks made by hand since the
// dialog opened.
void CUserConfig::OnDefaultPermission()
{
    OnPermissionChanged(QString());
}

void CUserConfig::OnUserInfoChanged()
{
    // For a new user there are no stored data to compare with, so Save is left alone.
    if (m_bAdd || !m_pUser)
        return;
    const tagUserData user = m_pUser->GetUserData();
    const QString password = m_pUi->pPassword->text();
    const QString verify = m_pUi->pVerifyPassword->text();
    // Two empty fields mean that the password stays. A typed password counts as kept only if both
    // fields agree and it matches the present one. With "abc" in one field and nothing in the
    // other, Save is enabled and OnSave then reports the mismatch.
    const bool passwordKept =
        (password.isEmpty() && verify.isEmpty())
        || (password == verify && m_pUser->CheckPassword(qZelvio::ConvertFromUnicodeQString(password, false)));
    // The name is trimmed as in OnSave, so a trailing blank is no change. m_bPermissionsChanged is
    // not recomputed: unticking a row and ticking it again still counts as a change until the next
    // save.
    const bool unchanged = StringToUserLevel(m_pUi->pUserComboBox->currentText()) == user.Type
        && m_pUi->pUserName->text().trimmed() == qZelvio::ConvertToUnicode(user.Name, false) && passwordKept
        && !m_bPermissionsChanged;
    m_pUi->pSaveBtn->setEnabled(!unchanged);
}

// Checks the input in a fixed order and stops at the first failure with a tip at the field
// concerned. Nothing is written before all checks have passed.
void CUserConfig::OnSave()
{
    const QString name = m_pUi->pUserName->text().trimmed();
    const QString password = m_pUi->pPassword->text();
    const QString verify = m_pUi->pVerifyPassword->text();
    const int level = StringToUserLevel(m_pUi->pUserComboBox->currentText());
    if (name.isEmpty()) {
        CToolTip::ShowAtField(m_pUi->pUserName, tr("User name cannot be empty."));
        return;
    }
    CUser* owner = CUserMgr::Instance()->FindUserByName(qZelvio::ConvertFromUnicodeQString(name, false));
    // When an existing user is modified, finding that same user under the name is fine, because he
    // may keep his name.
    if (owner && (m_bAdd || owner != m_pUser)) {
        CToolTip::ShowAtField(m_pUi->pUserName, tr("This user name already exist."));
        return;
    }
    if (password != verify) {
        CToolTip::ShowAtField(m_pUi->pVerifyPassword, tr("The password you typed do not match."));
        return;
    }
    if (m_bAdd)
        SaveAdded(name, password, level);
    else
        SaveModified(name, password, level);
}

// Registers the account first and stores its permissions second, since OnSave of the model needs
// the new user object.
void CUserConfig::SaveAdded(const QString& name, const QString& password, int level)
{
    CUser* user = CUserMgr::Instance()->RegisterUser(qZelvio::ConvertFromUnicodeQString(name, false),
                                        qZelvio::ConvertFromUnicodeQString(password, false),
                                        tagUserData::UserLevel(level));
    if (!user) {
        // The message is tied to the parent window because this dialog closes right afterwards.
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("Register failed!"), parentWidget(), false);
        reject();
        return;
    }
    if (UserModel* users = SharedUsers())
        users->AddUser(user);
    if (m_pPerModel->OnSave(user) != 0) {
        // The user exists; only his rights are missing.
        if (CBusinessInterfaceMgr* presenter = Presenter())
            presenter->ShowLastErrorInfo(user, name, tr("Modify user permission failed!"), parentWidget());
    }
    // Accepts even when storing the permissions failed. The account exists by then, and the caller
    // logs the addition and refreshes its list only on Accepted.
    accept();
}

// Writes only what differs, and each part on its own: a level that fails to save does not keep the
// name, password or permissions from being tried.
void CUserConfig::SaveModified(const QString& name, const QString& password, int level)
{
    CBusinessInterfaceMgr* presenter = Presenter();
    // A copy taken before the first write, so the later comparisons still see the old level and
    // name.
    const tagUserData before = m_pUser->GetUserData();
    bool allSaved = true;
    bool changed = false;
    // Records the failure even when there is no presenter to show it. The message names the user
    // as typed in the field, not as stored.
    auto fail = [&](const QString& text) {
        allSaved = false;
        if (presenter)
            presenter->ShowLastErrorInfo(m_pUser, name, text, this);
    };
    if (level != before.Type) {
        if (m_pUser->SetUserLevel(tagUserData::UserLevel(level)))
            changed = true;
        else
            fail(tr("Modify user level failed!"));
    }
    if (name != qZelvio::ConvertToUnicode(before.Name, false)) {
        if (m_pUser->SetName(qZelvio::ConvertFromUnicodeQString(name, false))) {
            changed = true;
        } else {
            fail(tr("Modify user name failed!"));
            m_pUi->pUserName->setFocus();
        }
    }
    const std::string localPassword = qZelvio::ConvertFromUnicodeQString(password, false);
    if (!password.isEmpty() && !m_pUser->CheckPassword(localPassword)) {
        if (m_pUser->SetPassword(localPassword))
            changed = true;
        else
            fail(tr("Modify user password failed!"));
    }
    // The shared user list needs a refresh for level, name or password only; the permission save
    // further down does not touch it.
    if (changed) {
        if (UserModel* users = SharedUsers())
            users->ModifyUser(m_pUser);
    }
    if (m_bPermissionsChanged) {
        m_bPermissionsChanged = false;
        if (m_pPerModel->OnSave(m_pUser) != 0)
            fail(tr("Modify user permission failed!"));
    }
    // Compares the form with the newly stored data. After a full success nothing differs any more,
    // because a password left in the fields now matches the stored one, and Save is disabled.
    OnUserInfoChanged();
    // If some part failed, its message has been shown already, and neither the log entry nor the
    // success message follows.
    if (!allSaved)
        return;
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::ModifyUser, tr("Modify User")));
    if (presenter)
        presenter->ShowInformationAtScreenRightBottom(tr("Save succeed!"), this, false);
}

void CUserConfig::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // The key is used up even when Save is disabled, so it does not reach the key handling of
        // CBaseDialog.
        if (m_pUi->pSaveBtn->isEnabled())
            OnSave();
        return;
    default:
        CBaseDialog::keyPressEvent(event);
    }
}
