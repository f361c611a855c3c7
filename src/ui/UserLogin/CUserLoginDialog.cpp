#include "CUserLoginDialog.h"

#include "ui_UserLoginWidget.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CBaseFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/CRegExpValidator.h"
#include "Public/Table/UserModel.h"
#include "Public/GuiHelper.h"
#include "SerialKB/CKBCmdReceverMgr.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>

#include <vector>

using Zelvio::CUser;
using Zelvio::CUserMgr;
using Zelvio::tagSystemLog;
using Zelvio::tagUserData;

namespace {

constexpr int kFieldBytes = 16;

bool HasUsers()
{
    std::vector<CUser*> users;
    CUserMgr::Instance()->GetAllUsers(users);
    return !users.empty();
}

Zelvio::CSystemCfg* Settings()
{
    return Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
}

void HideFromLayout(QWidget* widget)
{
    if (QLayout* layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr)
        layout->removeWidget(widget);
    widget->hide();
}

std::vector<CBaseFrame*> Pages()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance()->GetAllViews();
}

bool IsKeyEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

}  // namespace

CUserLoginDialog::CUserLoginDialog(LoginType type, QWidget* parent)
    : CBaseDialog(parent, false, true, true, false, true), m_pUi(std::make_unique<Ui::UserLoginWidget>()),
      m_type(type)
{
    m_pUi->setupUi(GetSetUpUiWidget());
    QFont tipFont = m_pUi->m_pLabelTip->font();
    tipFont.setPixelSize(13);
    m_pUi->m_pLabelTip->setFont(tipFont);
    if (QLineEdit* edit = m_pUi->pUserComboBox->lineEdit())
        edit->setValidator(new CRegExpValidator(kFieldBytes, edit));
    for (QLineEdit* edit : {static_cast<QLineEdit*>(m_pUi->m_pEditUserName), static_cast<QLineEdit*>(m_pUi->pPassword),
                            static_cast<QLineEdit*>(m_pUi->pVerPassword)})
        edit->setValidator(new CRegExpValidator(kFieldBytes, edit));
    connect(m_pUi->pLoginBtn, &QPushButton::clicked, this, &CUserLoginDialog::OnLogin);
    connect(m_pUi->pCacelBtn, &QPushButton::clicked, this, &CUserLoginDialog::OnCancle);
    connect(m_pUi->pUserComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CUserLoginDialog::OnCurrentUserChanged);
    LoadUser();
    if (Zelvio::CSystemCfg* settings = Settings())
        m_bAutoLogin = settings->GetSystemParamData().IsAutoLogin;
    m_pUi->m_pChkAutoLogin->setChecked(m_bAutoLogin);
}

CUserLoginDialog::~CUserLoginDialog() = default;

void CUserLoginDialog::LoadUser()
{
    if (HasUsers())
        InitAdminOrOperator();
    else
        InitSuperAdmin();
}

void CUserLoginDialog::InitSuperAdmin()
{
    m_bRegistration = true;
    SetTitle(tr("Register Administrator"));
    setWindowTitle(GetTitle());
    SetLeastSize(QSize(350, 240));
    HideFromLayout(m_pUi->m_pLabelName);
    HideFromLayout(m_pUi->pUserComboBox);
    m_pUi->m_pEditUserName->raise();
    m_pUi->pLoginBtn->setText(tr("Register"));
}

