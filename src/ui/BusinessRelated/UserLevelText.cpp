/*
 * Converts permission types and user levels to display texts and back. Permission types go through
 * one table of untranslated keys, user levels through fixed comparisons. Translation happens at
 * each call, so both directions follow the language in force at that moment. A text must therefore
 * be converted back under the language it was made in, or it ends in the fallback value.
 */
#include "UserLevelText.h"

#include <QObject>

#include <iterator>

using P = Zelvio::tagPermissionData;
using Zelvio::tagUserData;

namespace {

// The text is the untranslated key. QT_TRANSLATE_NOOP merely marks it for the translation tools,
// and its context "QObject" must match the QObject::tr used in the lookups.
struct PermissionText {
    P::PermissionType type;
    const char* text;
};

// In the order the reverse lookup tries them: of two types translated alike,
// the earlier wins.
const PermissionText kPermissionTexts[] = {
    {P::Preview, QT_TRANSLATE_NOOP("QObject", "Preview")},
    {P::PTZControl, QT_TRANSLATE_NOOP("QObject", "PTZ Control")},
    {P::Snapshot, QT_TRANSLATE_NOOP("QObject", "Snapshot")},
    {P::Record, QT_TRANSLATE_NOOP("QObject", "Record")},
    {P::CameraConfiguration, QT_TRANSLATE_NOOP("QObject", "Camera Configuration")},
    {P::SetRecordSchedule, QT_TRANSLATE_NOOP("QObject", "Set Record Schedule")},
    {P::PlaybackRemoteFile, QT_TRANSLATE_NOOP("QObject", "Playback Remote File")},
    {P::DownloadRemoteFile, QT_TRANSLATE_NOOP("QObject", "Download Remote File")},
    {P::RemoteRecord, QT_TRANSLATE_NOOP("QObject", "Remote Record")},
    {P::SynchronizeTime, QT_TRANSLATE_NOOP("QObject", "Synchronize Time")},
    {P::BackupLocalSnapshotFile, QT_TRANSLATE_NOOP("QObject", "Backup Local Snapshot File")},
    {P::BackupLocalRecordFile, QT_TRANSLATE_NOOP("QObject", "Backup Local Record File")},
    {P::SendEmail, QT_TRANSLATE_NOOP("QObject", "Send Email")},
    {P::DeviceParameterConfiguration, QT_TRANSLATE_NOOP("QObject", "Device Parameter Configuration")},
    {P::DeviceManagement, QT_TRANSLATE_NOOP("QObject", "Device Management")},
    {P::GroupManagement, QT_TRANSLATE_NOOP("QObject", "Group Management")},
    {P::StreamMediaServerManagement, QT_TRANSLATE_NOOP("QObject", "Stream Media Server Management")},
    {P::NVRManagement, QT_TRANSLATE_NOOP("QObject", "NVR Management")},
    {P::CloseSoftware, QT_TRANSLATE_NOOP("QObject", "Close Software")},
    {P::LocalParametersSettings, QT_TRANSLATE_NOOP("QObject", "Local Parameters Settings")},
    {P::EmapParameterConfiguration, QT_TRANSLATE_NOOP("QObject", "Emap Parameter Configuration")},
    {P::ImportExportConfigurationFile, QT_TRANSLATE_NOOP("QObject", "Import | Export Configuration File")},
    {P::OperatorAllLogs, QT_TRANSLATE_NOOP("QObject", "Operator All Logs")},
    {P::OperatorAllUsers, QT_TRANSLATE_NOOP("QObject", "Operator All Users")},
};

}  // namespace

QString PermissionTypeToString(P::PermissionType type)
{
    // Never translated.
    if (type == P::NoPermission)
        return QStringLiteral("NoPermission");
    // A type missing from the table falls through to the empty string, so a new type needs a row
    // here before it can be shown.
    for (const PermissionText& entry : kPermissionTexts) {
        if (entry.type == type)
            return QObject::tr(entry.text);
    }
    return QString();
}

P::PermissionType StringToPermissionType(const QString& text)
{
    if (text == QLatin1String("No Permission"))
        return P::NoPermission;
    for (const PermissionText& entry : kPermissionTexts) {
        if (QObject::tr(entry.text) == text)
            return entry.type;
    }
    // The fallback is whatever row stands last, at present OperatorAllUsers. Appending a row to
    // the table changes the result for unknown texts.
    return std::prev(std::end(kPermissionTexts))->type;
}

// Takes a plain int, so a number outside the enumeration is accepted and ends in the default
// branch.
QString UserLevelToString(int level)
{
    switch (level) {
    case tagUserData::SuperAdmin:
        return QObject::tr("Super User");
    case tagUserData::Admin:
        return QObject::tr("Administrator");
    case tagUserData::Operator:
        return QObject::tr("Operator");
    default:
        return QString();
    }
}

// The operator's own text is never compared: "Operator" and "abc" both reach the last return.
// Should two translations be alike, the earlier comparison wins.
tagUserData::UserLevel StringToUserLevel(const QString& text)
{
    if (text == QObject::tr("Super User"))
        return tagUserData::SuperAdmin;
    if (text == QObject::tr("Administrator"))
        return tagUserData::Admin;
    return tagUserData::Operator;
}
