#pragma once

#include "Public/CSingleton.h"

// Which play window of the main view the control keyboard acts on: none
// until the user first selects one. GUI thread.
class CKBCmdReceverMgr : public Zelvio::CSingleton<CKBCmdReceverMgr> {
public:
    // Called whenever a play window becomes selected.
    void SetCurPreviewWndIndex(int index);
    // -1 while no window was selected yet.
    int GetCurPreviewWndIndex() const { return m_iNoWindow == -1 ? -1 : m_iWndIndex; }

private:
    int m_iNoWindow = -1;
    int m_iWndIndex = -1;
};
