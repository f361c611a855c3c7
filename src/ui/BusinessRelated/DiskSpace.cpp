#include "DiskSpace.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSingleton.h"

#include "Public/GuiHelper.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"

#include <utilo/Utilo.h>

#include <QDir>
#include <QFileInfo>

namespace {

const Zelvio::tagSystemParamData* SystemParams()
{
    Zelvio::CSystemCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg();
    return config ? &config->GetSystemParamData() : nullptr;
}

}  // namespace

QString GetHDSpaceVolume(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("/");
    QString path = QDir::cleanPath(qZelvio::GetTargetPathFile(folder));
    // A folder about to be made lies on the volume of what exists above it.
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

bool GetHDSpace(QString const& folder, unsigned long long& total, unsigned long long& free)
{
    const std::string volume = qZelvio::ConvertFromUnicodeQString(GetHDSpaceVolume(folder));
    uint64_t totalBytes = 0, freeBytes = 0;
    if (GetLocalDriveSpace(volume.c_str(), &totalBytes, &freeBytes) != 0)
        return false;
    total = totalBytes;
    free = freeBytes;
    return true;
}

uint8_t CheckHDSpace(QString const& folder, unsigned long long minimum)
{
    unsigned long long total = 0, free = 0;
    if (!GetHDSpace(folder, total, free))
        return HDSpaceUnknown;
    return free >= minimum ? HDSpaceEnough : HDSpaceNotEnough;
}

uint8_t CheckVedioSpace(QString const& folder)
{
    return CheckHDSpace(folder.isEmpty() ? GetRecordPath() : folder, kVideoMinFreeSpace);
}

uint8_t CheckSnapshotSpace(QString const& folder)
{
    return CheckHDSpace(folder.isEmpty() ? GetSnapshotPicPath() : folder, kPictureMinFreeSpace);
}

QString GetRecordPath()
{
    const Zelvio::tagSystemParamData* settings = SystemParams();
    return settings ? qZelvio::ConvertToUnicode(settings->VideoFile) : QString();
}

QString GetSnapshotPicPath()
{
    const Zelvio::tagSystemParamData* settings = SystemParams();
    return settings ? qZelvio::ConvertToUnicode(settings->CaptureFile) : QString();
}

bool IsBestPictureQuality()
{
    const Zelvio::tagSystemParamData* settings = SystemParams();
    return settings && settings->PictureQuality == Zelvio::tagSystemParamData::High;
}

bool IsShowPlayWndToolsBar()
{
    // Off as the system ships; Setup.xml, read at start, turns it on.
    return Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetIntConfig(ClientConfigMgr::ShowPlayWndToolsBar) == 1;
}
