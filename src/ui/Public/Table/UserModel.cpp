#include "UserModel.h"

#include "ModelCells.h"
#include "BusinessRelated/UserLevelText.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"

#include <QTreeView>

using Zelvio::tagUserData;

using qZelvio::ReadOnlyCell;

namespace {

// A stored level that is none of the three still names its row, so that the
// row is listed for the super user to give it a level or remove it.
QString LevelText(int level)
{
    const QString text = UserLevelToString(level);
    return text.isEmpty() ? UserModel::tr("Unknown level %1").arg(level) : text;
}

}  // namespace

UserModel::UserModel(QTreeView* parent) : QStandardItemModel(parent)
{
    qZelvio::SetListHeaders(this, QStringList{tr("No."), tr("User Name"), tr("Type")});
    Reload();
}

void UserModel::AppendUserRow(int number, const tagUserData& user)
{
    QStandardItem* name = ReadOnlyCell(qZelvio::ConvertToUnicode(user.Name, false));
    name->setData(user.LSH, kKeyRole);
    appendRow(QList<QStandardItem*>() << ReadOnlyCell(QString::number(number)) << name
                                      << ReadOnlyCell(LevelText(int(user.Type))));
}

void UserModel::Reload()
{
    m_users.clear();
    removeRows(0, rowCount());
    Zelvio::CUserMgr* users = Zelvio::CSingleton<Zelvio::CUserMgr>::Instance();
    tagUserData current;
    // Nobody logged in sees nobody, not every account.
    if (!users->GetCurrentUserData(current))
        return;
    if (current.Type == tagUserData::SuperAdmin || current.Type == tagUserData::Admin) {
        QStandardItem* all = ReadOnlyCell(tr("All User"));
        all->setData(-1, kKeyRole);
        appendRow(QList<QStandardItem*>() << ReadOnlyCell(QStringLiteral("0")) << all << ReadOnlyCell(QString()));
        std::vector<Zelvio::CUser*> stored;
        users->GetAllUsers(stored);
        int number = 0;
        for (Zelvio::CUser* user : stored) {
            const tagUserData data = user->GetUserData();
            if (current.Type == tagUserData::Admin
                && (data.Type == tagUserData::SuperAdmin
                    || (data.Type == tagUserData::Admin && data.LSH != current.LSH)))
                continue;
            m_users.append(user);
            AppendUserRow(++number, data);
        }
        return;
    }
    // An operator sees himself, whoever logged in last.
    if (Zelvio::CUser* self = users->FindUserByLSH(current.LSH))
        m_users.append(self);
    AppendUserRow(1, current);
}

void UserModel::ReloadShared()
{
    if (!CModelManager::Exists())
        return;
    if (auto* users = qobject_cast<UserModel*>(CModelManager::Instance()->GetModel(CModelManager::User)))
        users->Reload();
}

void UserModel::AddUser(Zelvio::CUser* user)
{
    if (!user)
        return;
    AppendUserRow(rowCount(), user->GetUserData());
    m_users.append(user);
}

void UserModel::ModifyUser(Zelvio::CUser* user)
{
    if (!user)
        return;
    const tagUserData data = user->GetUserData();
    for (int row = 0; row < rowCount(); ++row) {
        if (index(row, 1).data(kKeyRole).toUInt() != data.LSH)
            continue;
        setData(index(row, 1), qZelvio::ConvertToUnicode(data.Name, false), Qt::DisplayRole);
        setData(index(row, 2), LevelText(int(data.Type)), Qt::DisplayRole);
        return;
    }
}

void UserModel::RemoveUser(int row)
{
    if (row >= 0 && row < rowCount())
        removeRows(row, 1);
}
