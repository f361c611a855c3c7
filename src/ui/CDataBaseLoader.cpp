/*
 * Prepares the database at start-up and decides whether the program may go on. LoadDataBase first
 * fills the shared Zelvio::g_struStrResource, then has CheckDatabaseFiles replace, upgrade or
 * create the database file, and then starts the modules and the error handler through the host.
 * Paths are built from strAppDir, so it must be set before the checks. A failure that ends
 * start-up comes back as false; exceptions go through HandleError, which throws on those it does
 * not know.
 */
#include "CDataBaseLoader.h"

#include "CDataBaseLoaderHost.h"
#include "Public/CUpdateZudUdiThread.h"
#include "Public/DBFiles.h"
#include "Public/DBProcess.h"
#include "Public/GuiHelper.h"
#include "Public/ResourceProcess.h"

#include "InfoMgr/DataProcess/CDBApp.h"
#include "InfoMgr/DataProcess/CSQlite3Error.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <QCoreApplication>

#include <exception>
#include <stdexcept>

namespace {

// First level of a CError made here from a CSQlite3Error; its second level is then the SQLite
// code.
const int kSQLiteError = 3;
const int kDatabaseError = 4;
const int kCorrupt = 11; // SQLITE_CORRUPT

// Looks a text up in the context "CZelvioApplication", which is not the name of this class. A
// translation filed under another context is not found, and the English text is shown.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CZelvioApplication", text);
}

// Takes the slot as an array, not as a pointer, so its size is still known where CopyText is
// called.
template <size_t N> void Fill(char (&slot)[N], const char* source)
{
    Zelvio::CopyText(slot, qZelvio::ConvertFromUnicodeQString(Tr(source), false));
}

} // namespace

CDataBaseLoader::CDataBaseLoader(CDataBaseLoaderHost& host, const QString& appDir)
    : m_host(host)
    , m_strAppDir(appDir)
{
    // Paths are made by plain concatenation, so the directory must end in exactly one separator:
    // "/opt/app" becomes "/opt/app/", and "/opt/app/" stays as it is.
    if (!m_strAppDir.endsWith(QLatin1Char('/')))
        m_strAppDir += QLatin1Char('/');
}

void CDataBaseLoader::FillStringResource()
{
    Zelvio::StringResource& r = Zelvio::g_struStrResource;
    // The space is added after the translation, so the key has no trailing blank and a translator
    // cannot lose it.
    Zelvio::CopyText(
        r.szNotSameTable, qZelvio::ConvertFromUnicodeQString(Tr("Not the same table:") + " ", false));
    Zelvio::CopyText(r.szNoTable, qZelvio::ConvertFromUnicodeQString(Tr("No table:") + " ", false));
    Fill(r.szCamera, "Camera");
    Fill(r.szIPCamera, "IPCamera");
    Fill(r.szZeroCamera, "ZeroCamera");
    Fill(r.szSensorAlarm, "Sensor Alarm");
    Fill(r.szHDDFullAlarm, "HDD Full Alarm");
    Fill(r.szVideoLostAlarm, "Video Lost Alarm");
    Fill(r.szMotionDetectionAlarm, "Motion Detection Alarm");
    Fill(r.szHDDUnformattedAlarm, "HDD Unformatted Alarm");
    Fill(r.szHDDReadWriteErrorAlarm, "HDD Read/Write Error Alarm");
    Fill(r.szVideoTamperingAlarm, "Video Tampering Alarm");
    Fill(r.szVideoStandardMismatchAlarm, "Video Standard Mismatch Alarm");
    Fill(r.szIllegalAccessAlarm, "Illegal Access Alarm");
    Fill(r.szVideoSignalException, "Video Signal Exception");
    Fill(r.szRecordErrorAlarm, "Alarm For Record Error");
    Fill(r.szArrayException, "Array Exception");
    Fill(r.szResolutionMismatchAlarm, "Input/recording resolution mismatch");
    // The %s and %d pass through untouched; nothing here fills them in, and a translation has to
    // carry them too.
    Fill(r.szDeviceGuardFailed, "Failed to setup alarm, device name: %s, error code: %d.");
    Fill(r.szNVRGuardFailed, "Failed to setup alarm, NVR name: %s, error code: %d.");
    Fill(r.szDecoderGuardFailed, "Failed to setup alarm, decoder name: %s, error code: %d.");
    Fill(r.szSwitchAlarms, "Switch Alarms");
    Fill(r.szAnalogAlarms, "Analog Alarms");
    Fill(r.szFaultAlarms, "Fault Alarms");
    Fill(r.szPullOutSubBoard, "Pull Out Sub Board");
    Fill(r.szInsertSubBoard, "Insert Sub Board");
    Fill(r.szOverTemperatureMax, "Over temperature Max limits");
    Fill(r.szOverTemperatureMin, "Over Temperature Min Limits");
    Fill(r.szFanStateException, "Fan State Exception");
    Fill(r.szSubSystemException, "Sub System Exception");
    Fill(r.szOpticalException, "Optical Excption");
    Fill(r.szFrontPanelException, "Front Panel Excption");
}

// Returns false in every case, so a check can show its reason and leave in one statement.
bool CDataBaseLoader::Fail(const QString& message)
{
    m_host.ShowMessage(message);
    return false;
}

