/*
 * Opens the clip or the snapshot that a log row's cell refers to. The keys are read from the
 * cell's data roles, the file manager turns a key into a record, and the record's path must exist
 * on disk before a viewer that is a direct child of the owner shows it. A clip key takes
 * precedence over a snapshot key, and a cell with neither key does nothing.
 */
#include "LogActionOpener.h"

#include "CLogSearchData.h"

#include "CBusinessInterfaceMgr.h"
#include "Playback/CBasePlayWnd.h"
#include "Public/GuiHelper.h"
#include "liveview/SnapShotDialog.h"

#include "InfoMgr/FileMgr/CFileMgr.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QModelIndex>
#include <QWidget>

namespace {

// Marks an absent key; the player is given the same value for keys the cell lacks.
constexpr unsigned int kNone = unsigned(-1);

unsigned int KeyOf(const QModelIndex& index, int role)
{
    // A role the model does not fill gives an invalid QVariant, whose toUInt() would be 0 and pass
    // for a real key.
    const QVariant value = index.data(role);
    return value.isValid() ? value.toUInt() : kNone;
}

// The file of a found record when it is on disk; else empty, after a notice
// naming it (or nothing, when there is no record).
template <class Record>
QString PathOnDisk(QWidget* owner, bool found, const Record& record)
{
    const QString path = found ? qZelvio::ConvertToUnicode(record.FilePath, false) : QString();
    if (found && QFileInfo::exists(path))
        return path;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(
            path + QCoreApplication::translate("CLocalLogWidget", " is not exist."), owner, false);
    return QString();
}

}  // namespace

void OpenLogAction(QWidget* owner, const QModelIndex& index)
{
    const unsigned int clip = KeyOf(index, CLogSearchData::kClipRole);
    const unsigned int snapshot = KeyOf(index, CLogSearchData::kSnapshotRole);
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    if (clip != kNone) {
        Zelvio::tagClipFileData record;
        // A clip whose file is gone ends here after the notice; a snapshot key in the same cell is
        // not tried.
        if (PathOnDisk(owner, files->FindClipFileByLSH(record, clip), record).isEmpty())
            return;
        auto* player = owner->findChild<CBasePlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
        if (!player)
            player = new CBasePlayWnd(owner, true);
        // A player found above still has the keys of its previous clip, so each one is set again
        // before playing.
        player->DeviceLSH = KeyOf(index, CLogSearchData::kDeviceRole);
        player->ChannelLSH = kNone;
        player->GroupLSH = KeyOf(index, CLogSearchData::kGroupRole);
        player->StreamLSH = KeyOf(index, CLogSearchData::kCameraRole);
        player->SetPlayFileName(record.FilePath);
        player->OnStartPlay();
        player->show();
        return;
    }
    if (snapshot == kNone)
        return;
    Zelvio::tagSnapshotFileData record;
    const QString path = PathOnDisk(owner, files->FindSnapshotFileByLSH(record, snapshot), record);
    if (path.isEmpty())
        return;
    auto* dialog = owner->findChild<SnapShotDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new SnapShotDialog(owner);
    dialog->SetSnapFile(path);
    dialog->show();
}
