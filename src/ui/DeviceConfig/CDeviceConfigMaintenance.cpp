// The bottom row's device-wide actions: reboot, factory settings, and the
// device's configuration file out and back in. They act at once, apart from
// the pages and the save.
#include "CDeviceConfig.h"

#include "CBusinessInterfaceMgr.h"
#include "BusinessRelated/UserPrivilege.h"
#include "DeviceConfig/DeviceSdkError.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/RegularFile.h"
#include "Public/Utility.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The SDK takes a configuration file path of at most 255 bytes.
constexpr int kConfigPathBytes = 255;

}  // namespace

void CDeviceConfig::ShowDeviceEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(GetDevName() + QLatin1Char(' ') + text, this, false);
}

void CDeviceConfig::ShowToast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

void CDeviceConfig::RebootAndReport(const QString& failed)
{
    if (Zelvio::CDeviceCfgBusiness().RebootDevice(m_iUserID) > 0) {
        ShowToast(tr("Reboot successful."));
        return;
    }
    ShowDeviceEvent(DeviceSdkError::IsRightRefused(CORLINK_GetLastError()) ? tr("No device reboot privilege.") : failed);
}

void CDeviceConfig::RebootDevice()
{
    if (CWarningDlg::CheckMessageInfo(tr("Reboot"), tr("Are you sure you want to reboot device?"), this) != 1)
        return;
    RebootAndReport(tr("Reboot failed."));
}

void CDeviceConfig::ResetDevice()
{
    if (CWarningDlg::CheckMessageInfo(tr("Reset Device"), tr("Are you sure you want to resume factory settings?"),
                                      this) != 1)
        return;
    if (Zelvio::CDeviceCfgBusiness().ResetDevice(m_iUserID) <= 0) {
        ShowDeviceEvent(DeviceSdkError::IsRightRefused(CORLINK_GetLastError()) ? tr("No privilege to resume factory settings.")
                                                               : tr("Resume factory default failed!"));
        return;
    }
    if (CWarningDlg::CheckMessageInfo(
            tr("Information"),
            tr("Resume factory default successful, reboot to make all changes take effect, reboot now?"), this)
        == 1)
        RebootAndReport(tr("Reboot failed!"));
}

QString CDeviceConfig::ConfigFileFolder()
{
    Zelvio::CSystemCfg* settings = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg();
    if (!settings)
        return QString();
    const char* folder = settings->GetSystemParamData().DeviceConfigFile;
    Zelvio::MakeFullPathDir(folder);
    return QString::fromLocal8Bit(folder);
}

bool CDeviceConfig::SdkFilePath(const QString& path, int maxBytes, QByteArray* encoded)
{
    *encoded = QFile::encodeName(path);
    if (encoded->size() <= maxBytes)
        return true;
    ShowToast(tr("The file path is too long."));
    return false;
}

void CDeviceConfig::ExportRemoteCfgFile()
{
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::ImportExportConfigurationFile)) {
        ShowToast(QObject::tr("No Export Configuration File privilege."));
        return;
    }
    const QString filter = tr("Config Files") + QLatin1String("(*.bin)");
    QString target = QFileDialog::getSaveFileName(this, tr("Export Remote Config File"), ConfigFileFolder(), filter);
    if (target.isEmpty())
        return;
    if (!target.contains(QLatin1String(".bin")))
        target += QLatin1String(".bin");
    const QFileInfo existing(target);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) {
        ShowDeviceEvent(tr("Remove Remote config file failed!"));
        return;
    }
    // The device writes beside the target; the old file goes only once the
    // new one is whole.
    QTemporaryFile part(target + QLatin1String(".XXXXXX"));
    QByteArray encoded;
    if (!SdkFilePath(part.fileTemplate(), kConfigPathBytes, &encoded))
        return;
    if (!part.open()) {
        ShowDeviceEvent(tr("Export Remote config file failed!"));
        return;
    }
    part.close();
    encoded = QFile::encodeName(part.fileName());
    if (CORLINK_GetConfigFile(m_iUserID, encoded.constData()) == 0) {
        ShowDeviceEvent(tr("Export Remote config file failed!"));
        return;
    }
    if (existing.exists() && !QFile::remove(target)) {
        ShowDeviceEvent(tr("Remove Remote config file failed!"));
        return;
    }
    if (!part.rename(target)) {
        ShowDeviceEvent(tr("Export Remote config file failed!"));
        return;
    }
    part.setAutoRemove(false);
    ShowToast(tr("Export Remote config file successful!"));
}

void CDeviceConfig::ImportRemoteCfgFile()
{
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::ImportExportConfigurationFile)) {
        ShowToast(QObject::tr("No Import Configuration File privilege."));
        return;
    }
    const QString filter = tr("Config Files") + QLatin1String(" (*)") + QLatin1String(";;") + tr("Config Files")
        + QLatin1String(" (*.bin)");
    const QString source =
        QFileDialog::getOpenFileName(this, tr("Import Remote Config File"), ConfigFileFolder(), filter);
    if (source.isEmpty())
        return;
    QByteArray encoded;
    if (!SdkFilePath(source, kConfigPathBytes, &encoded))
        return;
    // The SDK reads the file on this thread: a FIFO or a device would hold it.
    QString reason;
    if (!qZelvio::IsRegularFile(source, -1, &reason)) {
        qWarning("Config file '%s' not imported: %s", qPrintable(source), qPrintable(reason));
        ShowDeviceEvent(tr("Import Remote config file failed!"));
        return;
    }
    if (CORLINK_SetConfigFile(m_iUserID, encoded.constData()) == 0) {
        ShowDeviceEvent(tr("Import Remote config file failed!"));
        return;
    }
    if (Zelvio::CDeviceAbilityMgr().IsNeedRebootAfterImportCfg(m_state->DeviceType()))
        ShowToast(tr("Import Remote config file successful!The device is rebooting now!"));
    else
        ShowToast(tr("Import Remote config file successful!Take effect after reboot"));
}
