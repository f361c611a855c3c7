#include "CBroadCastThread.h"

#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CBroadcastCtrl.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

CBroadCastThread::CBroadCastThread(const QList<CBroadCastToggle>& toggles, const Handles& handles, QObject* parent)
    : QThread(parent), m_toggles(toggles), m_handles(handles)
{
    qRegisterMetaType<QMap<unsigned int, int>>("QMap<unsigned int, int>");
}

CBroadCastThread::~CBroadCastThread()
{
    m_bStop = true;
    wait();
}

void CBroadCastThread::run()
{
    m_failedInfo.clear();
    bool started = false;
    for (const CBroadCastToggle& toggle : m_toggles) {
        if (m_bStop)
            break;
        if (!toggle.wanted) {
            DeviceBroadCastModel::DelBroadCast(m_handles, toggle.deviceId);
            emit SignalRowDone(toggle.deviceId, false, -1, QString());
            continue;
        }
        Add(toggle.deviceId, started);
    }
    // Adds that all failed leave no member: the capture goes too.
    DeviceBroadCastModel::StopWhenEmpty(m_handles);
    m_bStop = true;
    emit SignalBroadcastEnd(m_handles, m_failedInfo, started);
    emit SignalOver();
}

void CBroadCastThread::Add(unsigned int deviceId, bool& started)
{
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(deviceId);
    QString name;
    try {
        name = qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
    } catch (const Zelvio::CHandleException&) {
        return;  // deleted meanwhile: the row goes with it
    }
    QString failure;
    int member = -1;
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::VoiceBroadcast, deviceId)) {
        failure = name + QLatin1Char(' ') + DeviceBroadCastModel::tr("No broadcast privilege.");
    } else {
        member = DeviceBroadCastModel::AddBroadCast(device);
        if (member < 0) {
            const uint64_t code = Zelvio::CSingleton<Zelvio::CBroadcastCtrl>::Instance()->GetLastErrorCode();
            failure = name + DeviceBroadCastModel::tr("Start broadcast failed!") +
                      Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32),
                                                                                  uint32_t(code));
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                presenter->ShowEventInformation(failure, false);
        } else {
            m_handles[deviceId] = member;
            DeviceBroadCastModel::WriteLog(deviceId, DeviceBroadCastModel::tr("Start Broadcast"));
        }
    }
    if (!failure.isEmpty())
        m_failedInfo.append(failure);
    started = true;
    emit SignalRowDone(deviceId, member >= 0, member, failure);
}
