#include "RemoteSnapshotSearchThread.h"

#include "RemoteFileRows.h"

#include "Playback/CPictureFile.h"
#include "Playback/CPlaybackPicture.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/TimeString.h"

#include <vector>

RemoteSnapshotSearchThread::RemoteSnapshotSearchThread(Zelvio::CPlaybackPicture* engine) : m_pPlaybackPicture(engine)
{
    qRegisterMetaType<Zelvio::CPictureFile*>("CPictureFile *");
}

RemoteSnapshotSearchThread::~RemoteSnapshotSearchThread()
{
    StopAndWait();
}

void RemoteSnapshotSearchThread::SetSearchInfo(int loginId, const CORLINK_FIND_PICTURE_PARAM& param)
{
    m_lUserID = loginId;
    m_lChannel = param.channel;
    m_iPictureType = param.pictureType;
    m_tStartTime = RemoteFileRows::Seconds(param.startTime);
    m_tStopTime = RemoteFileRows::Seconds(param.stopTime);
    if (m_pPlaybackPicture)
        m_pPlaybackPicture->StopFind = false;
}

void RemoteSnapshotSearchThread::stop()
{
    if (m_pPlaybackPicture)
        m_pPlaybackPicture->StopFind = true;
    CPagedSearchWorker::stop();
}

CTreeViewItem* RemoteSnapshotSearchThread::MakeRow(Zelvio::CPictureFile* picture, int id)
{
    auto* row = new CTreeViewItem();
    RemoteFileRows::SetId(*row, id, true);
    row->SetData(1, Qt::DisplayRole, qZelvio::ConvertToUnicode(picture->FileName.c_str(), false));
    row->SetData(2, Qt::DisplayRole, QString::fromStdString(Zelvio::StdTimeToString(picture->Time)));
    row->SetData(3, Qt::DisplayRole, RemoteFileRows::SizeText(picture->FileSize, 10, 'K'));
    RemoteFileRows::SetViewButton(*row, kViewColumn);
    row->SetData(kPictureColumn, Qt::UserRole, QVariant::fromValue(picture));
    return row;
}

void RemoteSnapshotSearchThread::run()
{
    if (!m_pPlaybackPicture)
        return;
    m_pPlaybackPicture->SetParams(m_lUserID, unsigned(m_lChannel));
    std::vector<Zelvio::CPictureFile*> pictures;
    if (!m_pPlaybackPicture->FindPicFiles(pictures, long(m_tStartTime), long(m_tStopTime), m_iPictureType,
                                          std::string())) {
        emit SignalSnapshotSearchException(kSearchFailed);
        return;
    }
    if (IsStopped())
        return;
    const int total = int(pictures.size());
    if (total == 0) {
        emit SignalSnapshotSearchException(kNothingFound);
        return;
    }
    DeliverPages(
        total, kPageSize, [&](int index) { return MakeRow(pictures[size_t(index)], index + 1); },
        [this](const QList<CTreeViewItem*>& rows, int delivered, int all) {
            emit SignalSetSnapshotInfo(rows, delivered, all);
        });
}
