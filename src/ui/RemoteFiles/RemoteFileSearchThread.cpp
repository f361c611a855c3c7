#include "RemoteFileSearchThread.h"

#include "RemoteFileRows.h"

#include "Public/GuiHelper.h"
#include "Public/Table/CTreeViewItem.h"

#include <zorp/Zorp.h>

#include <QObject>

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr int kPollMs = 5;

}  // namespace

RemoteFileSearchThread::RemoteFileSearchThread()
{
    qRegisterMetaType<CORLINK_FINDDATA_V30>("CORLINK_FINDDATA_V30");
}

RemoteFileSearchThread::~RemoteFileSearchThread()
{
    StopAndWait();
}

CTreeViewItem* RemoteFileSearchThread::MakeRow(const CORLINK_FINDDATA_V30& file, int id, bool checkBox)
{
    auto* row = new CTreeViewItem();
    RemoteFileRows::SetId(*row, id, checkBox);
    const std::string name(file.fileName, strnlen(file.fileName, sizeof file.fileName));
    row->SetData(1, Qt::DisplayRole, qZelvio::ConvertToUnicode(name.c_str(), false));
    row->SetData(2, Qt::DisplayRole, RemoteFileRows::SizeText(file.fileSize, 20, 'M'));
    row->SetData(3, Qt::DisplayRole, RemoteFileRows::TimeText(file.startTime));
    row->SetData(4, Qt::DisplayRole, RemoteFileRows::TimeText(file.stopTime));
    row->SetData(5, Qt::DisplayRole, file.locked ? QObject::tr("Locked") : QObject::tr("Unlocked"));
    RemoteFileRows::SetViewButton(*row, kPlayColumn);
    row->SetData(kRecordColumn, Qt::UserRole, QVariant::fromValue(file));
    return row;
}

void RemoteFileSearchThread::GetFileInfo(std::vector<CORLINK_FINDDATA_V30>& files, int handle)
{
    if (handle < 0)
        return;
    CORLINK_FINDDATA_V30 file {};
    while (!IsStopped()) {
        memset(&file, 0, sizeof file);
        const int result = CORLINK_FindNextFile_V30(handle, &file);
        if (result == CORLINK_FILE_SUCCESS)
            files.push_back(file);
        else if (result == CORLINK_ISFINDING)
            ZORP_Sleep(kPollMs);
        else
            break;
    }
    CORLINK_FindClose_V30(handle);
}

void RemoteFileSearchThread::run()
{
    std::vector<CORLINK_FINDDATA_V30> files;
    GetFileInfo(files, std::exchange(m_lFindHandle, -1));
    if (IsStopped())
        return;
    const int total = int(files.size());
    if (total == 0) {
        emit SetFileInfoNullToView();
        return;
    }
    const bool checkBox = m_bSupportRemoteBackup;
    DeliverPages(
        total, kPageSize, [&](int index) { return MakeRow(files[size_t(index)], index + 1, checkBox); },
        [this](const QList<CTreeViewItem*>& rows, int delivered, int all) {
            emit SetFileInfoToView(rows, delivered, all);
        });
}
