#pragma once

#include <corlink/Corlink.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class CPushButton;
class CRemoteUser;
class CTableView;
class QWidget;

// The accounts a device or an NVR keeps, shown in a table with Add, Modify
// and Remove and edited one at a time in the account dialog, straight into
// the window's edited user list. An account ranked below administrator sees
// and changes only itself. What differs between the windows comes in as
// rules. GUI thread only.
class CAccountTable : public QObject {
    Q_OBJECT
public:
    struct Rules {
        // The level's text in the table; added for a row Add appended.
        std::function<QString(uint8_t level, int slot, bool added)> levelText;
        // Whether the login account of this level and slot sees only itself.
        std::function<bool(uint8_t level, int slot)> ownOnly;
        // A dialog in the mode with what the window hands every dialog.
        std::function<std::unique_ptr<CRemoteUser>(int mode)> makeDialog;
        QString deleteTitle;
        QString deleteQuestion;
        // Names whose row may never be removed by the button.
        std::function<bool(const QString& name)> undeletable;
    };
    struct Widgets {
        CTableView* table;
        CPushButton* add;
        CPushButton* modify;
        CPushButton* remove;
    };

    CAccountTable(const Widgets& widgets, CORLINK_USER_V30& users, Rules rules, QWidget* window);

    // Fills the table for the login account (not known: the table stays
    // empty).
    void Show(const std::string& login, bool known);
    bool IsFullList() const { return m_bFullList; }
    int OwnSlot() const { return m_iOwnSlot; }

    void Add();
    void Modify();
    void Delete();
    void OnSelectionChanged();

    // Row texts of an account: level aside, its name, bound IPv4 and MAC.
    void WriteRow(int row, const CORLINK_USER_INFO_V30& entry, int slot, bool added);

private:
    void AppendRow(const CORLINK_USER_INFO_V30& entry, int slot, bool added);
    int SlotOfRow(int row) const;
    void Toast(const char* text) const;

    Widgets m_widgets;
    CORLINK_USER_V30& m_users;
    Rules m_rules;
    QWidget* m_pWindow;
    bool m_bFullList = true;
    int m_iOwnSlot = -1;
};
