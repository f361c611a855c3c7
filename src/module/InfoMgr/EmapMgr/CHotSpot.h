#pragma once

#include "InfoMgr/DataProcess/CHotSpotDataProcess.h"
#include "Public/CHandle.h"
#include "Public/CObservable.h"

#include <string>

namespace Zelvio {

class CStream;

// A camera placed on a map. Setters write the row at once and notify nobody.
class CHotSpot : public CObservable {
public:
    CHotSpot(const tagHotSpotData& spot, CHandle<CStream> stream);
    ~CHotSpot() override;

    bool SetName(const std::string& name);
    bool SetPosition(int x, int y);
    bool SetColor(unsigned int color);
    bool SetPicIndex(int picIndex);

    const tagHotSpotData& GetHotSpotData() const { return m_struHotSpot; }
    const CHandle<CStream>& GetStream() const { return m_hStream; }

private:
    tagHotSpotData m_struHotSpot;
    CHandle<CStream> m_hStream;
};

}  // namespace Zelvio
