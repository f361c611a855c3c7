/*
 * Keeps a map from each registered panel to the channel it had when it was added, and uses it to
 * pass a PTZ state from one panel to its peers. UpdateState asks the sender for its current
 * channel and matches that against the stored ones.
 */
#include "CPTZMgr.h"

#include "CPTZControlWnd.h"

#include "InfoMgr/DeviceMgr/CChannel.h"

#include <QList>

using Zelvio::CChannel;
using Zelvio::CHandle;

CPTZMgr::~CPTZMgr() = default;

bool CPTZMgr::AddList(CPTZControlWnd* panel)
{
    if (!panel)
        return false;
    CHandle<CChannel> channel = panel->GetHChannel();
    if (channel.Empty())
        return false;
    // Adding a listed panel again replaces its stored channel, so a panel is never held twice.
    m_panels.insert(panel, channel);
    return true;
}

bool CPTZMgr::RemoveList(CPTZControlWnd* panel)
{
    if (!panel)
        return false;
    m_panels.remove(panel);
    return true;
}

bool CPTZMgr::ContainWnd(CPTZControlWnd* panel) const
{
    return m_panels.contains(panel);
}

void CPTZMgr::UpdateState(CPTZControlWnd* from, CChannelPTZState state, int index)
{
    if (!from)
        return;
    CHandle<CChannel> channel = from->GetHChannel();
    if (channel.Empty())
        return;
    // Collected first: a panel may rebind, and so change the map, while it is told.
    QList<CPTZControlWnd*> panels;
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        if (it.value() == channel)
            panels.push_back(it.key());
    // An earlier panel's update may have removed a later one, so each is looked up again before it
    // is called.
    for (CPTZControlWnd* panel : panels)
        if (m_panels.contains(panel))
            panel->UpdateState(state, index);
}
