#pragma once

#include "Public/CHandle.h"

#include <QPoint>

class CMainViewPageHost;
class CPTZControlWnd;
class QStandardItem;

namespace Zelvio {
class CStream;
}

// What a play window asks of the container that lends it to the pages:
// questions across all windows and the camera's tree item. One container
// registers itself for the process; without one a window acts as one that
// no page holds.
class CMainViewContainerHost {
public:
    static CMainViewContainerHost* Instance();
    // The container registers itself when built and unregisters (null) when
    // it goes; tests put in a double.
    static void SetInstance(CMainViewContainerHost* container);

    // The live view's state was saved at shut-down: the windows no longer
    // change the preview work state.
    virtual bool IsStateSaved() const = 0;
    virtual bool IsPlayWndInCyclePreview(int windowId) const = 0;
    // Null when the group model has no item for the camera.
    virtual QStandardItem* GetStreamItem(const Zelvio::CHandle<Zelvio::CStream>& camera) const = 0;
    virtual void UpdateStreamIcon(const Zelvio::CHandle<Zelvio::CStream>& camera) = 0;
    virtual void SetStreamRecordState(bool recording, unsigned int streamLsh) = 0;
    virtual void SetStreamTalkState(bool talking, unsigned int streamLsh) = 0;
    virtual bool IsStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const = 0;
    virtual bool IsStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) const = 0;
    virtual void StopStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) = 0;
    // Where the PTZ panel is to stand for the page, which becomes the page the
    // panel was last placed for.
    virtual QPoint GetPTZPos(CMainViewPageHost* page) = 0;
    // The page the PTZ panel was last placed for; null before.
    virtual CMainViewPageHost* GetShowPtzMainView() const = 0;
    // The shared PTZ panel, made at the first asking and then held by every
    // page and the windows they hold; null where there is none.
    virtual CPTZControlWnd* GetPTZWnd() { return nullptr; }
    // The two windows swap what they show.
    virtual bool ExchangePreview(int, int) { return false; }

protected:
    ~CMainViewContainerHost() = default;
};
