#include "NVRClientCameras.h"

#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"
#include "SMSMgr/SMSModel.h"

#include <sodium.h>

#include <cstring>

namespace {

std::string Field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

void Wipe(std::string& text)
{
    if (!text.empty())
        sodium_memzero(&text[0], text.size());
    text.clear();
}

}  // namespace

NVRClientCamera::~NVRClientCamera()
{
    Wipe(camera.password);
}

bool NVRClientCamera::Read(const Zelvio::CHandle<Zelvio::CStream>& stream)
{
    if (stream.Empty())
        return false;
    try {
        const Zelvio::tagStreamData data = stream->GetStreamData();
        channel = stream->m_hChannel;
        if (channel.Empty())
            return false;
        streamKey = data.LSH;
        zeroChannel = channel->m_struChannel.ChannelType == 2;
        camera.channelNo = int(channel->m_struChannel.ChannelNo);
        const Zelvio::tagDeviceData& host = channel->GetHostDeviceData();
        camera.name = Field(host.Name, sizeof host.Name);
        camera.address = Field(host.Address, sizeof host.Address);
        camera.user = Field(host.UserName, sizeof host.UserName);
        Wipe(camera.password);
        camera.password = Field(host.UserPwd, sizeof host.UserPwd);
        camera.serial = Field(host.Identifier, sizeof host.Identifier);
        camera.ipServer = Field(host.IPServerAddr, sizeof host.IPServerAddr);
        camera.port = host.Port;
        camera.loginType = host.LoginType;
        camera.transport = uint8_t(data.Protocol);
        camera.streamType = uint8_t(data.StreamType);
        camera.relayed = false;
        if (data.SMSLSH != 0xFFFFFFFFu) {
            // A server the manager no longer knows leaves the camera direct.
            const Zelvio::CHandle<Zelvio::CSMS> server
                = Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->FindSMS(data.SMSLSH);
            if (!server.Empty()) {
                const Zelvio::tagSMSData sms = SMSModel::Record(server);
                camera.relayed = true;
                camera.serverAddress = Field(sms.Address, 16);
                camera.serverPort = sms.Port;
                camera.serverTransport = uint8_t(sms.Protocol);
            }
        }
        return true;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}
