#pragma once

#include "Dialog/CBaseDialog.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <memory>

class CPreviewPlayFrame;
class QGridLayout;

namespace Zelvio {
class CPreviewChannel;
class CPreviewStream;
}  // namespace Zelvio

// Live video of one camera, or of one bare device channel, in a small
// fixed-size dialog outside the main view. At most one of the two previews
// runs: each start stops both first, and closing stops both.
class CPreviewPlayDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CPreviewPlayDlg(QWidget* parent = nullptr);
    ~CPreviewPlayDlg() override;

    // Logs the camera's device in when offline and checks the preview right.
    bool StartPreview(Zelvio::CHandle<Zelvio::CStream>& camera);
    // No login and no camera right: the caller is a device-management page,
    // so the user's Device Management right is checked, silently.
    bool StartPreview(Zelvio::CHandle<Zelvio::CChannel>& channel);
    void StopPreview();
    // Non-blocking, as a frameless tool window above its parent.
    void ShowWnd();
    WId GetPlayWndId() const;

signals:
    void ClosedSignal();

protected:
    void closeEvent(QCloseEvent* event) override;

    QWidget* m_pRenderWnd = nullptr;
    CPreviewPlayFrame* m_pPlayFrame = nullptr;
    QGridLayout* m_pLayout = nullptr;
    // Taken once: the render surface is never re-created, so it stays valid.
    WId m_hWnd = 0;
    // Owned by the play frame's preview manager.
    Zelvio::CPreviewStream* m_pPreviewStream = nullptr;
    std::unique_ptr<Zelvio::CPreviewChannel> m_pPreviewChannel;
};
