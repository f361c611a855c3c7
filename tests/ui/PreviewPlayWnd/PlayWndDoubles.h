/*
 * Stands in for the main view around the play windows, so that tests can run these windows without
 * it. What a window reports is counted or stored in public fields, and what it asks is answered
 * from fields the test sets or from fixed values. Questions about a camera are answered by the
 * container from the live state of the windows in its list, so a test has to add its windows there
 * first. The container installs itself as the shared host instance for as long as it exists, so it
 * must be created before a window looks the host up.
 */
#pragma once

#include "MainView/CMainViewContainerHost.h"
#include "MainView/CMainViewPageHost.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "liveview/CStreamStateWnd.h"

#include "InfoMgr/GroupMgr/CStream.h"

#include <QStandardItem>
#include <QString>
#include <QWidget>

#include <vector>

namespace ZelvioTest {

// The container as the play windows see it: the windows it was given, a
// tree item for every camera unless told otherwise, and what it was told.
class ContainerDouble : public CMainViewContainerHost {
public:
    // Only one container can be installed at a time: a second would take the place of the first,
    // and the end of either clears the instance.
    ContainerDouble() { SetInstance(this); }
    ~ContainerDouble() { SetInstance(nullptr); }
    // A copy would clear the shared instance when destroyed, although the original is still in
    // use.
    ContainerDouble(const ContainerDouble&) = delete;
    ContainerDouble& operator=(const ContainerDouble&) = delete;

    bool IsStateSaved() const override { return saved; }
    bool IsPlayWndInCyclePreview(int id) const override { return cyclingWindow == id; }
    QStandardItem* GetStreamItem(const Zelvio::CHandle<Zelvio::CStream>&) const override
    {
        // One item serves every camera. The cast is needed because the method is const but the
        // interface hands out a changeable item.
        return withItems ? const_cast<QStandardItem*>(&item) : nullptr;
    }
    void UpdateStreamIcon(const Zelvio::CHandle<Zelvio::CStream>&) override { ++iconUpdates; }
    void SetStreamRecordState(bool on, unsigned int key) override { recordStates.push_back({on, key}); }
    void SetStreamTalkState(bool on, unsigned int key) override { talkStates.push_back({on, key}); }
    bool IsStreamPreview(const Zelvio::CHandle<Zelvio::CStream>& camera) const override
    {
        for (CPreviewPlayWnd* window : windows) {
            if (window->IsPreviewing() && window->GetPreviewStream() == camera)
                return true;
        }
        return false;
    }
    bool IsStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) const override
    {
        for (CPreviewPlayWnd* window : windows) {
            if (window->IsLocalRecord() && window->GetPreviewStream() == camera)
                return true;
        }
        return false;
    }
    void StopStreamRecord(const Zelvio::CHandle<Zelvio::CStream>& camera) override
    {
        // Does not stop at the first match, since several windows may be recording the same
        // camera.
        for (CPreviewPlayWnd* window : windows) {
            if (window->IsLocalRecord() && window->GetPreviewStream() == camera)
                window->StopLocalRecord();
        }
    }

    QPoint GetPTZPos(CMainViewPageHost* page) override
    {
        // Remembers the page that asked last, which GetShowPtzMainView then reports.
        ptzPage = page;
        return ptzPos;
    }
    CMainViewPageHost* GetShowPtzMainView() const override { return ptzPage; }

    // Not owned: the test fills it and must keep the windows alive while the container can still
    // be asked.
    std::vector<CPreviewPlayWnd*> windows;
    CMainViewPageHost* ptzPage = nullptr;
    QPoint ptzPos;
    bool saved = false;
    bool withItems = true;
    // With -1, no window with an id from 0 up counts as cycling.
    int cyclingWindow = -1;
    int iconUpdates = 0;
    std::vector<std::pair<bool, unsigned int>> recordStates;
    std::vector<std::pair<bool, unsigned int>> talkStates;
    QStandardItem item;
};

// A page that holds windows: it records what they ask and shows the camera
// state window as a page does.
class PageDouble : public QWidget, public CMainViewPageHost {
public:
    void UpdateBottomState() override { ++bottomUpdates; }
    bool IsMultiCyclePreview() const override { return multiCycle; }
    void ShowSnapshotWnd(const QString& path) override { snapshots.push_back(path); }
    void ShowStreamState(const Zelvio::CHandle<Zelvio::CStream>& camera) override
    {
        // The same state window is used for every camera, so a later call points it at the new
        // one.
        g_StartStreamStateWnd(&stateWnd, camera, this);
        stateWnd.show();
    }
    void FullScreenCtrl() override { ++fullScreenSwitches; }
    bool IsFullScreen() const override { return false; }
    bool IsMainViewAndStreamConfigInSameFrame() const override { return true; }
    // Really stops the window instead of only noting the request, so its preview state changes as
    // the caller expects.
    void StopPlayWndPreview(CPreviewPlayWnd* window) override { window->StopPreview(); }
    void SetSelectedPlayWnd(CPreviewPlayWnd* window, bool) override { selected = window; }

    bool multiCycle = false;
    int bottomUpdates = 0;
    int fullScreenSwitches = 0;
    std::vector<QString> snapshots;
    CPreviewPlayWnd* selected = nullptr;
    CStreamStateWnd stateWnd;
};

}  // namespace ZelvioTest
