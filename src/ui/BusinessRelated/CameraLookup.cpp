#include "CameraLookup.h"

#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CSingleton.h"

#include <QScreen>
#include <QWidget>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

using namespace Zelvio;

namespace {

bool IsCycling(unsigned int groupLSH)
{
    return CSingleton<CWorkStateMgr>::Instance()->m_PreviewWorkState.IsGroupCycling(groupLSH);
}

CHandle<CChannel> ChannelOf(CHandle<CStream> const& stream)
{
    if (stream.Empty())
        return CHandle<CChannel>();
    return stream->m_hChannel;
}

std::string ChannelName(const CChannel& channel)
{
    std::shared_lock<std::shared_mutex> lock(channel.m_dataMutex);
    return channel.m_struChannel.Name;
}

}  // namespace

bool GetLSHByStream(int& groupLSH, int& streamLSH, int& channelLSH, CHandle<CStream> const& stream)
{
    if (stream.Empty())
        return false;
    const tagStreamData row = stream->GetStreamData();
    groupLSH = int(row.GroupLSH);
    streamLSH = int(row.LSH);
    CHandle<CChannel> channel = stream->m_hChannel;
    if (channel.Empty())
        return false;
    channelLSH = int(channel->m_struChannel.LSH);
    return true;
}

bool GetLSHByStream(int& groupLSH, int& deviceLSH, int streamLSH)
{
    CHandle<CGroup> group;
    CHandle<CStream> stream;
    if (!CSingleton<CGroupMgr>::Instance()->FindGroupAndStream(group, stream, unsigned(streamLSH)) || stream.Empty())
        return false;
    groupLSH = int(stream->GetStreamData().GroupLSH);
    CHandle<CChannel> channel = stream->m_hChannel;
    if (channel.Empty())
        return false;
    CHandle<CDevice> device = CSingleton<CDeviceMgr>::Instance()->FindDevice(channel);
    if (device.Empty())
        return false;
    deviceLSH = int(device->m_struDevice.LSH);
    return true;
}

bool GetDeviceInfoByHStream(int& deviceLSH, int& channelLSH, CHandle<CStream>& stream)
{
    deviceLSH = -1;
    channelLSH = -1;
    auto channel = stream->m_hChannel.CurrentLink();
    channelLSH = int(channel->m_struChannel.LSH);
    deviceLSH = int(channel->GetHostDeviceData().LSH);
    return true;
}

CHandle<CGroup> GetHGroupByHStream(CHandle<CStream>& stream)
{
    return CSingleton<CGroupMgr>::Instance()->FindGroup(stream);
}

CHandle<CChannel> GetHChannelByHStream(CHandle<CStream>& stream)
{
    return ChannelOf(stream);
}

CHandle<CDevice> GetHDeviceByHStream(CHandle<CStream>& stream)
{
    CHandle<CChannel> channel = ChannelOf(stream);
    if (channel.Empty())
        return CHandle<CDevice>();
    return CSingleton<CDeviceMgr>::Instance()->FindDevice(channel);
}

QString GetGroupStreamName(CHandle<CStream> const& stream, QString const& separator)
{
    if (stream.Empty())
        return QString();
    CHandle<CGroup> group = CSingleton<CGroupMgr>::Instance()->FindGroup(stream);
    if (group.Empty())
        return QString();
    const tagGroupData groupRow = group->GetGroupData();
    const tagStreamData streamRow = stream->GetStreamData();
    return qZelvio::ConvertToUnicode(groupRow.Name) + separator + qZelvio::ConvertToUnicode(streamRow.Name);
}

bool StreamIsZeroChannel(CHandle<CStream> const& stream)
{
    CHandle<CChannel> channel = ChannelOf(stream);
    if (channel.Empty())
        return false;
    std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
    return channel->m_struChannel.ChannelType == 2;
}

bool g_IsGroupCyclePreview(CHandle<CGroup>& group)
{
    if (group.Empty())
        return false;
    return IsCycling(group->GetGroupData().LSH);
}

bool g_IsUsingGroup(CHandle<CGroup>& group)
{
    if (group.Empty())
        return false;
    const unsigned int lsh = group->GetGroupData().LSH;
    return CSingleton<CWorkStateMgr>::Instance()->IsGroupWork(lsh) || IsCycling(lsh);
}

bool g_IsUsingStream(CHandle<CStream>& stream)
{
    if (stream.Empty())
        return false;
    const tagStreamData row = stream->GetStreamData();
    return CSingleton<CWorkStateMgr>::Instance()->IsStreamWork(row.LSH) || IsCycling(row.GroupLSH);
}

bool ZeroZoom(CHandle<CStream> const& stream, float x, float y, bool fullScreen)
{
    CHandle<CChannel> channel = ChannelOf(stream);
    if (channel.Empty())
        return false;
    return channel->SetZeroState(x, y, fullScreen);
}

bool ZeroIsFullScreen(CHandle<CStream> const& stream)
{
    CHandle<CChannel> channel = ChannelOf(stream);
    if (channel.Empty())
        return false;
    float x = 0;
    float y = 0;
    bool fullScreen = false;
    channel->GetZeroState(x, y, fullScreen);
    return fullScreen;
}

bool IsContainChannel(CHandle<CGroup> const& group, CHandle<CChannel> const& channel)
{
    if (group.Empty() || channel.Empty())
        return false;
    CHandle<CStream> stream = group->FindStreamByChannelLSH(channel->m_struChannel.LSH);
    if (stream.Empty())
        return false;
    const std::string deviceName = channel->GetHostDeviceData().Name;
    stream->SetName(deviceName + "_" + ChannelName(*channel.CurrentLink()));
    return true;
}

void ClearDeviceChannelPics(CHandle<CDevice> device)
{
    if (device.Empty())
        return;
    device->RefreshDevice();
    CChanelPicture::DeleteDir(device->m_struDevice.LSH);
}

void ClearDeviceChannelPics(int index)
{
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    if (index < 0 || size_t(index) >= devices.size())
        return;
    ClearDeviceChannelPics(devices[size_t(index)]);
}

void ClearAllChannelsPics()
{
    std::vector<CHandle<CDevice>> devices;
    CSingleton<CDeviceMgr>::Instance()->GetAllDevices(devices);
    for (const CHandle<CDevice>& device : devices) {
        if (!device.Empty())
            CChanelPicture::DeleteDir(device->m_struDevice.LSH);
    }
}

void MoveWndAtSuitedPos(QWidget* anchor, QWidget* popup)
{
    if (!popup || !anchor)
        return;
    const int screenWidth = anchor->screen()->geometry().width();
    const int room = screenWidth - anchor->x() - anchor->width();
    const int x = popup->width() + 2 > room ? anchor->x() - popup->width() - 2 : anchor->x() + anchor->width() + 2;
    popup->move(x, anchor->y());
}
