#pragma once

#include "InfoMgr/UserMgr/CUser.h"

#include <QStandardItemModel>

#include <vector>

class QTreeView;

// The permission types a user level may hold, as check rows, and the
// permissions being edited: each type with the cameras or devices it is
// granted for, kept here until OnSave hands them to the user.
class CUserPerModel : public QStandardItemModel {
    Q_OBJECT
public:
    using PermissionType = Zelvio::tagPermissionData::PermissionType;
    using UserLevel = Zelvio::tagUserData::UserLevel;
    static constexpr unsigned int kNoResource = 0xFFFFFFFFu;

    // Child of the view; the view's header is clickable only when editable.
    CUserPerModel(QTreeView* view, bool editable);

    static bool IsCameraType(int type) { return unsigned(type - 1) <= 98u; }
    static bool IsDeviceType(int type) { return type == 100 || type == 101; }
    // Every camera of the shared group tree, or every device, for a type of
    // either kind, as far as the logged-in user may grant them; empty for a
    // global type.
    static std::vector<unsigned int> ResourcesOf(PermissionType type);
    // Whether the logged-in user may grant the type for the resource (or
    // the global type for kNoResource): an administrator only what he holds.
    static bool MayGrant(PermissionType type, unsigned int id);

    // The level's defaults for a user not yet made.
    void ReLoad(UserLevel level);
    // The level's defaults for an existing user whose level is chosen.
    void ReLoad(Zelvio::CUser* user, UserLevel level);
    // The user's assigned permissions.
    void ReLoad(Zelvio::CUser* user);

    // With kNoResource: whether the type has a record at all.
    bool HasPerType(PermissionType type, unsigned int id) const;
    std::vector<unsigned int> GetLshByPermissionType(PermissionType type) const;
    void OnAddUserPermission(PermissionType type, unsigned int id);
    void OnRemoveUserPermission(PermissionType type, unsigned int id);
    void OnAddAllUserPermission(PermissionType type, std::vector<unsigned int> ids);
    void OnRemoveAllUserPermission(PermissionType type);
    // 0 when stored.
    int OnSave(Zelvio::CUser* user);

    const std::vector<Zelvio::tagPermissionWrap>& Permissions() const { return m_permissions; }
    bool IsEditable() const { return m_bEditable; }

private:
    enum class Grant { None, All, Assigned };
    void Fill(UserLevel level, bool checkable, Grant grant);
    std::vector<Zelvio::tagPermissionWrap>::iterator Find(PermissionType type);
    std::vector<Zelvio::tagPermissionWrap>::const_iterator Find(PermissionType type) const;
    QStandardItem* RowOf(PermissionType type) const;

    std::vector<Zelvio::tagPermissionWrap> m_permissions;
    bool m_bEditable;
};
