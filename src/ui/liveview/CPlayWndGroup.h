#pragma once

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QMap>
#include <QObject>

#include <vector>

class CEventPlaybackPlayWnd;

// The play windows of the event search page: their numbers, the one with
// the focus (yellow border), and what the page's last search permits them
// to switch to. GUI thread.
class CPlayWndGroup : public QObject {
    Q_OBJECT
public:
    explicit CPlayWndGroup(QObject* parent = nullptr);
    ~CPlayWndGroup() override;

    void AddPlay(const std::vector<CEventPlaybackPlayWnd*>& windows);
    void AddPlay(CEventPlaybackPlayWnd* window, int id);
    void Clear();
    // A window going away leaves the group and, with it, the focus.
    void Forget(CEventPlaybackPlayWnd* window);
    int GetId(CEventPlaybackPlayWnd* window) const;
    int GetFocusId() const;
    void NextSelectState(CEventPlaybackPlayWnd* window);
    void SetAllPerIndex(const std::vector<unsigned int>& channels,
                        const std::vector<Zelvio::CHandle<Zelvio::CStream>>& cameras);

    const std::vector<unsigned int>& GetChannels() const { return m_channels; }
    const std::vector<Zelvio::CHandle<Zelvio::CStream>>& GetStreams() const { return m_streams; }

signals:
    void Clicked(int iId);

private:
    QMap<CEventPlaybackPlayWnd*, int> m_ids;
    CEventPlaybackPlayWnd* m_pFocus = nullptr;
    std::vector<unsigned int> m_channels;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> m_streams;
};
