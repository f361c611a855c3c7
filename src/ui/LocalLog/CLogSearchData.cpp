/*
 * Turns the alarm, operation and system records of a search into table rows in two steps.
 * TransformLogs first makes a CLogSearchData of each record, looking up the names behind its keys
 * in the user, device and group managers, so that the result holds texts and numbers and no
 * pointer into them. MakeRow then converts these texts to Unicode and fills the cells, including
 * the hidden keys of the action cell.
 */
#include "CLogSearchData.h"

#include "EventSearch/HandleTarget.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTreeViewItem.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CHandle.h"

#include <QDateTime>
#include <QIcon>
#include <QTimeZone>

using namespace Zelvio;

namespace {

using qZelvio::HandleTarget;

std::string UserNameOf(uint32_t userLSH)
{
    CUser* user = CUserMgr::Instance()->FindUserByLSH(userLSH);
    return user ? user->GetName() : std::string();
}

std::string DeviceNameOf(const CHandle<CDevice>& device)
{
    CDevice* target = HandleTarget(device);
    return target ? std::string(target->m_struDevice.Name) : std::string();
}

// The fields every kind of record has.
template <class Record>
CLogSearchData Common(const Record& record)
{
    CLogSearchData row;
    row.HappenTime = record.HappenTime;
    row.Content = record.Content;
    row.UserName = UserNameOf(record.CurrentUserLSH);
    return row;
}

QString Text(const std::string& text)
{
    return qZelvio::ConvertToUnicode(text.c_str(), false);
}

}  // namespace

// The channel is looked for inside the record's device, so an unknown device leaves both names
// empty. The keys and IconName keep their defaults, which is why an alarm row gets no action cell
// data.
CLogSearchData CLogSearchData::FromAlarm(const tagALarmLog& record)
{
    CLogSearchData row = Common(record);
    row.AlarmDetail = record.Details;
    row.Comment = record.Comment;
    const CHandle<CDevice> device = CDeviceMgr::Instance()->FindDevice(record.DeviceLSH);
    if (CDevice* target = HandleTarget(device)) {
        row.ServerName = target->m_struDevice.Name;
        if (CChannel* channel = HandleTarget(target->FindChannel(record.ChannelLSH)))
            row.ChannelName = channel->m_struChannel.Name;
    }
    return row;
}

CLogSearchData CLogSearchData::FromOperation(const tagOperationLog& record)
{
    CLogSearchData row = Common(record);
    row.DeviceLSH = record.DeviceLSH;
    row.GroupLSH = record.GroupLSH;
    row.StreamLSH = record.StreamLSH;
    row.ClipFileLSH = record.ClipFileLSH;
    row.SnapshotLSH = record.SnapShotFileLSH;
    // The clip comes first when both flags are set. With neither, IconName stays empty and MakeRow
    // leaves the action cell blank.
    if (record.IsClip)
        row.IconName = ":/images/MenuBar/Video.png";
    else if (record.IsSnapshot)
        row.IconName = ":images/MainView/Preview/snapshot.png";
    CHandle<CGroup> group;
    CHandle<CStream> stream;
    CHandle<CChannel> channel;
    // The record names a stream; its channel gives the channel name here and stays in the handle
    // for the server name below.
    if (CGroupMgr::Instance()->FindGroupAndStream(group, stream, record.StreamLSH)) {
        if (CStream* camera = HandleTarget(stream)) {
            channel = camera->m_hChannel;
            if (CChannel* target = HandleTarget(channel))
                row.ChannelName = target->m_struChannel.Name;
        }
    }
    // A device key of -1 stands for none, and the server is then the device found for the stream's
    // channel. A key that is set but unknown gives an empty name without trying the channel: key 7
    // with no device 7 shows no server, even if the stream is found.
    row.ServerName = record.DeviceLSH != uint32_t(-1)
        ? DeviceNameOf(CDeviceMgr::Instance()->FindDevice(record.DeviceLSH))
        : (HandleTarget(channel) ? DeviceNameOf(CDeviceMgr::Instance()->FindDevice(channel)) : std::string());
    return row;
}

CLogSearchData CLogSearchData::FromSystem(const tagSystemLog& record)
{
    return Common(record);
}

QString CLogSearchData::TimeSample()
{
    return QStringLiteral("0000-00-00 00:00:00");
}

// The row is made without a parent, so the caller has to take it over. CLogSearchThread calls this
// on its own thread, so it must not touch a view.
CTreeViewItem* CLogSearchData::MakeRow(int id, bool alarm, const QTimeZone& zone) const
{
    auto* item = new CTreeViewItem(nullptr);
    // Every column at once, not one growth a cell.
    item->SetData(kColumns - 1, Qt::DisplayRole, Text(Comment));
    item->SetData(0, Qt::DisplayRole, QString::number(id));
    item->SetData(1, Qt::DisplayRole,
                  qZelvio::DateTimeText(QDateTime::fromSecsSinceEpoch(qint64(HappenTime), zone)));
    item->SetData(2, Qt::DisplayRole, Text(Content));
    item->SetData(3, Qt::DisplayRole, Text(UserName));
    item->SetData(4, Qt::DisplayRole, Text(ServerName));
    item->SetData(5, Qt::DisplayRole, Text(alarm ? AlarmDetail : ChannelName));
    // The icon decides whether the cell can be clicked. Without it none of these roles is set, and
    // CLogWriteThread copies them as empty strings.
    if (!IconName.empty()) {
        const QString icon = QString::fromLatin1(IconName.c_str());
        item->SetData(kActionColumn, Qt::DecorationRole, QIcon(icon));
        item->SetData(kActionColumn, kClickableRole, true);
        item->SetData(kActionColumn, kIconNameRole, icon);
        item->SetData(kActionColumn, kDeviceRole, DeviceLSH);
        item->SetData(kActionColumn, kGroupRole, GroupLSH);
        item->SetData(kActionColumn, kCameraRole, StreamLSH);
        item->SetData(kActionColumn, kClipRole, ClipFileLSH);
        item->SetData(kActionColumn, kSnapshotRole, SnapshotLSH);
    }
    return item;
}

std::vector<CLogSearchData> TransformLogs(const std::vector<tagALarmLog>& alarms,
                                          const std::vector<tagOperationLog>& operations,
                                          const std::vector<tagSystemLog>& systems)
{
    std::vector<CLogSearchData> rows;
    rows.reserve(alarms.size() + operations.size() + systems.size());
    for (const tagALarmLog& record : alarms)
        rows.push_back(CLogSearchData::FromAlarm(record));
    for (const tagOperationLog& record : operations)
        rows.push_back(CLogSearchData::FromOperation(record));
    for (const tagSystemLog& record : systems)
        rows.push_back(CLogSearchData::FromSystem(record));
    return rows;
}
