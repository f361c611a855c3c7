#pragma once

#include "Dialog/CBaseDialog.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <corlink/Corlink.h>

#include <QTimer>

#include <memory>

namespace Ui {
class CStreamStateClass;
}

// The small "Camera State" window: a camera's group and name over the
// channel's work state as the device reports it, read at the start and then
// every period, newest row on top. One window is shared by the pages; its
// close button only hides it. GUI thread.
class CStreamStateWnd : public CBaseDialog {
    Q_OBJECT
public:
    explicit CStreamStateWnd(QWidget* parent = nullptr);
    ~CStreamStateWnd() override;

    void SetHStream(const Zelvio::CHandle<Zelvio::CStream>& camera);
    // False when the camera is empty or the first reading failed; the
    // readings go on all the same unless the camera is gone.
    bool StartUpdate();
    void StopUpdate();
    Zelvio::CHandle<Zelvio::CStream> GetCurrentStream() const { return m_hStream; }
    bool GetChannelState(Zelvio::CHandle<Zelvio::CStream>& camera, CORLINK_CHANNELSTATE_V30& state);
    void InsertData(CORLINK_CHANNELSTATE_V30& state);
    void ClearStreamInfo();
    // The work-state read keeps no device error: both stay as given.
    void GetLastError(unsigned int& module, unsigned int& code);
    bool IsUpdating() const { return m_timer.isActive(); }
    int RowCount() const;
    QString CellText(int row, int column) const;

    // What a bit rate in bits per second shows: kilobits rounded down, but
    // any rate above zero at least 1.
    static unsigned int BitrateText(uint32_t bitsPerSecond);

public slots:
    void ClickedCloseBtn();
    void UpdateStreamState();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Laid out only now: the window widens where the headers need it.
    void showEvent(QShowEvent* event) override;

private:
    void ClearTable();
    void Forget();

    std::unique_ptr<Ui::CStreamStateClass> m_ui;
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    int m_iMaxRows = 10;
    QTimer m_timer;
};

// What a page does to show the window for a camera: give it the camera,
// start its readings and report a failed start. The message carries the
// device error only when there is one.
bool g_StartStreamStateWnd(CStreamStateWnd* window, const Zelvio::CHandle<Zelvio::CStream>& camera,
                           QWidget* parent);
