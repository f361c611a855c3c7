#pragma once

#include "Public/CHandle.h"

class CPreviewPlayWnd;
class QString;
class QWidget;

namespace Zelvio {
class CGroup;
class CStream;
}

// What a play window asks of the main view page that holds it. The page
// implements it; a window that no page holds asks nothing.
class CMainViewPageHost {
public:
    virtual void UpdateBottomState() = 0;
    // The page runs a cycle over several of its windows.
    virtual bool IsMultiCyclePreview() const = 0;
    virtual void ShowSnapshotWnd(const QString& path) = 0;
    virtual void ShowStreamState(const Zelvio::CHandle<Zelvio::CStream>& camera) = 0;
    virtual void FullScreenCtrl() = 0;
    virtual bool IsFullScreen() const = 0;
    // The page and the camera configuration page share one top-level frame.
    virtual bool IsMainViewAndStreamConfigInSameFrame() const = 0;
    virtual void StopPlayWndPreview(CPreviewPlayWnd* window) = 0;
    virtual void SetSelectedPlayWnd(CPreviewPlayWnd* window, bool fromKeyboard) = 0;
    // Moves the play cursor of the page's time slider (seconds since 1970).
    virtual void SetTimeSlider(long) {}

    // What drops and double clicks on a held window ask; a page without a
    // group tree has nothing to give.
    virtual bool UiStartStreamPreview(Zelvio::CHandle<Zelvio::CStream>, CPreviewPlayWnd*) { return false; }
    virtual Zelvio::CHandle<Zelvio::CStream> GetStream(int, int) const { return {}; }
    virtual Zelvio::CHandle<Zelvio::CGroup> GetGroup(int) const { return {}; }
    virtual QWidget* GetGroupView() const { return nullptr; }
    virtual bool IsFullPlayArea(QWidget*) const { return false; }

protected:
    ~CMainViewPageHost() = default;
};