void CUserLoginDialog::InitAdminOrOperator()
{
    m_bRegistration = false;
    SetTitle(tr("Login"));
    setWindowTitle(GetTitle());
    SetLeastSize(QSize(350, 230));
    m_pUi->pUserComboBox->clear();
    m_pUi->pUserComboBox->setFocus();
    m_pUi->m_pLabelTip->setText(QString());
    for (QWidget* widget : {static_cast<QWidget*>(m_pUi->pVerPasswordLabel), static_cast<QWidget*>(m_pUi->pVerPassword),
                            static_cast<QWidget*>(m_pUi->m_pLabelAdminName),
                            static_cast<QWidget*>(m_pUi->m_pEditUserName)})
        HideFromLayout(widget);

    if (m_type == Unlock) {
        m_pUi->m_pChkAutoLogin->hide();
        SetTitle(tr("Unlock"));
        setWindowTitle(GetTitle());
        setFixedHeight(210);
        tagUserData current;
        const bool loggedIn = CUserMgr::Instance()->GetCurrentUserData(current);
        if (loggedIn)
            WriteSystemLog(tagSystemLog::UserLock, QT_TR_NOOP("User Lock"), current.LSH);
        m_pUi->pUserComboBox->setEditable(false);
        std::vector<CUser*> users;
        CUserMgr::Instance()->GetAllUsers(users);
        for (CUser* user : users) {
            const tagUserData data = user->GetUserData();
            const bool self = loggedIn && data.LSH == current.LSH;
            // A super user's lock is his alone; others may be unlocked by a
            // super user too.
            if (self || (loggedIn && current.Type != tagUserData::SuperAdmin && data.Type == tagUserData::SuperAdmin))
                m_pUi->pUserComboBox->addItem(qZelvio::ConvertToUnicode(data.Name, false));
        }
        CKBCmdReceverMgr::Instance()->SetLock(true);
    } else {
        m_pUi->m_pChkAutoLogin->show();
        m_pUi->pCacelBtn->show();
        SetTitle(m_type == SwitchUser ? tr("User Switch") : tr("Login"));
        setWindowTitle(GetTitle());
        FillUsers();
    }
    m_pBoxList = m_pUi->pUserComboBox->view();
    WatchNameList(m_pBoxList);
    PreselectLastLogin();
}

void CUserLoginDialog::FillUsers()
{
    std::vector<CUser*> users;
    CUserMgr::Instance()->GetAllUsers(users);
    QStringList names;
    {
        const QSignalBlocker blocker(m_pUi->pUserComboBox);
        for (CUser* user : users) {
            const QString name = qZelvio::ConvertToUnicode(user->GetName().c_str(), false);
            m_pUi->pUserComboBox->addItem(name, user->VerifyPermis(Zelvio::tagPermissionData::LocalParametersSettings,
                                                                   CUser::s_uNoneParam));
            m_pUi->pUserComboBox->setItemData(m_pUi->pUserComboBox->count() - 1, QString(), Qt::ToolTipRole);
            names << name;
        }
        m_pUi->pUserComboBox->setCurrentIndex(-1);
    }
    auto* completer = new QCompleter(names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_pUi->pUserComboBox->setCompleter(completer);
    // Named for the style sheet, which gives it the box's own list's colours.
    completer->popup()->setObjectName(QStringLiteral("m_pNameCompleterList"));
    WatchNameList(completer->popup());
    delete m_pCompleter;
    m_pCompleter = completer;
}

void CUserLoginDialog::WatchNameList(QAbstractItemView* list)
{
    // The X server hands a press on a row to the viewport, one beside the
    // rows to the popup window, and the keys typed while the list is open,
    // or just closed, to the popup's focus: the list, or the window itself.
    for (QObject* watched : {static_cast<QObject*>(list), static_cast<QObject*>(list->viewport()),
                             static_cast<QObject*>(list->window())})
        watched->installEventFilter(this);
}

QAbstractItemView* CUserLoginDialog::NameListOf(const QObject* watched) const
{
    for (QAbstractItemView* list : {m_pBoxList, m_pCompleter ? m_pCompleter->popup() : nullptr}) {
        if (list && (watched == list || watched == list->viewport() || watched == list->window()))
            return list;
    }
    return nullptr;
}

void CUserLoginDialog::CloseNameList(QAbstractItemView* list)
{
    if (list == m_pBoxList)
        m_pUi->pUserComboBox->hidePopup();
    else
        list->window()->hide();
}

void CUserLoginDialog::FocusPassword(Qt::FocusReason reason)
{
    m_pUi->pPassword->setFocus(reason);
    // The window system may hand the dialog its focus back only later (or,
    // without a window manager, not at all): it is asked for it, and the
    // field takes it once more at that moment.
    m_bFocusPassword = true;
    activateWindow();
}

void CUserLoginDialog::PreselectLastLogin()
{
    CUser* last = CUserMgr::Instance()->FindLastLogin();
    if (!last)
        return;
    const int index = m_pUi->pUserComboBox->findText(qZelvio::ConvertToUnicode(last->GetName().c_str(), false),
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_pUi->pUserComboBox->setCurrentIndex(index);
}

void CUserLoginDialog::OnCurrentUserChanged(int index)
{
    m_pUi->m_pChkAutoLogin->setEnabled(m_pUi->pUserComboBox->itemData(index).toBool());
    m_pUi->m_pChkAutoLogin->setChecked(m_bAutoLogin);
}

void CUserLoginDialog::OnLogin()
{
    const bool done = m_bRegistration ? RegisterSuperAdmin() : LoginUser();
    if (!done)
        return;
    // A local setting: the box follows the chosen item, the name typed may be
    // another user's, so the right is asked of whoever is now logged in.
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::LocalParametersSettings))
        return;
    const bool autoLogin = m_pUi->m_pChkAutoLogin->isChecked();
    Zelvio::CSystemCfg* settings = Settings();
    if (settings && autoLogin != bool(settings->GetSystemParamData().IsAutoLogin)) {
        settings->SetIsAutoLogin(autoLogin);
        settings->Save();
    }
}

