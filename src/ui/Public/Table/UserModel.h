#pragma once

#include "InfoMgr/UserMgr/CUser.h"

#include <QList>
#include <QStandardItemModel>

class QTreeView;

// The local accounts the logged-in user may see: the super user sees all,
// an administrator himself and the operators, an operator himself, and with
// nobody logged in nobody is listed.
class UserModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kKeyRole = Qt::UserRole + 1;

    explicit UserModel(QTreeView* parent = nullptr);

    void Reload();
    // The shared model of the registry, when there is one, for whoever is
    // logged in now.
    static void ReloadShared();
    void AddUser(Zelvio::CUser* user);
    void ModifyUser(Zelvio::CUser* user);
    void RemoveUser(int row);

private:
    void AppendUserRow(int number, const Zelvio::tagUserData& user);

    QList<Zelvio::CUser*> m_users;
};
