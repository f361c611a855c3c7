#pragma once

#include <functional>

class QString;
class QWidget;

// What the title bars ask of the application object: the client's lock
// state, the login dialog for unlocking and switching users, and the windows
// of other parts of the client that the main menu opens. The application
// object implements it and registers itself with CWindowTitle::SetHost; with
// no host registered those commands do nothing.
class CWindowTitleHost {
public:
    enum Viewer { SnapshotViewer = 0, VideoPlayer = 1, LogViewer = 2 };
    enum LoginType { SwitchUser = 1, Unlock = 2 };

    virtual ~CWindowTitleHost() = default;

    // The lock state meant for the whole client.
    virtual void SetClientLocked(bool locked) = 0;
    // Runs the login dialog of the type modally with the parent; lockRequest
    // receives each lock request the dialog makes (its Cancel in the unlock
    // mode asks to stay locked). True when the user's password was right and
    // the dialog performed the switch or the unlock.
    virtual bool RunLoginDialog(LoginType type, QWidget* parent, const std::function<void(bool)>& lockRequest) = 0;

    // A voice talk or a voice broadcast runs: a user switch must wait.
    virtual bool IsVoiceRunning() { return false; }
    // A new non-modal viewer of the kind with the parent, or null.
    virtual QWidget* CreateViewer(Viewer, QWidget*) { return nullptr; }
    // Points the snapshot viewer at a folder or picture.
    virtual void SetSnapFile(QWidget*, const QString&) {}
    // The client options dialog on a page (0 General, 1 File, 2 Alarm Sound,
    // 3 Email), modal.
    virtual void RunSystemOption(int, QWidget*) {}
    // The arming dialog of devices and NVRs, modal.
    virtual void RunDeviceSetalarm(QWidget*) {}
    // The voice broadcast window, non-modal.
    virtual void ShowBroadcast(QWidget*) {}
    // The first-run guide, modal.
    virtual void RunGuide(QWidget*) {}
};
