/*
 * Fills the inherited picture browser with recorded clips. Opening a group and searching both
 * query the file manager and end in ShowPicList, which shows the covers and then stores each
 * clip's path, name, record key and stream key at its position. Saving and playing read those
 * stored values back, so they work on the clips and not on the covers.
 */
#include "CDisplayPlayBackVideo.h"

#include "CPictureFilterBarForm.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/SendEmail.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CBasePlayWnd.h"
#include "Playback/CPicLabelList.h"
#include "Public/CSingleton.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QLabel>

namespace {

// Texts are looked up under the context "QObject", not the class context that tr() uses; one that
// has no translation there comes back as it is.
QString ClipSharedText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

}  // namespace

CDisplayPlayBackVideo::CDisplayPlayBackVideo(QWidget* parent) : CDisplayPlayBackVideo(parent, QString(), QString())
{
}

CDisplayPlayBackVideo::CDisplayPlayBackVideo(QWidget* parent, const QString& name, const QString& styleSheet)
    : CDisplayPicture(parent, name, styleSheet)
{
    m_pTitle->setText(tr("Local Clips"));
}

QString CDisplayPlayBackVideo::CoverOf(const QString& clip)
{
    // The test is case-sensitive: "a/b.mp4" gives "a/b.jpg", but "a/b.MP4" comes back unchanged.
    // Only the end is cut, so "x.mp4.d/c.mp4" becomes "x.mp4.d/c.jpg".
    if (!clip.endsWith(QLatin1String(".mp4")))
        return clip;
    return clip.left(clip.size() - 4) + QStringLiteral(".jpg");
}

int CDisplayPlayBackVideo::SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group)
{
    // This has to run first: it keeps the group in m_hGroup and moves the stop time, and the query
    // below reads both.
    if (!OpenForGroup(group))
        return -1;
    std::vector<Zelvio::tagClipFileData> records;
    Zelvio::CSingleton<Zelvio::CFileMgr>::Instance()->FindClipFilesByGroup(
        records, long(StartTime().toSecsSinceEpoch()), long(StopTime().toSecsSinceEpoch()), m_hGroup);
    return ShowPicList(records);
}

void CDisplayPlayBackVideo::SearchPicture()
{
    long start = 0;
    long stop = 0;
    if (!SearchSpan(start, stop))
        return;
    std::vector<Zelvio::tagClipFileData> records;
    Zelvio::CFileMgr* files = Zelvio::CSingleton<Zelvio::CFileMgr>::Instance();
    // A key of 0 or more narrows the search to one stream; -1 searches the whole group.
    const int stream = SelectedStreamKey();
    if (stream >= 0)
        files->FindClipFilesByStream(records, start, stop, unsigned(stream));
    else
        files->FindClipFilesByGroup(records, start, stop, m_hGroup);
    // The old pictures go only now, so a span refused above leaves the earlier result on the page.
    ClearResult();
    ShowPicList(records);
}

// Covers and tips are built in record order, because position i of the grid must belong to
// records[i] when SetPrivateData stores the values. With no pictures to show it returns -1 and
// stores nothing.
int CDisplayPlayBackVideo::ShowPicList(const std::vector<Zelvio::tagClipFileData>& records)
{
    QList<QString> covers;
    QList<QString> tips;
    for (const Zelvio::tagClipFileData& record : records) {
        covers << CoverOf(qZelvio::ConvertToUnicode(record.FilePath, false));
        tips << GetPicTooltip(record);
    }
    if (ShowPictures(tr("Local Clips"), covers, tips) != 0)
        return -1;
    SetPrivateData(records);
    return 0;
}

void CDisplayPlayBackVideo::SetPrivateData(const std::vector<Zelvio::tagClipFileData>& records)
{
    for (size_t i = 0; i < records.size(); ++i)
        SetItemRoles(int(i), records[i].FilePath, records[i].FileName, records[i].LSH, records[i].StreamLSH);
}

