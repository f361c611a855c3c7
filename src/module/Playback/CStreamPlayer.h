#pragma once

#include "CObservableStreamPlayer.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <zorp/Zorp.h>

namespace Zelvio {

// Plays the recordings of one camera into a window. So far it keeps what
// its observers read besides the state: the record of the clip it made last.
class CStreamPlayer : public CObservableStreamPlayer, public CBaseErrorCode {
public:
    CStreamPlayer() = default;
    ~CStreamPlayer() override = default;
    CStreamPlayer(const CStreamPlayer&) = delete;
    CStreamPlayer& operator=(const CStreamPlayer&) = delete;

    // The row of the clip file made last; LSH -1 before the first.
    tagClipFileData GetLastClipFile() const;
    void SetLastClipFile(const tagClipFileData& clip);

private:
    tagClipFileData m_lastClip;
    mutable ZORP_Mutex m_playerMutex;
};

}  // namespace Zelvio