bool CUserLoginDialog::RegisterSuperAdmin()
{
    const QString name = m_pUi->m_pEditUserName->text().trimmed();
    const QString password = m_pUi->pPassword->text();
    if (name.isEmpty()) {
        CToolTip::ShowAtField(m_pUi->m_pEditUserName, tr("Please register super user."));
        return false;
    }
    m_pUi->pPassword->setFocus();
    if (m_pUi->pVerPassword->text() != password) {
        CToolTip::ShowAtField(m_pUi->pVerPassword, tr("Password you typed do not match."));
        return false;
    }
    CUser* user = CUserMgr::Instance()->RegisterSuperAdmin(qZelvio::ConvertFromUnicodeQString(name, false),
                                              qZelvio::ConvertFromUnicodeQString(password, false));
    if (!user) {
        // Another start registered meanwhile, or the row could not be written.
        CToolTip::ShowAtField(m_pUi->m_pEditUserName, tr("Register failed!"));
        return false;
    }
    WriteSystemLog(tagSystemLog::UserLogin, QT_TR_NOOP("User Login"), user->GetLSH());
    accept();
    return true;
}

bool CUserLoginDialog::StopPagesForSwitch()
{
    std::vector<CBaseFrame*> busy;
    for (CBaseFrame* page : Pages()) {
        if (!page->IsEnableSwitch())
            busy.push_back(page);
    }
    if (busy.empty())
        return true;
    if (CWarningDlg::CheckMessageInfo(tr("Information"),
                                      tr("There is some camera at preview or playback, do you want to stop it."),
                                      this) != QDialog::Accepted)
        return false;
    for (CBaseFrame* page : busy)
        page->StopWorking();
    return true;
}

bool CUserLoginDialog::LoginUser()
{
    const QString name = m_pUi->pUserComboBox->currentText().trimmed();
    const QString password = m_pUi->pPassword->text();
    if (name.isEmpty()) {
        CToolTip::ShowAtField(m_pUi->pUserComboBox, tr("User name cannot be empty."));
        return false;
    }
    const std::string localName = qZelvio::ConvertFromUnicodeQString(name, false);
    const std::string localPassword = qZelvio::ConvertFromUnicodeQString(password, false);
    CUser* user = CUserMgr::Instance()->FindUserByName(localName);
    if (!user) {
        CToolTip::ShowAtField(m_pUi->pUserComboBox, tr("User does not exist."));
        return false;
    }
    // Nothing happens for a wrong password: no question, no page told.
    if (!user->CheckPassword(localPassword))
        return RefusePassword();
    const unsigned int lsh = user->GetLSH();
    tagUserData current;
    const bool loggedIn = CUserMgr::Instance()->GetCurrentUserData(current);
    if (m_type == SwitchUser && loggedIn && current.LSH == lsh) {
        accept();
        return true;
    }
    if (m_type == SwitchUser && !StopPagesForSwitch())
        return false;

    bool updatePages = true;
    if (m_type == Unlock)
        updatePages = !(loggedIn && current.LSH == lsh);
    if (updatePages) {
        for (CBaseFrame* page : Pages())
            page->OnUpdateBeforeSwitchUser();
    }
    // Only a login that the user manager accepts lets anyone in.
    const bool accepted = CUserMgr::Instance()->Login(localName, localPassword);
    // The models were filled for whoever was logged in before.
    if (accepted)
        UserModel::ReloadShared();
    if (updatePages) {
        // Also after a refusal: the pages reload for whoever is current.
        for (CBaseFrame* page : Pages())
            page->OnUpdate();
    }
    if (!accepted)
        return RefusePassword();
    switch (m_type) {
    case StartUp:
        WriteSystemLog(tagSystemLog::UserLogin, QT_TR_NOOP("User Login"), lsh);
        break;
    case SwitchUser:
        if (loggedIn)
            WriteSystemLog(tagSystemLog::UserLogout, QT_TR_NOOP("User Logout"), current.LSH);
        WriteSystemLog(tagSystemLog::UserLogin, QT_TR_NOOP("User Login"), lsh);
        break;
    case Unlock:
        WriteSystemLog(tagSystemLog::UserUnlock, QT_TR_NOOP("User Unlock"), lsh);
        break;
    }
    if (m_type == Unlock)
        CKBCmdReceverMgr::Instance()->SetLock(false);
    accept();
    return true;
}

