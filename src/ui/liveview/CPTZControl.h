#pragma once

#include "Public/CHandle.h"

#include <corlink/Corlink.h>

#include <cstdint>
#include <memory>

class QWidget;

namespace Zelvio {
class CChannel;
class CPTZCtrlStream;
class CStream;
}  // namespace Zelvio

// A PTZ panel's link to one camera: sends its commands through the engine's
// controller, lets a repeated start of the same move through only once,
// logs what succeeded, reports what failed, and keeps the PTZ state on the
// camera's channel so every panel of the channel sees it. Only type 0 holds
// a camera. GUI thread.
class CPTZControl {
public:
    CPTZControl(QWidget* parent, int32_t type);
    ~CPTZControl();
    CPTZControl(const CPTZControl&) = delete;
    CPTZControl& operator=(const CPTZControl&) = delete;

    bool IsValid() const;
    // False only for a type other than 0. A zero channel is held as none;
    // the camera already held changes nothing.
    bool SetControlHandle(const Zelvio::CHandle<Zelvio::CStream>& camera);
    Zelvio::CHandle<Zelvio::CStream> GetHStream() const;
    Zelvio::CHandle<Zelvio::CChannel> GetHChannel() const;

    // stop 0 starts, 1 stops; a move started again at the same speed is not
    // sent again until a stop or another command came between.
    bool PTZControl(unsigned command, unsigned stop, int speed);
    bool PTZPreset(unsigned command, unsigned number);
    bool PTZTrack(unsigned command);
    bool PTZCruise(unsigned command, unsigned char route, unsigned char point, unsigned short value);
    bool GetPTZCruise(long route, CORLINK_CRUISE_RET& record);
    // Neither logged nor reported.
    bool PTZSelZoomIn(CORLINK_POINT_FRAME* frame);

    // The channel's flags; false and no change without a channel.
    bool Set3DPosition(bool on);
    bool Is3DPosition() const;
    bool SetLight(bool on);
    bool IsLight() const;
    bool SetWiper(bool on);
    bool IsWiper() const;
    // The speed is not kept.
    bool SetAutoTurn(bool on, int speed);
    bool IsAutoTurn() const;
    bool SetRecordPattern(bool on);
    bool IsRecordPattern() const;
    bool SetRunPattern(bool on);
    bool IsRunPattern() const;

private:
    bool Refuses() const;
    void Report();
    template <class Flag>
    bool SetFlag(Flag flag, bool on);
    template <class Flag>
    bool GetFlag(Flag flag) const;

    const int32_t m_iType;
    QWidget* const m_pParent;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    std::unique_ptr<Zelvio::CPTZCtrlStream> m_pCtrl;
    unsigned m_uLastMove = 0;
    int m_iLastSpeed = -1;
};
