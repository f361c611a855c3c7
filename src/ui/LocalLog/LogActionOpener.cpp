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

constexpr unsigned int kNone = unsigned(-1);

unsigned int KeyOf(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.isValid() ? value.toUInt() : kNone;
}

void ShowMissing(QWidget* owner, const QString& path)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(
            path + QCoreApplication::translate("CLocalLogWidget", " is not exist."), owner, false);
}

}  // namespace

void OpenLogAction(QWidget* owner, const QModelIndex& index)
{
    const unsigned int clip = KeyOf(index, CLogSearchData::kClipRole);
    const unsigned int snapshot = KeyOf(index, CLogSearchData::kSnapshotRole);
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    if (clip != kNone) {
        Zelvio::tagClipFileData record;
        const bool found = files->FindClipFileByLSH(record, clip);
        const QString path = found ? qZelvio::ConvertToUnicode(record.FilePath, false) : QString();
        if (!found || !QFileInfo::exists(path)) {
            ShowMissing(owner, path);
            return;
        }
        auto* player = owner->findChild<CBasePlayWnd*>(QString(), Qt::FindDirectChildrenOnly);
        if (!player)
            player = new CBasePlayWnd(owner, true);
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
    const bool found = files->FindSnapshotFileByLSH(record, snapshot);
    const QString path = found ? qZelvio::ConvertToUnicode(record.FilePath, false) : QString();
    if (!found || !QFileInfo::exists(path)) {
        ShowMissing(owner, path);
        return;
    }
    auto* dialog = owner->findChild<SnapShotDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new SnapShotDialog(owner);
    dialog->SetSnapFile(path);
    dialog->show();
}
