#include "CPlayWndGroup.h"

#include "EventSearch/CEventPlaybackPlayWnd.h"

CPlayWndGroup::CPlayWndGroup(QObject* parent) : QObject(parent) {}

CPlayWndGroup::~CPlayWndGroup()
{
    Clear();
}

void CPlayWndGroup::AddPlay(const std::vector<CEventPlaybackPlayWnd*>& windows)
{
    Clear();
    for (CEventPlaybackPlayWnd* window : windows)
        AddPlay(window, m_ids.size());
}

void CPlayWndGroup::AddPlay(CEventPlaybackPlayWnd* window, int id)
{
    if (!window)
        return;
    m_ids[window] = id;
    window->SetGroup(this);
    window->SetId(unsigned(id));
}

void CPlayWndGroup::Clear()
{
    for (auto it = m_ids.begin(); it != m_ids.end(); ++it) {
        if (it.key()->GetGroup() == this)
            it.key()->SetGroup(nullptr);
    }
    m_ids.clear();
}

void CPlayWndGroup::Forget(CEventPlaybackPlayWnd* window)
{
    m_ids.remove(window);
    if (m_pFocus == window)
        m_pFocus = nullptr;
}

int CPlayWndGroup::GetId(CEventPlaybackPlayWnd* window) const
{
    return m_ids.value(window, -1);
}

int CPlayWndGroup::GetFocusId() const
{
    return GetId(m_pFocus);
}

void CPlayWndGroup::NextSelectState(CEventPlaybackPlayWnd* window)
{
    if (!window || window == m_pFocus)
        return;
    if (m_pFocus)
        m_pFocus->SetBorderColor(0);
    window->SetBorderColor(1);
    // Slots still see the previous focus.
    emit Clicked(GetId(window));
    m_pFocus = window;
}

void CPlayWndGroup::SetAllPerIndex(const std::vector<unsigned int>& channels,
                                   const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras)
{
    m_channels = channels;
    m_streams = cameras;
}
