#pragma once

#include <set>

namespace Zelvio {

// Device-type rules answered from fixed code sets, without asking the device.
class CDeviceAbilityMgr {
public:
    CDeviceAbilityMgr();

    bool IsDecoderDevice(unsigned short type) const;
    bool IsAlarmDevice(unsigned short type) const;
    bool IsMatrixDev(unsigned short type) const;
    bool IsMatrixEncDev(unsigned short type) const;
    // Matrix encoders count as encoders; 202 is the PC-based recorder.
    bool IsEncodeDevice(unsigned short type) const;

private:
    std::set<unsigned short> m_decoders;
    std::set<unsigned short> m_alarmHosts;
    std::set<unsigned short> m_matrices;
    std::set<unsigned short> m_matrixEncoders;
};

}  // namespace Zelvio
