/*
 * Keeps a working copy of one account's permissions and shows it as one tickable row per
 * permission type. The ReLoad variants empty the copy and let Fill rebuild the rows, with ticks
 * taken from the assigned permissions or from the defaults of a level. The add and remove methods
 * then edit the copy, some of them adjusting the row's tick as well, so the dialog that listens to
 * dataChanged must keep its handler off around those. The user object is not changed until OnSave
 * writes the whole copy.
 */
#include "CUserPerModel.h"

#include "BusinessRelated/UserLevelText.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

using Zelvio::tagPermissionWrap;
using Zelvio::tagUserData;

namespace {

// Yields an empty list when the registry or the camera model is not there, and the camera types
// then have nothing to grant.
std::vector<unsigned int> AllCameras()
{
    if (!CModelManager::Exists())
        return {};
    auto* groups = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));
    return groups ? groups->GetAllStreamsLsh() : std::vector<unsigned int>();
}

std::vector<unsigned int> AllDevices()
{
    std::vector<Zelvio::CHandle<Zelvio::CDevice>> devices;
    Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetAllDevices(devices);
    std::vector<unsigned int> keys;
    for (const auto& device : devices) {
        // The device's mutex is held, shared, only while its key is read, and is released before
        // the next device is locked.
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        keys.push_back(device->m_struDevice.LSH);
    }
    return keys;
}

}  // namespace

// The view becomes the model's parent and deletes it. The view may be null, and then only the
// header setup is skipped.
CUserPerModel::CUserPerModel(QTreeView* view, bool editable) : QStandardItemModel(view), m_bEditable(editable)
{
    setColumnCount(1);
    setHeaderData(0, Qt::Horizontal, tr("All"), Qt::DisplayRole);
    setHeaderData(0, Qt::Horizontal, 0, Qt::CheckStateRole);
    setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    if (view)
        view->header()->setSectionsClickable(editable);
}

// Only an Admin is measured against his own permissions, so he cannot pass on what he does not
// hold. Other logged-in levels pass, so holding back an Operator rests on the editable flag and
// not on this method.
bool CUserPerModel::MayGrant(PermissionType type, unsigned int id)
{
    tagUserData current;
    if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(current))
        return false;
    if (current.Type != tagUserData::Admin)
        return true;
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, id);
}

// Returns the cameras or devices the logged-in user may pass on. For cameras 1, 2 and 3 and an
// Admin without 2, the result is 1 and 3. Types with neither cameras nor devices give an empty
// list.
std::vector<unsigned int> CUserPerModel::ResourcesOf(PermissionType type)
{
    std::vector<unsigned int> keys;
    if (IsCameraType(type))
        keys = AllCameras();
    else if (IsDeviceType(type))
        keys = AllDevices();
    keys.erase(std::remove_if(keys.begin(), keys.end(), [type](unsigned int id) { return !MayGrant(type, id); }),
               keys.end());
    return keys;
}

// The iterator is valid only until the list grows or shrinks. The add methods search first, so
// that a type does not get a second entry.
std::vector<tagPermissionWrap>::iterator CUserPerModel::Find(PermissionType type)
{
    return std::find_if(m_permissions.begin(), m_permissions.end(),
                        [type](const tagPermissionWrap& wrap) { return wrap.PermissionType == type; });
}

std::vector<tagPermissionWrap>::const_iterator CUserPerModel::Find(PermissionType type) const
{
    return std::find_if(m_permissions.begin(), m_permissions.end(),
                        [type](const tagPermissionWrap& wrap) { return wrap.PermissionType == type; });
}

// Finds a row by its text, the only link between a row and its type. Null means that the type has
// no row at this level, and callers then leave the ticks alone.
QStandardItem* CUserPerModel::RowOf(PermissionType type) const
{
    const QString text = PermissionTypeToString(type);
    for (int row = 0; row < rowCount(); ++row) {
        if (item(row)->text() == text)
            return item(row);
    }
    return nullptr;
}

