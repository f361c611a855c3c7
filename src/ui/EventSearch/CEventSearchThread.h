#pragma once

#include "Event/CDateTimePair.h"

#include "InfoMgr/DeviceMgr/CAlarmIn.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "Public/CHandle.h"

#include <QList>
#include <QString>
#include <QThread>

#include "Public/Table/CRowPageHandOver.h"
#include "Public/Table/CTreeViewItem.h"

namespace Zelvio {
class CPlaybackEvent;
}

// Searches one camera's motion or one alarm input's recordings through the
// page's engine and hands the rows over in batches of 500, waiting after
// each until the page has shown it (StartNow).
class CEventSearchThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kBatchSize = 500;

    explicit CEventSearchThread(QObject* parent = nullptr);
    ~CEventSearchThread() override;

    // Only while the thread is idle.
    void SetEventInfo(const Zelvio::CHandle<Zelvio::CAlarmIn>& alarmIn, long begin, long end);
    void SetEventInfo(const Zelvio::CHandle<Zelvio::CChannel>& camera, long begin, long end);
    void StartThread();
    void StartNow();
    void StopThread();

    // The receiver of SetInfoToView takes the rows; until then the thread
    // owns them and frees them when it goes.
    void ClaimBatch(const QList<CTreeViewItem*>& items);
    bool IsStopFlagSet() const;

    static void RegisterMetaTypes();
    // The text of a found row's kind, as its Type column shows it.
    static QString TypeText(bool cameraMode);

    // The page's engine; set once before the first search.
    Zelvio::CPlaybackEvent* m_pPlaybackEvent = nullptr;

signals:
    void SetInfoToView(QList<CTreeViewItem*> items, int delivered, int total);
    void SetTimeToView(QList<CDateTimePair> periods);
    void SignalSearchFail();
    void SendWriteOver();
    void SendSearchError(QString text);

protected:
    void run() override;

private:
    Zelvio::CHandle<Zelvio::CChannel> m_hCamera;
    Zelvio::CHandle<Zelvio::CAlarmIn> m_hAlarmIn;
    long m_lBegin = 0;
    long m_lEnd = 0;
    bool m_bCameraMode = true;
    CRowPageHandOver m_handOver;
};