QString CDisplayPlayBackVideo::GetPicTooltip(const Zelvio::tagClipFileData& record) const
{
    // Bytes become MiB: 3145728 gives "3.00", while 5000 would print as "0.00" and is raised to
    // "0.01", as is an empty file.
    float megabytes = float(record.FileSize) * (1.0f / 1048576.0f);
    if (megabytes < 0.01f)
        megabytes = 0.01f;
    QString size;
    size.setNum(megabytes, 'f', 2);
    return QStringList{tr("Name:") + QLatin1Char(' ') + qZelvio::ConvertToUnicode(record.FileName, false),
                       tr("Path:") + QLatin1Char(' ') + qZelvio::ConvertToUnicode(record.FilePath, false),
                       tr("Size(MB):") + size,
                       tr("Create Time:") + QLatin1Char(' ')
                           + qZelvio::LocalDateTimeText(qint64(record.CreateTime))}
        .join(QLatin1Char('\n'));
}

// The base class runs the whole removal; this override supplies the texts and the call that
// deletes one clip by its key.
bool CDisplayPlayBackVideo::RemovePicture()
{
    return RemoveSelected(ClipSharedText("Please choose a clip."), tr("Delete File"),
                          tr("Are you sure you want to delete selected files?"), tr("Remove file failed!"),
                          [](Zelvio::CFileMgr* files, uint key) { return files->DelClipFile(key, true); });
}

bool CDisplayPlayBackVideo::SaveAs()
{
    const QList<CDataItem*> items = SelectedItems();
    if (items.isEmpty()) {
        Toast(ClipSharedText("Please choose a clip."));
        return false;
    }
    // Asked for the whole selection before a path is gathered, so a refusal copies nothing.
    if (!HasPermissionForAll(items, Zelvio::tagPermissionData::BackupLocalRecordFile)) {
        ToastAndEvent(ClipSharedText("No backup record file privilege."));
        return false;
    }
    QStringList paths;
    for (CDataItem* item : items)
        paths << item->GetData(RolePath).toString();
    return SaveAsFiles(paths, false, true);
}

bool CDisplayPlayBackVideo::SendEmailWithFile()
{
    const QStringList paths = SelectedPaths();
    if (paths.isEmpty()) {
        Toast(ClipSharedText("Please choose a clip."));
        return false;
    }
    // Only a negative size refuses: 5242880 bytes in total still pass, one more does not.
    if (MailSize(paths, tr("The size of file(s) should be less then 5M."), true) < 0)
        return false;
    SendEmail(tr("Record"), tr("clip"), paths, this);
    return true;
}

void CDisplayPlayBackVideo::OnLabelDbClicked(uint uLsh)
{
    if (m_keys.contains(uLsh))
        PlayLocalFile(uLsh);
}

// Two keys are involved: the argument finds the item in the page's model, and the item's RoleKey
// value finds the clip record. A failed lookup returns before the player is created or changed.
void CDisplayPlayBackVideo::PlayLocalFile(uint key)
{
    CDataItem* item = Item(key);
    if (!item)
        return;
    // Role 33 is the clip's own path: a folder named like "x.mp4.d" stays.
    const QString path = item->GetData(RolePath).toString();
    const uint recordKey = item->GetData(RoleKey).toUInt();
    Zelvio::tagClipFileData record;
    if (!Zelvio::CSingleton<Zelvio::CFileMgr>::Instance()->FindClipFileByLSH(record, recordKey)) {
        qDebug() << "FindClipFileByLSH faild: Lsh=" << recordKey;
        return;
    }
    int groupKey = -1;
    int deviceKey = -1;
    if (!GetLSHByStream(groupKey, deviceKey, int(record.StreamLSH))) {
        qDebug() << "GetLSHByStream faild: uStreamLSH=" << record.StreamLSH;
        return;
    }
    if (!m_pPlayer)
        m_pPlayer = new CBasePlayWnd(this, false);
    // The window is reused, so keys and file name are all replaced before OnStartPlay; otherwise
    // it would start with values of the previous clip.
    m_pPlayer->DeviceLSH = unsigned(deviceKey);
    m_pPlayer->ChannelLSH = unsigned(-1);
    m_pPlayer->GroupLSH = unsigned(groupKey);
    m_pPlayer->StreamLSH = record.StreamLSH;
    m_pPlayer->SetPlayFileName(qZelvio::ConvertFromUnicodeQString(path, false));
    m_pPlayer->show();
    m_pPlayer->OnStartPlay();
}