bool CUserLoginDialog::RefusePassword()
{
    m_pUi->pPassword->clear();
    CToolTip::ShowAtField(m_pUi->pPassword, tr("Password is incorrect."));
    return false;
}

void CUserLoginDialog::WriteSystemLog(int type, const char* text, unsigned int userLSH)
{
    const QString content = QCoreApplication::translate("CUserLoginDialog", text);
    qZelvio::AddSystemLog(type, qZelvio::ConvertFromUnicodeQString(content, false), userLSH);
}

void CUserLoginDialog::OnCancle()
{
    if (m_type != Unlock) {
        reject();
        return;
    }
    m_pUi->pPassword->clear();
    // Closed first: a locked client refuses every close, this dialog's own
    // too, and its modal loop would hold the client for good.
    reject();
    emit SignalIsLock(true);
}

void CUserLoginDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // The press of the key that picked a name: the box's own list takes
        // it at its shortcut check and closes, and the press then comes here.
        if (event->key() == m_pickKey && event->timestamp() == m_pickKeyTime)
            return;
        OnLogin();
        return;
    default:
        CBaseDialog::keyPressEvent(event);
    }
}

bool CUserLoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (QAbstractItemView* list = NameListOf(watched); list && NameListEvent(list, watched, event))
        return true;
    return CBaseDialog::eventFilter(watched, event);
}

bool CUserLoginDialog::NameListEvent(QAbstractItemView* list, QObject* watched, QEvent* event)
{
    QWidget* popup = list->window();
    const bool open = popup->isVisible();
    if (event->type() == QEvent::Hide) {
        if (watched != popup || m_pPickingList != list)
            return false;
        // Closed on its pick, whose row the list sets after this: the name
        // is the row's, the typing goes on in the password field, over what
        // stood there, as after Tab.
        m_pPickingList = nullptr;
        FocusPassword(Qt::TabFocusReason);
        return false;
    }
    if (IsKeyEvent(event)) {
        if (open) {
            const auto* keyEvent = event->type() == QEvent::InputMethod ? nullptr : static_cast<QKeyEvent*>(event);
            const int key = keyEvent ? keyEvent->key() : 0;
            const bool pick = (key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentIndex().isValid();
            m_pPickingList = pick ? list : nullptr;
            if (pick) {
                m_pickKey = key;
                m_pickKeyTime = keyEvent->timestamp();
            }
            return false;
        }
        // Keys typed while the window system still counts the closed list
        // as the focus window reach it, and the completer would put them
        // into the name: they belong to the field that has the focus now,
        // the password after a pick or a press on it.
        if (QWidget* field = focusWidget())
            QCoreApplication::sendEvent(field, event);
        return true;
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool onRow = open && watched == list->viewport() && list->indexAt(mouse->position().toPoint()).isValid();
    if (!press) {
        // Both lists pick the row under a left release.
        m_pPickingList = onRow && mouse->button() == Qt::LeftButton ? list : nullptr;
        return false;
    }
    m_pPickingList = nullptr;
    if (onRow)
        return false;
    const QPoint at = mouse->globalPosition().toPoint();
    QLineEdit* password = m_pUi->pPassword;
    // Beside the rows the list lies over the field: a press where the field
    // is means the field, whether it hits the list or not.
    if (!password->isVisible() || !password->rect().contains(password->mapFromGlobal(at)))
        return false;
    if (open)
        CloseNameList(list);
    FocusPassword(Qt::MouseFocusReason);
    return true;
}

void CUserLoginDialog::changeEvent(QEvent* event)
{
    CBaseDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_bFocusPassword)
        return;
    m_bFocusPassword = false;
    m_pUi->pPassword->setFocus(Qt::ActiveWindowFocusReason);
}

void CUserLoginDialog::closeEvent(QCloseEvent* event)
{
    if (m_type != StartUp) {
        event->ignore();
        return;
    }
    CBaseDialog::closeEvent(event);
}
