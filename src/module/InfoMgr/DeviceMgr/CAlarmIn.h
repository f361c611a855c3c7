#pragma once

#include "CObservableAlarmIn.h"

#include <zorp/Zorp.h>

#include <string>
#include <vector>

namespace Zelvio {

class CDevice;
struct tagDeviceData;

// An alarm input of an IP device behind a recorder; owned by its device.
class CAlarmIn : public CObservableAlarmIn {
public:
    enum Type { TYPE_DEVICE = 0, TYPE_IP = 1 };

    CAlarmIn(unsigned int number, const std::string& name, Type type, const CDevice* device,
             const std::vector<unsigned int>& channelNos);
    ~CAlarmIn() override;

    const tagDeviceData& GetHostDeviceData() const;
    // False when the list is the same (same numbers in the same order).
    bool TrySetChannelNos(std::vector<unsigned int>& channelNos);

    unsigned int m_uNumber;
    std::string m_strName;
    Type m_type;
    const CDevice* m_pDevice;
    std::vector<unsigned int> m_channelNos;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
