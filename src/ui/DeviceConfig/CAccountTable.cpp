#include "CAccountTable.h"

#include "CBusinessInterfaceMgr.h"
#include "CRemoteUser.h"
#include "Dialog/CWarningDlg.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <cstring>

namespace {

constexpr int kSlots = CORLINK_MAX_USERNUM_V30;

bool InUse(const CORLINK_USER_INFO_V30& entry)
{
    return entry.userName[0] != 0;
}

std::string NameOf(const CORLINK_USER_INFO_V30& entry)
{
    return std::string(entry.userName, strnlen(entry.userName, sizeof entry.userName));
}

}  // namespace

CAccountTable::CAccountTable(const Widgets& widgets, CORLINK_USER_V30& users, Rules rules, QWidget* window)
    : QObject(window), m_widgets(widgets), m_users(users), m_rules(std::move(rules)), m_pWindow(window)
{
}

void CAccountTable::Show(const std::string& login, bool known)
{
    if (!known)
        return;
    int own = -1;
    for (int slot = 0; slot < kSlots && own < 0; ++slot) {
        if (NameOf(m_users.user[slot]) == login)
            own = slot;
    }
    if (own >= 0 && m_rules.ownOnly(m_users.user[own].level, own)) {
        m_bFullList = false;
        m_iOwnSlot = own;
        m_widgets.add->setEnabled(false);
        m_widgets.modify->setEnabled(false);
        m_widgets.remove->setEnabled(false);
        AppendRow(m_users.user[own], own, false);
        m_widgets.table->WidenColumnToContents(1);
        return;
    }
    m_bFullList = true;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (InUse(m_users.user[slot]))
            AppendRow(m_users.user[slot], slot, false);
    }
    // "Administrator" and the other priorities show whole.
    m_widgets.table->WidenColumnToContents(1);
    m_widgets.modify->setEnabled(false);
    m_widgets.remove->setEnabled(false);
}

void CAccountTable::AppendRow(const CORLINK_USER_INFO_V30& entry, int slot, bool added)
{
    WriteRow(m_widgets.table->AddBottomLevelItem(), entry, slot, added);
}

void CAccountTable::WriteRow(int row, const CORLINK_USER_INFO_V30& entry, int slot, bool added)
{
    CTableView* table = m_widgets.table;
    table->SetText(row, 0, CRemoteUser::NameText(entry));
    table->SetText(row, 1, m_rules.levelText(entry.level, slot, added));
    table->SetText(row, 2, CRemoteUser::IpText(entry));
    table->SetText(row, 3, CRemoteUser::MacText(entry));
}

int CAccountTable::SlotOfRow(int row) const
{
    const QByteArray name = CRemoteUser::NameBytes(m_widgets.table->GetText(row, 0));
    for (int slot = 0; slot < kSlots; ++slot) {
        if (QByteArray::fromStdString(NameOf(m_users.user[slot])) == name)
            return slot;
    }
    return -1;
}

void CAccountTable::Toast(const char* text) const
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(QObject::tr(text), m_pWindow, false);
}

void CAccountTable::Add()
{
    int free = -1;
    for (int slot = 0; slot < kSlots && free < 0; ++slot) {
        if (!InUse(m_users.user[slot]))
            free = slot;
    }
    if (free < 0) {
        Toast(QT_TRANSLATE_NOOP("QObject", "User number already achieved maximum."));
        return;
    }
    std::unique_ptr<CRemoteUser> dialog = m_rules.makeDialog(CRemoteUser::kModeAdd);
    dialog->m_bSupportLevel = m_users.user[0].level != CRemoteUser::kLevelNone;
    dialog->ShowRemoteUserInfo();
    if (dialog->exec() != 1)
        return;
    m_users.user[free] = dialog->m_struUserInfo;
    // Rows are not slots: the new account goes last whatever slot it took.
    AppendRow(m_users.user[free], free, true);
}

void CAccountTable::Modify()
{
    const QModelIndex current = m_widgets.table->currentIndex();
    if (!current.isValid())
        return;
    int slot = m_iOwnSlot;
    int mode = CRemoteUser::kModeOwnAccount;
    if (m_bFullList) {
        slot = SlotOfRow(current.row());
        if (slot < 0)
            return;
        const uint8_t level = m_users.user[slot].level;
        mode = level == CRemoteUser::kLevelAdministrator || (slot == 0 && level == CRemoteUser::kLevelNone)
            ? CRemoteUser::kModeAdministrator
            : CRemoteUser::kModeUser;
    }
    if (slot < 0)
        return;
    std::unique_ptr<CRemoteUser> dialog = m_rules.makeDialog(mode);
    dialog->m_struUserInfo = m_users.user[slot];
    dialog->ShowRemoteUserInfo();
    if (dialog->exec() != 1)
        return;
    m_users.user[slot] = dialog->m_struUserInfo;
    WriteRow(current.row(), m_users.user[slot], slot, false);
}

void CAccountTable::Delete()
{
    const QModelIndex current = m_widgets.table->currentIndex();
    if (!current.isValid())
        return;
    const int slot = SlotOfRow(current.row());
    if (slot < 0)
        return;
    CORLINK_USER_INFO_V30& entry = m_users.user[slot];
    if (entry.level == CRemoteUser::kLevelAdministrator) {
        Toast(QT_TRANSLATE_NOOP("QObject", "Can not delete administrator."));
        return;
    }
    if (CWarningDlg::CheckMessageInfo(m_rules.deleteTitle, m_rules.deleteQuestion, m_pWindow) != 1)
        return;
    memset(&entry, 0, sizeof entry);
    memcpy(entry.ipv4, "0.0.0.0", 7);
    m_widgets.table->RemoveItem(current.row());
}

void CAccountTable::OnSelectionChanged()
{
    m_widgets.modify->setEnabled(true);
    if (!m_bFullList) {
        m_widgets.remove->setEnabled(false);
        return;
    }
    const QModelIndex current = m_widgets.table->selectionModel()->currentIndex();
    const QString name = current.isValid() ? m_widgets.table->GetText(current.row(), 0) : QString();
    m_widgets.remove->setEnabled(!m_rules.undeletable(name));
}
