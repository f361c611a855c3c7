/*
 * Fills a one-column item model with the grouped cameras or the devices that one permission type
 * can be granted for, and ticks those the edited permissions already hold. Each reload empties the
 * model, takes the granted ids from the CUserPerModel passed in and asks the group or device
 * manager singleton for the objects, so between calls only the editable flag and the rows
 * themselves remain. The ticks are display state here: these methods read the permissions and
 * never write to them.
 */
#include "CUserPerTargetModel.h"

#include "CUserPerModel.h"

#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CSingleton.h"

#include <QTreeView>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

namespace {

bool Holds(const std::vector<unsigned int>& ids, unsigned int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

CUserPerTargetModel::CUserPerTargetModel(QTreeView* view, bool editable)
    : QStandardItemModel(view), m_bEditable(editable)
{
    setColumnCount(1);
}

QStandardItem* CUserPerTargetModel::NewItem(const QString& text, unsigned int id) const
{
    auto* item = new QStandardItem(text);
    item->setToolTip(text);
    item->setEditable(false);
    item->setData(id, kIdRole);
    return item;
}

void CUserPerTargetModel::ReLoadStreams(CUserPerModel* permissions, PermissionType type)
{
    // The model deletes its old items here, so item pointers kept from an earlier load must not be
    // used afterwards.
    removeRows(0, rowCount());
    const std::vector<unsigned int> granted = permissions->GetLshByPermissionType(type);
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> groups;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(groups);
    for (const auto& group : groups) {
        QStandardItem* groupRow =
            NewItem(qZelvio::ConvertToUnicode(group->GetGroupData().Name, false), CUserPerModel::kNoResource);
        // Replaces the unsigned kNoResource that NewItem stored with a signed -1, the value that
        // marks a group row.
        groupRow->setData(-1, kIdRole);
        appendRow(groupRow);
        std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
        group->GetAllStreams(cameras);
        // A group without cameras stays a plain row with no check box; further down it would
        // compare 0 with 0 and show as fully ticked.
        if (cameras.empty())
            continue;
        groupRow->setCheckable(m_bEditable);
        int ticked = 0;
        bool anyGrantable = false;
        for (const auto& camera : cameras) {
            const Zelvio::tagStreamData data = camera->GetStreamData();
            QStandardItem* row = NewItem(qZelvio::ConvertToUnicode(data.Name, false), data.LSH);
            // A camera the logged-in user may not grant stays as it is.
            const bool grantable = CUserPerModel::MayGrant(type, data.LSH);
            anyGrantable = anyGrantable || grantable;
            row->setCheckable(m_bEditable && grantable);
            row->setCheckState(Holds(granted, data.LSH) ? Qt::Checked : Qt::Unchecked);
            ticked += Holds(granted, data.LSH) ? 1 : 0;
            groupRow->appendRow(row);
        }
        groupRow->setCheckable(m_bEditable && anyGrantable);
        // Cameras the user may not grant count too: of three cameras, three granted give a full
        // tick, one or two a partial one and none an empty box.
        groupRow->setCheckState(ticked == int(cameras.size()) ? Qt::Checked
                                : ticked > 0                 ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    }
}

void CUserPerTargetModel::ReLoadDevices(CUserPerModel* permissions, PermissionType type)
{
    removeRows(0, rowCount());
    const std::vector<unsigned int> granted = permissions->GetLshByPermissionType(type);
    std::vector<Zelvio::CHandle<Zelvio::CDevice>> devices;
    Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->GetAllDevices(devices);
    for (const auto& device : devices) {
        QString name;
        unsigned int id = 0;
        {
            // The lock covers only the copying of name and id, so MayGrant and the item calls run
            // without holding the device's data.
            std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
            name = qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
            id = device->m_struDevice.LSH;
        }
        QStandardItem* row = NewItem(name, id);
        row->setCheckable(m_bEditable && CUserPerModel::MayGrant(type, id));
        // Set even where the row is not checkable, so a grant the logged-in user cannot change
        // still shows.
        row->setCheckState(Holds(granted, id) ? Qt::Checked : Qt::Unchecked);
        appendRow(row);
    }
}

void CUserPerTargetModel::ReLoadOthers()
{
    removeRows(0, rowCount());
}