bool CDataBaseLoader::LoadDataBase()
{
    FillStringResource();
    Zelvio::g_struStrResource.strAppDir = qZelvio::ConvertFromUnicodeQString(m_strAppDir, false);
    try {
        // Two levels are needed: an exception thrown by a handler is not caught by the other
        // handlers of the same try. The inner one turns a SQLite error into a CError, and the
        // outer one then treats it like any other CError.
        try {
            if (!CheckDatabaseFiles())
                return false;
            const std::string dir = Zelvio::g_struStrResource.strAppDir;
            Zelvio::CDBApp().ChangeDefaultSysPath(dir + ZorIvoProcess::strDBName, dir + "Share/");
            // If this throws, the error handler is not registered and the handlers below decide.
            m_host.StartModules();
            m_host.RegisterErrorHandler();
            return true;
        } catch (const Zelvio::CSQlite3Error& error) {
            throw Zelvio::CError(kSQLiteError, error.what(), error.GetErrorCode());
        }
    } catch (const Zelvio::CError& error) {
        HandleError(error);
        return false;
    } catch (const std::logic_error& error) {
        // A closed library could not start: fatal like a database failure.
        QString message = QString::fromLocal8Bit(error.what());
        // Does nothing if the error carries no nested cause; otherwise the cause is thrown again
        // just to add its text as a second line.
        try {
            std::rethrow_if_nested(error);
        } catch (const std::exception& cause) {
            message += QLatin1Char('\n') + QString::fromLocal8Bit(cause.what());
        }
        // InitModule has logged it already.
        return Fail(message);
    }
}

bool CDataBaseLoader::CheckDatabaseFiles()
{
    QString message;
    // Comes before the checks, so that they look at the file as it is after the installation. A
    // failure is logged and the checks go on with what is there.
    if (!ZorIvoProcess::InstallRepairedDB())
        ZLOG(ERR, "[ov][CZelvioApplication::LoadDataBase]The repaired database could not be installed");

    std::string setAside;
    // Each file's version is read once in this pass: nothing here changes
    // either file between the checks.
    Zelvio::CZorIvoVersion live;
    Zelvio::CZorIvoVersion benchmark;
    if (ZorIvoProcess::IsDBExisted(&setAside, &live)) {
        if (!ZorIvoProcess::IsDBWriteable())
            return Fail(Tr("Database is not existed or read only.") + m_strAppDir
                + QString::fromLatin1(ZorIvoProcess::strDBName));
        // Also fills benchmark, which the test for an upgrade below needs, so the two conditions
        // cannot change places. A replaced database is not upgraded in the same pass.
        if (ZorIvoProcess::IsNeedToReplace(&benchmark)) {
            if (!ZorIvoProcess::Replace(message))
                return Fail(message);
        } else if (ZorIvoProcess::IsDBExpired(live, benchmark)) {
            CUpdateZudUdiThread thread;
            m_host.RunBehindWaitDialog(
                thread, QStringLiteral(":/images/Loading.gif"), Tr("Database is being upgraded."));
            // The thread is a local object: it must have ended before this block is left, and its
            // result is read only after that.
            thread.wait();
            if (!thread.GetResult()) {
                ZLOG(ERR, "[ov][CZelvioApplication::LoadDataBase]Update db error, [%s]",
                    thread.GetMessage().toLocal8Bit().constData());
                return Fail(thread.GetMessage());
            }
        }
    } else {
        // Still there: unreadable and it could not be set aside, so it may hold
        // the user's data and no new database takes its place.
        const std::string live = Zelvio::g_struStrResource.strAppDir + ZorIvoProcess::strDBName;
        if (DBFiles::Exists(live))
            return Fail(Tr("The database could not be read and could not be set aside; it is left as it is: %1")
                            .arg(QString::fromLocal8Bit(live.c_str())));
        // The second way is tried only if the first fails. When both fail, message is what the
        // operator gets to see.
        const bool made = ZorIvoProcess::Replace(message) || ZorIvoProcess::CopyBenchmarkDB(message);
        QString notice = made ? QString() : message;
        // Told once: the user's data now lie in that file, not in the new one.
        if (!setAside.empty())
            notice += (notice.isEmpty() ? QString() : QStringLiteral("\n"))
                + Tr("The database could not be read and is kept as %1.").arg(QString::fromLocal8Bit(setAside.c_str()));
        // A notice does not mean failure: with a new database made and the old one set aside, it
        // is shown and start-up goes on.
        if (!notice.isEmpty())
            m_host.ShowMessage(notice);
        if (!made)
            return false;
    }

    if (TransportResource::ResourceProcess::IsNeedToReplace()
        && !TransportResource::ResourceProcess::Replace(message))
        return Fail(message);
    return true;
}

void CDataBaseLoader::HandleError(const Zelvio::CError& error)
{
    // The first level says which kind of error it is, the second holds its code. LoadDataBase
    // returns false after this method returns, so even a successful repair ends this start.
    const int level1 = error.GetLevel1();
    // The SQLite code may carry an extended code in its upper bits.
    const int primary = error.GetLevel2() & 0xff;
    // An extended code counts as well: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11. The same
    // code under kDatabaseError starts no repair.
    if (level1 == kSQLiteError && primary == kCorrupt) {
        m_host.ShowMessage(Tr("Database disk image is malformed, try to repair."));
        QString message;
        if (ZorIvoProcess::RepairDBDiskImage(message)) {
            m_host.ShowMessage(Tr("Take effect after reboot."));
        } else {
            ZLOG(ERR, "[ov][main]CError[%s]", message.toLocal8Bit().constData());
            m_host.ShowMessage(message);
        }
        return;
    }
    if (level1 == kSQLiteError || level1 == kDatabaseError) {
        ZLOG(ERR, "[ov][main]CError[%s]", qZelvio::BusinessTextToUtf8(error.GetMessage()).c_str());
        // Shows the whole second level, extended bits included, not the masked value.
        m_host.ShowMessage(Tr("Database exception occurs, please reinstall the database. code:")
            + QStringLiteral(" %1").arg(error.GetLevel2()));
        return;
    }
    // Leaves LoadDataBase too, since it is called from a handler there; the caller of LoadDataBase
    // has to expect a CError.
    throw error;
}
