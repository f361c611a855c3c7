#pragma once

#include "CPagedSearchWorker.h"

#include "Playback/CPictureFile.h"

#include <corlink/Corlink.h>

#include <QList>
#include <QMetaType>

#include <ctime>

class CTreeViewItem;

namespace Zelvio {
class CPlaybackPicture;
}

Q_DECLARE_METATYPE(Zelvio::CPictureFile*)

// Runs the picture engine's search of one camera's pictures on a device and
// hands them over as rows in pages of 500. Each row carries its picture in
// column 6; the pictures stay the engine's, so the owner empties the table
// before a new search makes the engine forget them.
class RemoteSnapshotSearchThread : public CPagedSearchWorker {
    Q_OBJECT
public:
    static constexpr int kPageSize = 500;
    static constexpr int kViewColumn = 4;
    static constexpr int kPictureColumn = 6;
    // What SignalSnapshotSearchException carries.
    enum Exception { kNothingFound = 0, kNoPrivilege = 1, kSearchFailed = 2 };

    explicit RemoteSnapshotSearchThread(Zelvio::CPlaybackPicture* engine);
    ~RemoteSnapshotSearchThread() override;

    // Only while the thread is idle.
    void SetSearchInfo(int loginId, const CORLINK_FIND_PICTURE_PARAM& param);
    // Also ends an engine search under way.
    void stop() override;

    int Channel() const { return m_lChannel; }
    int PictureType() const { return m_iPictureType; }
    static CTreeViewItem* MakeRow(Zelvio::CPictureFile* picture, int id);

signals:
    void SignalSetSnapshotInfo(QList<CTreeViewItem*> items, int delivered, int total);
    void SignalSnapshotSearchException(int code);

protected:
    void run() override;

private:
    Zelvio::CPlaybackPicture* const m_pPlaybackPicture;
    int m_lUserID = -1;
    int m_lChannel = -1;
    time_t m_tStartTime = 0;
    time_t m_tStopTime = 0;
    int m_iPictureType = 255;
};
