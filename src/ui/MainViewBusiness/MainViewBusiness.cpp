#include "MainViewBusiness.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>

#include <ctime>
#include <mutex>
#include <shared_mutex>

using Zelvio::CChannel;
using Zelvio::CDevice;
using Zelvio::CHandle;
using Zelvio::CStream;
using Zelvio::tagOperationLog;

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Throws the handle exception for an empty device.
QString DeviceName(const CHandle<CDevice>& device)
{
    auto object = device.CurrentLink();
    std::shared_lock<std::shared_mutex> lock(object->m_dataMutex);
    return qZelvio::ConvertToUnicode(object->m_struDevice.Name, false);
}

// Empty when the channel has no device; an empty camera or channel throws.
CHandle<CDevice> DeviceOf(const CHandle<CStream>& camera, CHandle<CChannel>& channel)
{
    channel = camera->m_hChannel;
    if (channel.Empty())
        return CHandle<CDevice>();
    return Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
}

void LoginIfOffline(const CHandle<CDevice>& device)
{
    if (!device.Empty() && !device->m_bOnline.load())
        device->Login();
}

void ShowDeviceError(const CHandle<CDevice>& device, const char* text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(device, DeviceName(device), Translated(text), parent);
}

}  // namespace

bool Mainview_LoginDevice(CHandle<CStream> camera, QWidget* parent)
{
    if (camera.Empty())
        return false;
    try {
        CHandle<CChannel> channel;
        CHandle<CDevice> device = DeviceOf(camera, channel);
        if (channel.Empty())
            return false;
        LoginIfOffline(device);
        if (device->m_bOnline.load())
            return true;
        ShowDeviceError(device, QT_TRANSLATE_NOOP("QObject", "logins failed."), parent);
    } catch (const Zelvio::CHandleException&) {
    }
    return false;
}

bool g_LoginNVR(CHandle<CStream> camera)
{
    if (camera.Empty())
        return false;
    try {
        CHandle<CChannel> channel = camera->m_hChannel;
        if (channel.Empty())
            return false;
        CHandle<Zelvio::CNVR> nvr = channel->GetNVR();
        if (nvr.Empty())
            return false;
        if (nvr->GetUserID() < 0)
            nvr->Login();
        return nvr->GetUserID() >= 0;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

bool CheckDeviceTime(CHandle<CStream>& camera, QWidget* parent)
{
    if (camera.Empty())
        return false;
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::SynchronizeTime, camera, parent,
                           qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    try {
        CHandle<CChannel> channel;
        CHandle<CDevice> device = DeviceOf(camera, channel);
        if (channel.Empty())
            return false;
        LoginIfOffline(device);
        // Off line after the login attempt, this fails at once and keeps the
        // login's error, so the one message below says why.
        if (!device->CheckTime()) {
            ShowDeviceError(device, QT_TRANSLATE_NOOP("QObject", "Synchronize time failed."), parent);
            return false;
        }
        tagOperationLog row = qZelvio::MakeOperationLog(tagOperationLog::SynchronizeTime,
                                                        Translated(QT_TRANSLATE_NOOP("QObject", "Synchronize Time")));
        std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
        row.DeviceLSH = device->m_struDevice.LSH;
        lock.unlock();
        qZelvio::AddOperationLog(row);
        return true;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

bool MainView_Snapshot(Zelvio::CPreviewStream* preview, QString& path, QWidget* parent)
{
    if (!parent || !preview)
        return false;
    CHandle<CStream> camera = preview->GetStream();
    Zelvio::tagStreamData stream;
    try {
        stream = camera->GetStreamData();
        // A camera in no group, or whose channel is gone, takes no picture.
        Zelvio::CGroupMgr::Instance()->FindGroup(camera).CurrentLink();
        camera->m_hChannel.CurrentLink();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
    const QString name = qZelvio::ConvertToUnicode(stream.Name, false);
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::Snapshot, camera, parent, qZelvio::NoPrivilegeShowAtRightBottom))
        return false;
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (const uint8_t space = CheckSnapshotSpace(QString())) {
        if (presenter)
            presenter->ShowInfoAtRightBottomANDAddEvent(
                Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(space), parent, false);
        return false;
    }
    if (!preview->Snapshot()) {
        if (presenter)
            presenter->ShowLastErrorInfo(preview, name, Translated(QT_TRANSLATE_NOOP("QObject", "Snapshot failed.")),
                                         parent);
        return false;
    }
    const Zelvio::tagSnapshotFileData& file = preview->m_struSnapshotFile;
    path = qZelvio::ConvertToUnicode(file.FilePath, false);
    tagOperationLog row = qZelvio::MakeOperationLog(
        tagOperationLog::PreviewSnapshot, Translated(QT_TRANSLATE_NOOP("QObject", "Preview Snapshot")),
        stream.GroupLSH, file.StreamLSH);
    row.HappenTime = file.CreateTime;
    row.IsSnapshot = true;
    row.SnapShotFileLSH = file.LSH;
    qZelvio::AddOperationLog(row);
    return true;
}
