#pragma once

#include "InfoMgr/DataProcess/CHotZoneDataProcess.h"
#include "Public/CObservable.h"

#include <string>

namespace Zelvio {

// A region of a map that leads to the map of another group, named by its
// row key only. Setters write the row at once and notify nobody.
class CHotZone : public CObservable {
public:
    explicit CHotZone(const tagHotZoneData& zone);
    ~CHotZone() override;

    bool SetName(const std::string& name);
    bool SetPosition(int x, int y);
    bool SetColor(unsigned int color);
    bool SetPicIndex(int picIndex);

    const tagHotZoneData& GetHotZoneData() const { return m_struHotZone; }

private:
    tagHotZoneData m_struHotZone;
};

}  // namespace Zelvio
