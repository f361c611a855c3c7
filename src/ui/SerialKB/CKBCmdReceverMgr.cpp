/*
 * Changes the keyboard's window; the first real index ends the "none" state.
 */
#include "CKBCmdReceverMgr.h"

void CKBCmdReceverMgr::SetCurPreviewWndIndex(int index)
{
    if (index == m_iWndIndex)
        return;
    m_iNoWindow = 0;
    m_iWndIndex = index;
}
