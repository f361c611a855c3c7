#include "CHotSpot.h"

#include "Public/Utility.h"

#include <cstring>

namespace Zelvio {

CHotSpot::CHotSpot(const tagHotSpotData& spot, CHandle<CStream> stream)
    : m_struHotSpot(spot), m_hStream(std::move(stream))
{
}

CHotSpot::~CHotSpot() = default;

bool CHotSpot::SetName(const std::string& name)
{
    if (name.empty())
        return false;
    if (std::strncmp(m_struHotSpot.Name, name.c_str(), 64) != 0) {
        CopyText(m_struHotSpot.Name, name);
        CHotSpotDataProcess::Update(m_struHotSpot);
    }
    return true;
}

bool CHotSpot::SetPosition(int x, int y)
{
    if (m_struHotSpot.XPos != x || m_struHotSpot.YPos != y) {
        m_struHotSpot.XPos = x;
        m_struHotSpot.YPos = y;
        CHotSpotDataProcess::Update(m_struHotSpot);
    }
    return true;
}

bool CHotSpot::SetColor(unsigned int color)
{
    if (m_struHotSpot.Color != color) {
        m_struHotSpot.Color = color;
        CHotSpotDataProcess::Update(m_struHotSpot);
    }
    return true;
}

bool CHotSpot::SetPicIndex(int picIndex)
{
    if (m_struHotSpot.PicIndex != picIndex) {
        m_struHotSpot.PicIndex = picIndex;
        CHotSpotDataProcess::Update(m_struHotSpot);
    }
    return true;
}

}  // namespace Zelvio
