#include "CPTZControl.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPTZCtrlStream.h"
#include "Public/CHandleException.h"

#include <QCoreApplication>

using Zelvio::CChannel;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

bool IsMove(unsigned command)
{
    return command >= CORLINK_PTZ_UP && command <= CORLINK_PTZ_DOWN_RIGHT;
}

}  // namespace

CPTZControl::CPTZControl(QWidget* parent, int32_t type)
    : m_iType(type), m_pParent(parent), m_pCtrl(std::make_unique<Zelvio::CPTZCtrlStream>())
{
}

CPTZControl::~CPTZControl() = default;

bool CPTZControl::Refuses() const
{
    return m_iType != 0 || m_hStream.Empty();
}

bool CPTZControl::IsValid() const
{
    return !Refuses();
}

bool CPTZControl::SetControlHandle(const CHandle<CStream>& camera)
{
    if (m_iType != 0)
        return false;
    if (!m_hStream.Empty() && camera == m_hStream)
        return true;
    m_hStream = StreamIsZeroChannel(camera) ? CHandle<CStream>() : camera;
    m_pCtrl->SetStream(m_hStream);
    m_uLastMove = 0;
    m_iLastSpeed = -1;
    return true;
}

CHandle<CStream> CPTZControl::GetHStream() const
{
    return m_iType == 0 ? m_hStream : CHandle<CStream>();
}

CHandle<CChannel> CPTZControl::GetHChannel() const
{
    if (Refuses())
        return CHandle<CChannel>();
    try {
        return m_hStream->m_hChannel;
    } catch (const Zelvio::CHandleException&) {
        return CHandle<CChannel>();
    }
}

void CPTZControl::Report()
{
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!presenter)
        return;
    QString name;
    try {
        name = qZelvio::ConvertToUnicode(m_hStream->GetStreamData().Name, false);
    } catch (const Zelvio::CHandleException&) {
        // the camera went meanwhile: the message goes without its name
    }
    presenter->ShowLastErrorInfo(m_pCtrl.get(), name,
                                 QCoreApplication::translate("QObject", "controls PTZ failed."), m_pParent);
}

bool CPTZControl::PTZControl(unsigned command, unsigned stop, int speed)
{
    if (Refuses())
        return false;
    if (IsMove(command) && stop == 0) {
        if (command == m_uLastMove && speed == m_iLastSpeed)
            return true;
        // Remembered before sending: a refused start is not retried either.
        m_uLastMove = command;
        m_iLastSpeed = speed;
    } else {
        m_uLastMove = 0;
        m_iLastSpeed = -1;
    }
    if (m_pCtrl->Control(command, stop != 0, speed)) {
        g_WriteUserLog_PTZControl(m_hStream, command, stop == 0);
        return true;
    }
    Report();
    return false;
}

bool CPTZControl::PTZPreset(unsigned command, unsigned number)
{
    if (Refuses())
        return false;
    if (m_pCtrl->Preset(command, number)) {
        g_WriteUserLog_PTZPreset(m_hStream, command);
        return true;
    }
    Report();
    return false;
}

bool CPTZControl::PTZTrack(unsigned command)
{
    if (Refuses())
        return false;
    if (m_pCtrl->Track(command)) {
        g_WriteUserLog_PTZTrack(m_hStream, command);
        return true;
    }
    Report();
    return false;
}

bool CPTZControl::PTZCruise(unsigned command, unsigned char route, unsigned char point, unsigned short value)
{
    if (Refuses())
        return false;
    if (m_pCtrl->Cruise(command, route, point, value)) {
        g_WriteUserLog_PTZCruise(m_hStream, command);
        return true;
    }
    Report();
    return false;
}

bool CPTZControl::GetPTZCruise(long route, CORLINK_CRUISE_RET& record)
{
    if (Refuses())
        return false;
    if (m_pCtrl->GetCruise(record, int32_t(route)))
        return true;
    Report();
    return false;
}

bool CPTZControl::PTZSelZoomIn(CORLINK_POINT_FRAME* frame)
{
    if (Refuses())
        return false;
    return m_pCtrl->SelZoomIn(frame);
}

template <class Flag>
bool CPTZControl::SetFlag(Flag flag, bool on)
{
    CHandle<CChannel> channel = GetHChannel();
    try {
        if (!channel.Empty())
            (channel.CurrentLink().get()->*flag) = on;
    } catch (const Zelvio::CHandleException&) {
    }
    return true;
}

template <class Flag>
bool CPTZControl::GetFlag(Flag flag) const
{
    CHandle<CChannel> channel = GetHChannel();
    try {
        return !channel.Empty() && (channel.CurrentLink().get()->*flag).load();
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

bool CPTZControl::Set3DPosition(bool on) { return SetFlag(&CChannel::m_b3DPosition, on); }
bool CPTZControl::Is3DPosition() const { return GetFlag(&CChannel::m_b3DPosition); }
bool CPTZControl::SetLight(bool on) { return SetFlag(&CChannel::m_bLight, on); }
bool CPTZControl::IsLight() const { return GetFlag(&CChannel::m_bLight); }
bool CPTZControl::SetWiper(bool on) { return SetFlag(&CChannel::m_bWiper, on); }
bool CPTZControl::IsWiper() const { return GetFlag(&CChannel::m_bWiper); }
bool CPTZControl::SetAutoTurn(bool on, int) { return SetFlag(&CChannel::m_bAutoTurn, on); }
bool CPTZControl::IsAutoTurn() const { return GetFlag(&CChannel::m_bAutoTurn); }
bool CPTZControl::SetRecordPattern(bool on) { return SetFlag(&CChannel::m_bRecordPattern, on); }
bool CPTZControl::IsRecordPattern() const { return GetFlag(&CChannel::m_bRecordPattern); }
bool CPTZControl::SetRunPattern(bool on) { return SetFlag(&CChannel::m_bRunPattern, on); }
bool CPTZControl::IsRunPattern() const { return GetFlag(&CChannel::m_bRunPattern); }
