#include "CHotZone.h"

#include "Public/Utility.h"

#include <cstring>

namespace Zelvio {

CHotZone::CHotZone(const tagHotZoneData& zone) : m_struHotZone(zone) {}

CHotZone::~CHotZone() = default;

bool CHotZone::SetName(const std::string& name)
{
    if (name.empty())
        return false;
    if (std::strncmp(m_struHotZone.Name, name.c_str(), 64) != 0) {
        CopyText(m_struHotZone.Name, name);
        CHotZoneDataProcess::Update(m_struHotZone);
    }
    return true;
}

bool CHotZone::SetPosition(int x, int y)
{
    if (m_struHotZone.XPos != x || m_struHotZone.YPos != y) {
        m_struHotZone.XPos = x;
        m_struHotZone.YPos = y;
        CHotZoneDataProcess::Update(m_struHotZone);
    }
    return true;
}

bool CHotZone::SetColor(unsigned int color)
{
    if (m_struHotZone.Color != color) {
        m_struHotZone.Color = color;
        CHotZoneDataProcess::Update(m_struHotZone);
    }
    return true;
}

bool CHotZone::SetPicIndex(int picIndex)
{
    if (m_struHotZone.PicIndex != picIndex) {
        m_struHotZone.PicIndex = picIndex;
        CHotZoneDataProcess::Update(m_struHotZone);
    }
    return true;
}

}  // namespace Zelvio
