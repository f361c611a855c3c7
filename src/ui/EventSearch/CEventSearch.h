#pragma once

#include "CEventSearchThread.h"

#include "Frame/CBaseFrame.h"
#include "liveview/CPlayWndGroup.h"

#include "InfoMgr/DeviceMgr/CAlarmIn.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Playback/CPlaybackEvent.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

class CAlarmInputModel;
class CEventPlaybackPlayWnd;
class CGroupModel;
#include "Public/Table/CTreeViewItem.h"
class GroupComboModel;
class QStandardItem;
class StreamComboModel;
class Ui_CEventSearchClass;

// Page type 4: one day of a camera's motion or an alarm input's recordings,
// found on its device, listed, drawn on the time slider and played in up to
// four windows at once.
class CEventSearch : public CBaseFrame, public Zelvio::CObserver {
    Q_OBJECT
public:
    enum EventSearchType { MotionDetection = 1, AlarmInput = 2 };

    explicit CEventSearch(QWidget* parent = nullptr);
    // Its form waits for the page's first showing or use.
    CEventSearch(QWidget* parent, FormLater later);
    ~CEventSearch() override;

    FrameType GetType() override { return FrameType::EventSearch; }
    bool IsClose() override;
    bool IsEnableSwitch() override;
    void OnUpdate() override;
    void OnClose() override;
    void StopWorking() override;
    void Update() override;
    bool IsFullScreen() const { return m_bFullScreen; }

    void SetEventSearchType(int type);
    void ReParseChannelPermisson();
    void Clear();
    void Reset();
    void StopPlayback();
    void ShowErrorCode();
    void OnFullScreen();
    void ExitFullScreen();

    // For the tests and the screenshots.
    Ui_CEventSearchClass* Form() const;
    Zelvio::CPlaybackEvent& Engine() { return m_playbackEvent; }
    CEventSearchThread& Worker() { return m_searchThread; }
    CAlarmInputModel* AlarmInputModel() const;
    CPlayWndGroup& WindowGroup();
    const std::vector<CEventPlaybackPlayWnd*>& Windows() const;
    const std::vector<unsigned>& WindowChannels() const { return m_wndChannels; }
    const std::vector<unsigned>& PermittedChannels() const { return m_permittedChannels; }
    int SearchType() const { return m_iSearchType; }
    bool ChannelFound() const { return m_bChannelFound; }
    QTimer& UpdateTimer() { return m_updateTimer; }

public slots:
    // The windows take the stored display scale.
    void OnDisplayScaleChanged();
    void OnEventSearchTypeChanged(bool checked);
    void GroupComboSelected(int row);
    void OnSearchEvent();
    void OnSearchError(const QString& text);
    void OnSetInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void OnSetTimeToView(QList<CDateTimePair> periods);
    void OnCancelEventSearch();
    void OnDoubleClicked(const QModelIndex& index);
    void OnDoubleClicked(int id);
    void OnStartPlayback(time_t time);
    void OnUpdateTime();
    void OnPlay();
    void OnPause();
    void OnStopAll();
    void OnStepPlay();
    void EnterTimeSliderArea();
    void LeaveTimeSliderArea();
    void OnMultiple(int position);
    void OnVoiceEnableChanded(int id, bool enabled);
    void OnVoiceStateChanged(int id, bool open);
    void OnVolumeChanged(int value);
    void OnOpenVoice(bool open);
    void OnClickPlayWnd(int id);
    void OnFullScreenCtrl();
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);
    void OnAlarmRemoved();

protected:
    void MakeForm() override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StoppedState();
    void StopDownloads();
    void Toast(const QString& text);
    void ToastAndEvent(const QString& text);
    void WriteLog(int type, const QString& text);
    Zelvio::CStreamPlayer* PlayerOf(int window);
    void UnobserveDevice();

    std::unique_ptr<Ui_CEventSearchClass> m_ui;
    // The shared models go before the pages at shut-down.
    QPointer<CGroupModel> m_pGroupModel;
    std::unique_ptr<GroupComboModel> m_pGroupComboModel;
    std::unique_ptr<StreamComboModel> m_pStreamComboModel;
    CAlarmInputModel* m_pAlarmInputModel = nullptr;
    Zelvio::CPlaybackEvent m_playbackEvent;
    CEventSearchThread m_searchThread;
    std::vector<CEventPlaybackPlayWnd*> m_playWnds;
    std::vector<void*> m_wndIds;
    std::vector<unsigned> m_wndChannels;
    std::vector<unsigned> m_permittedChannels;
    QStandardItem* m_pStreamItem = nullptr;
    QTimer m_updateTimer;
    CPlayWndGroup m_wndGroup;
    int m_iFocusWnd = 0;
    unsigned m_uLogGroupLSH = unsigned(-1);
    unsigned m_uLogStreamLSH = unsigned(-1);
    Zelvio::CHandle<Zelvio::CStream> m_hStream;
    Zelvio::CHandle<Zelvio::CAlarmIn> m_hAlarmIn;
    Zelvio::CHandle<Zelvio::CDevice> m_hDevice;
    Zelvio::CHandle<Zelvio::CGroup> m_hGroup;
    int m_iSearchType = 0;
    QPointer<QWidget> m_pHeldWnd;
    bool m_bFullScreen = false;
    bool m_bChannelFound = false;
};