// Rebuilds the rows for a level. It removes the rows but not the permission list, because ReLoad
// may have loaded that list just before.
void CUserPerModel::Fill(UserLevel level, bool checkable, Grant grant)
{
    removeRows(0, rowCount());
    for (PermissionType type : Zelvio::CUser::DefaultPermisTypes(level)) {
        const QString text = PermissionTypeToString(type);
        // A type without text could not be found again by RowOf or by the dialog, so it gets no
        // row.
        if (text.isEmpty() || type == Zelvio::tagPermissionData::NoPermission)
            continue;
        auto* row = new QStandardItem(text);
        row->setToolTip(text);
        row->setEditable(false);
        // A right the logged-in user may not grant is not his to tick.
        const bool grantable = IsCameraType(type) || IsDeviceType(type) ? !ResourcesOf(type).empty()
                                                                        : MayGrant(type, kNoResource);
        row->setCheckable(checkable && grantable);
        // The row joins the model before its tick is set. A tick that changes the state therefore
        // emits dataChanged, which reaches the dialog if its handler is on.
        appendRow(row);
        // With kNoResource the question is just whether the type has an entry, so a user with one
        // camera out of many gets a ticked row.
        bool granted = grant == Grant::Assigned && HasPerType(type, kNoResource);
        if (grant == Grant::All) {
            if (IsCameraType(type) || IsDeviceType(type)) {
                std::vector<unsigned int> keys = ResourcesOf(type);
                // A camera or device type with nothing to grant stays unticked and gets no entry,
                // even under Grant::All.
                granted = !keys.empty();
                if (granted && Find(type) == m_permissions.end())
                    m_permissions.push_back({type, keys});
            } else {
                if (Find(type) == m_permissions.end())
                    m_permissions.push_back({type, {}});
                granted = true;
            }
        }
        row->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

// Starts a new account: an Admin gets everything that can be granted, other levels start without
// ticks.
void CUserPerModel::ReLoad(UserLevel level)
{
    m_permissions.clear();
    Fill(level, true, level == tagUserData::Admin ? Grant::All : Grant::None);
}

// Gives an existing account the defaults of a level. The user argument is not used, so the
// permissions he holds now are not read.
void CUserPerModel::ReLoad(Zelvio::CUser*, UserLevel level)
{
    m_permissions.clear();
    Fill(level, m_bEditable, level < tagUserData::Operator ? Grant::All : Grant::None);
}

void CUserPerModel::ReLoad(Zelvio::CUser* user)
{
    m_permissions.clear();
    if (!user)
        return;
    // The list has to be filled before Fill runs, because Grant::Assigned sets each tick by
    // looking into it.
    user->GetAssignedPermises(m_permissions);
    Fill(user->GetLevel(), m_bEditable, Grant::Assigned);
}

// With kNoResource it tells whether the type has an entry at all, otherwise whether that entry
// contains the id.
bool CUserPerModel::HasPerType(PermissionType type, unsigned int id) const
{
    auto it = Find(type);
    if (it == m_permissions.end())
        return false;
    return id == kNoResource || std::find(it->Keys.begin(), it->Keys.end(), id) != it->Keys.end();
}

// Returns a copy. An empty result may mean no entry or an entry without keys; HasPerType tells the
// two apart.
std::vector<unsigned int> CUserPerModel::GetLshByPermissionType(PermissionType type) const
{
    auto it = Find(type);
    return it == m_permissions.end() ? std::vector<unsigned int>() : it->Keys;
}

void CUserPerModel::OnAddUserPermission(PermissionType type, unsigned int id)
{
    // Keeps an id or a type from being entered twice, so repeated calls do no harm.
    if (HasPerType(type, id))
        return;
    // The row is not touched on this path, because the call comes from a change of that very tick.
    if (id == kNoResource) {
        m_permissions.push_back({type, {}});
        return;
    }
    auto it = Find(type);
    if (it != m_permissions.end())
        it->Keys.push_back(id);
    else
        m_permissions.push_back({type, {id}});
    if (QStandardItem* row = RowOf(type))
        row->setCheckState(Qt::Checked);
}

void CUserPerModel::OnRemoveUserPermission(PermissionType type, unsigned int id)
{
    auto it = Find(type);
    if (id == kNoResource) {
        if (it != m_permissions.end())
            m_permissions.erase(it);
        return;
    }
    // With keys 5 and 6, removing 5 leaves 6 and the row stays ticked. Removing 6 as well empties
    // the entry, so the row is unticked and the entry erased.
    bool emptied = true;
    if (it != m_permissions.end()) {
        auto key = std::find(it->Keys.begin(), it->Keys.end(), id);
        if (key != it->Keys.end()) {
            it->Keys.erase(key);
            emptied = it->Keys.empty();
        }
    }
    if (!emptied)
        return;
    if (QStandardItem* row = RowOf(type)) {
        row->setCheckState(Qt::Unchecked);
        OnRemoveAllUserPermission(type);
    }
}

// Replaces the keys of the type instead of adding to them. An empty list changes nothing, so a
// type that needs resources is not stored without them.
void CUserPerModel::OnAddAllUserPermission(PermissionType type, std::vector<unsigned int> ids)
{
    if (ids.empty())
        return;
    auto it = Find(type);
    if (it != m_permissions.end())
        it->Keys = std::move(ids);
    else
        m_permissions.push_back({type, std::move(ids)});
}

void CUserPerModel::OnRemoveAllUserPermission(PermissionType type)
{
    auto it = Find(type);
    if (it != m_permissions.end())
        m_permissions.erase(it);
}

// Hands over the complete list, not just the differences. Callers take any result but 0 as a
// failure, and so a null user counts as one.
int CUserPerModel::OnSave(Zelvio::CUser* user)
{
    return user ? user->SetAssignedPermises(m_permissions) : -1;
}
