#pragma once

#include "Public/CSingleton.h"

#include <atomic>

// Which play window of the main view the control keyboard acts on: none
// until the user first selects one, and the lock of a locked client, while
// which keyboard messages are dropped. GUI thread; the lock may be read from
// any.
class CKBCmdReceverMgr : public Zelvio::CSingleton<CKBCmdReceverMgr> {
public:
    // Called whenever a play window becomes selected.
    void SetCurPreviewWndIndex(int index);
    // -1 while no window was selected yet.
    int GetCurPreviewWndIndex() const { return m_iNoWindow == -1 ? -1 : m_iWndIndex; }
    // Set by the unlock dialog when it opens, cleared by a successful unlock.
    void SetLock(bool locked) { m_bLock = locked; }
    bool IsLock() const { return m_bLock; }

private:
    int m_iNoWindow = -1;
    int m_iWndIndex = -1;
    std::atomic<bool> m_bLock{false};
};
