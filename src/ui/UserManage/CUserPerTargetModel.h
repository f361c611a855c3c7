#pragma once

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"

#include <QStandardItemModel>

class CUserPerModel;
class QTreeView;

// The targets of one permission type: the groups with their cameras, or the
// devices, each ticked where the edited permissions grant the type for it.
// Role 33 holds the camera's or device's id, -1 on group rows.
class CUserPerTargetModel : public QStandardItemModel {
    Q_OBJECT
public:
    using PermissionType = Zelvio::tagPermissionData::PermissionType;
    static constexpr int kIdRole = Qt::UserRole + 1;

    CUserPerTargetModel(QTreeView* view, bool editable);

    void ReLoadStreams(CUserPerModel* permissions, PermissionType type);
    void ReLoadDevices(CUserPerModel* permissions, PermissionType type);
    // A global type has no targets.
    void ReLoadOthers();

private:
    QStandardItem* NewItem(const QString& text, unsigned int id) const;

    bool m_bEditable;
};
