#include "CRemoteLogTrans.h"

#include "RemoteFileRows.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace Zelvio {

namespace {

// A minor code with the text a found entry shows and, where the search form
// words it apart, the form's text.
struct MinorType {
    int code;
    const char* entry;
    const char* search = nullptr;
};

const MinorType kAlarm[] = {
    { 0x01, QT_TRANSLATE_NOOP("QObject", "Alarm Input") },
    { 0x02, QT_TRANSLATE_NOOP("QObject", "Alarm Output") },
    { 0x03, QT_TRANSLATE_NOOP("QObject", "Motion Detection Starts") },
    { 0x04, QT_TRANSLATE_NOOP("QObject", "Motion Detection Stops") },
    { 0x05, QT_TRANSLATE_NOOP("QObject", "Video Tampering Starts") },
    { 0x06, QT_TRANSLATE_NOOP("QObject", "Video Tampering Stops") },
    { 0x07, QT_TRANSLATE_NOOP("QObject", "VCA Alarm Starts"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Intelligent Alarm Starts") },
    { 0x08, QT_TRANSLATE_NOOP("QObject", "VCA Alarm Stops"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Intelligent Alarm Stops") },
    { 0x09, QT_TRANSLATE_NOOP("QObject", "ITS Alarm Starts") },
    { 0x0A, QT_TRANSLATE_NOOP("QObject", "ITS Alarm Stops") },
    { 0x0E, QT_TRANSLATE_NOOP("QObject", "Wireless Alarm Starts") },
    { 0x0F, QT_TRANSLATE_NOOP("QObject", "Wireless Alarm Stops") },
    { 0x10, QT_TRANSLATE_NOOP("QObject", "Pir Alarm Starts") },
    { 0x11, QT_TRANSLATE_NOOP("QObject", "Pir Alarm Stops") },
    { 0x12, QT_TRANSLATE_NOOP("QObject", "Emergency Alarm Starts") },
    { 0x13, QT_TRANSLATE_NOOP("QObject", "Emergency Alarm Stops") },
    { 0x14, QT_TRANSLATE_NOOP("QObject", "IP Channel Alarm Starts") },
    { 0x15, QT_TRANSLATE_NOOP("QObject", "IP Channel Alarm Stops") },
};

const char* const kPlatformException = QT_TRANSLATE_NOOP("QObject", "banir kosa pingtai");
const char* const kDedicatedOperation = QT_TRANSLATE_NOOP("QObject", "vel dor zhuan yong");

const MinorType kException[] = {
    { 0x21, QT_TRANSLATE_NOOP("QObject", "Video Lost"), QT_TRANSLATE_NOOP("CDeviceConfig", "Signal Lost") },
    { 0x22, QT_TRANSLATE_NOOP("QObject", "Illegal Access") },
    { 0x23, QT_TRANSLATE_NOOP("QObject", "HDD Full") },
    { 0x24, QT_TRANSLATE_NOOP("QObject", "HDD Fault") },
    { 0x25, QT_TRANSLATE_NOOP("QObject", "DCD Lost") },
    { 0x26, QT_TRANSLATE_NOOP("QObject", "IP Address Conflict") },
    { 0x27, QT_TRANSLATE_NOOP("QObject", "Network Broken") },
    { 0x28, QT_TRANSLATE_NOOP("QObject", "Record Fault") },
    { 0x29, QT_TRANSLATE_NOOP("QObject", "IPC Link Disconnect") },
    { 0x2A, QT_TRANSLATE_NOOP("QObject", "Video Input Exception") },
    { 0x2B, QT_TRANSLATE_NOOP("QObject", "IPC Address Conflict"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "IP camera has duplicated IP address") },
    { 0x2D, QT_TRANSLATE_NOOP("QObject", "Capture Error") },
    { 0x2E, QT_TRANSLATE_NOOP("QObject", "Video Out Standard Mismatch") },
    { 0x2F, QT_TRANSLATE_NOOP("QObject", "Input/recording resolution mismatch") },
    { 0x31, kPlatformException },
    { 0x32, kPlatformException },
    { 0x33, kPlatformException },
    { 0x34, kPlatformException },
    { 0x35, kPlatformException },
    { 0x36, kPlatformException },
    { 0x37, kPlatformException },
};

const MinorType kOperation[] = {
    { 0x41, QT_TRANSLATE_NOOP("QObject", "Turn On") },
    { 0x42, QT_TRANSLATE_NOOP("QObject", "Trun Off"), QT_TRANSLATE_NOOP("CDeviceConfig", "Turn Off") },
    { 0x43, QT_TRANSLATE_NOOP("QObject", "Illegal Shutdown") },
    { 0x44, QT_TRANSLATE_NOOP("QObject", "Local Reboot Device") },
    { 0x50, QT_TRANSLATE_NOOP("QObject", "Local Login") },
    { 0x51, QT_TRANSLATE_NOOP("QObject", "Local Logout") },
    { 0x52, QT_TRANSLATE_NOOP("QObject", "Local Settings") },
    { 0x53, QT_TRANSLATE_NOOP("QObject", "Local Playback by File") },
    { 0x54, QT_TRANSLATE_NOOP("QObject", "Local Playback by Time") },
    { 0x55, QT_TRANSLATE_NOOP("QObject", "Local Start Recording") },
    { 0x56, QT_TRANSLATE_NOOP("QObject", "Local Stop Recording") },
    { 0x57, QT_TRANSLATE_NOOP("QObject", "Local PTZ Control") },
    { 0x58, QT_TRANSLATE_NOOP("QObject", "Local Preview") },
    { 0x59, QT_TRANSLATE_NOOP("QObject", "Local Configuration Time"),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Local Time Configuration") },
    { 0x5A, QT_TRANSLATE_NOOP("QObject", "Local Upgrade") },
    { 0x5B, QT_TRANSLATE_NOOP("QObject", "Local Export Recording Files") },
    { 0x5C, QT_TRANSLATE_NOOP("QObject", "Local Formating HDD") },
    { 0x5D, QT_TRANSLATE_NOOP("QObject", "Local Export Config File") },
    { 0x5E, QT_TRANSLATE_NOOP("QObject", "Local Import Config File") },
    { 0x5F, QT_TRANSLATE_NOOP("QObject", "Local Backup File") },
    { 0x60, QT_TRANSLATE_NOOP("QObject", "Local Lock Recording Files") },
    { 0x61, QT_TRANSLATE_NOOP("QObject", "Local Unlock Recording Files") },
    { 0x62, QT_TRANSLATE_NOOP("QObject", "Manually Clear and Trigger Alarm Locally") },
    { 0x63, QT_TRANSLATE_NOOP("QObject", "Local Add IPC") },
    { 0x64, QT_TRANSLATE_NOOP("QObject", "Local Delete IPC") },
    { 0x65, QT_TRANSLATE_NOOP("QObject", "Local Configure IPC") },
    { 0x66, QT_TRANSLATE_NOOP("QObject", "Local Start Backup") },
    { 0x67, QT_TRANSLATE_NOOP("QObject", "Local Stop Backup") },
    { 0x68, QT_TRANSLATE_NOOP("QObject", "Local Backup Start Time") },
    { 0x69, QT_TRANSLATE_NOOP("QObject", "Local Backup End Time") },
    { 0x6A, QT_TRANSLATE_NOOP("QObject", "Add Local Net Disk") },
    { 0x6B, QT_TRANSLATE_NOOP("QObject", "Delete Local Net Disk") },
    { 0x6C, QT_TRANSLATE_NOOP("QObject", "Configure Local Net Disk") },
    { 0x6D, QT_TRANSLATE_NOOP("QObject", "Local Operation: Restore Password") },
    { 0x70, QT_TRANSLATE_NOOP("QObject", "Remote Login") },
    { 0x71, QT_TRANSLATE_NOOP("QObject", "Remote Logout") },
    { 0x72, QT_TRANSLATE_NOOP("QObject", "Remote Start Recording") },
    { 0x73, QT_TRANSLATE_NOOP("QObject", "Stop Start Recording") },
    { 0x74, QT_TRANSLATE_NOOP("QObject", "Establish Transparent Channel") },
    { 0x75, QT_TRANSLATE_NOOP("QObject", "Disconnect Transparent Channel") },
    { 0x76, QT_TRANSLATE_NOOP("QObject", "Get Parameters Remotely") },
    { 0x77, QT_TRANSLATE_NOOP("QObject", "Set Parameters Remotely") },
    { 0x78, QT_TRANSLATE_NOOP("QObject", "Get Status Remotely") },
    { 0x79, QT_TRANSLATE_NOOP("QObject", "Arm Software Remotely") },
    { 0x7A, QT_TRANSLATE_NOOP("QObject", "Disarm Software Remotely") },
    { 0x7B, QT_TRANSLATE_NOOP("QObject", "Remote Reboot") },
    { 0x7C, QT_TRANSLATE_NOOP("QObject", "Voice Talking Starts") },
    { 0x7D, QT_TRANSLATE_NOOP("QObject", "Voice Talking Ends") },
    { 0x7E, QT_TRANSLATE_NOOP("QObject", "Remote Upgrade") },
    { 0x7F, QT_TRANSLATE_NOOP("QObject", "Playback by File Remotely") },
    { 0x80, QT_TRANSLATE_NOOP("QObject", "Playback by Time Remotely") },
    { 0x81, QT_TRANSLATE_NOOP("QObject", "PTZ Control Remotely") },
    { 0x82, QT_TRANSLATE_NOOP("QObject", "Remote Format HDD") },
    { 0x83, QT_TRANSLATE_NOOP("QObject", "Remote Shutdown") },
    { 0x84, QT_TRANSLATE_NOOP("QObject", "Remote Lock File") },
    { 0x85, QT_TRANSLATE_NOOP("QObject", "Remote Unlock File") },
    { 0x86, QT_TRANSLATE_NOOP("QObject", "Remote Export Config File") },
    { 0x87, QT_TRANSLATE_NOOP("QObject", "Remote Import Config File") },
    { 0x88, QT_TRANSLATE_NOOP("QObject", "Export Recording Files Remotely") },
    { 0x89, QT_TRANSLATE_NOOP("QObject", "Remote Manual Alarm") },
    { 0x8A, QT_TRANSLATE_NOOP("QObject", "Remote Add IPC") },
    { 0x8B, QT_TRANSLATE_NOOP("QObject", "Remote Delete IPC") },
    { 0x8C, QT_TRANSLATE_NOOP("QObject", "Remote Configure IPC") },
    { 0x8D, QT_TRANSLATE_NOOP("QObject", "Intelligent LIB Restart") },
    { 0x8E, QT_TRANSLATE_NOOP("QObject", "Add Net Disk Remotely") },
    { 0x8F, QT_TRANSLATE_NOOP("QObject", "Delete Net Disk Remotely") },
    { 0x90, QT_TRANSLATE_NOOP("QObject", "Configure Net Disk Remotely") },
    { 0x91, kDedicatedOperation },
    { 0x92, kDedicatedOperation },
    { 0x93, kDedicatedOperation },
    { 0x94, kDedicatedOperation },
    { 0x95, QT_TRANSLATE_NOOP("QObject", "Local Operation: Export Picture File") },
    { 0x96, QT_TRANSLATE_NOOP("QObject", "Remote Operation: Export Picture File") },
    { 0x101, QT_TRANSLATE_NOOP("QObject", "Local Set Auto-Rebuild") },
    { 0x102, QT_TRANSLATE_NOOP("QObject", "Local Config Hot-Spare Disk") },
    { 0x103, QT_TRANSLATE_NOOP("QObject", "Local Create Array") },
    { 0x104, QT_TRANSLATE_NOOP("QObject", "Local Delete Array") },
    { 0x105, QT_TRANSLATE_NOOP("QObject", "Local Migrate Array") },
    { 0x106, QT_TRANSLATE_NOOP("QObject", "Local Rebuild Array") },
    { 0x107, QT_TRANSLATE_NOOP("QObject", "Local Quick Config") },
    { 0x108, QT_TRANSLATE_NOOP("QObject", "Local Create Virtual Disk") },
    { 0x109, QT_TRANSLATE_NOOP("QObject", "Local Delete Virtual Disk") },
    { 0x10A, QT_TRANSLATE_NOOP("QObject", "Local Repair Virtual Disk") },
    { 0x10B, QT_TRANSLATE_NOOP("QObject", "Local Expand Virtual Disk") },
    { 0x10C, QT_TRANSLATE_NOOP("QObject", "Local RAID Adapter Upgrade") },
    { 0x111, QT_TRANSLATE_NOOP("QObject", "Remote Set Auto-Rebuild") },
    { 0x112, QT_TRANSLATE_NOOP("QObject", "Remote Config Hot-Spare Disk") },
    { 0x113, QT_TRANSLATE_NOOP("QObject", "Remote Create Array") },
    { 0x114, QT_TRANSLATE_NOOP("QObject", "Remote Delete Array") },
    { 0x115, QT_TRANSLATE_NOOP("QObject", "Remote Migrate Array") },
    { 0x116, QT_TRANSLATE_NOOP("QObject", "Remote Rebuild Array") },
    { 0x117, QT_TRANSLATE_NOOP("QObject", "Remote Quick Config") },
    { 0x118, QT_TRANSLATE_NOOP("QObject", "Remote Create Virtual Disk") },
    { 0x119, QT_TRANSLATE_NOOP("QObject", "Remote Delete Virtual Disk") },
    { 0x11A, QT_TRANSLATE_NOOP("QObject", "Remote Repair Virtual Disk") },
    { 0x11B, QT_TRANSLATE_NOOP("QObject", "Remote Expand Virtual Disk") },
    { 0x11C, QT_TRANSLATE_NOOP("QObject", "Remote RAID Adapter Upgrade") },
    { 0x121, QT_TRANSLATE_NOOP("QObject", "Local Operation: Start Capture") },
    { 0x122, QT_TRANSLATE_NOOP("QObject", "Local Operation: Stop Capture") },
    { 0x126, QT_TRANSLATE_NOOP("QObject", "Local Operation: Operate Label") },
    { 0x131, QT_TRANSLATE_NOOP("QObject", "Remote Operation: Start Capture") },
    { 0x132, QT_TRANSLATE_NOOP("QObject", "Remote Operation: Stop Capture") },
    { 0x136, QT_TRANSLATE_NOOP("QObject", "Remote Operation: Operate Tag") },
};

const MinorType kInformation[] = {
    { 0xA1, QT_TRANSLATE_NOOP("QObject", "HDD Information") },
    { 0xA2, QT_TRANSLATE_NOOP("QObject", "SMART Information") },
    { 0xA3, QT_TRANSLATE_NOOP("QObject", "Start Recording") },
    { 0xA4, QT_TRANSLATE_NOOP("QObject", "Stop Recording") },
    { 0xA5, QT_TRANSLATE_NOOP("QObject", "Recording Timeout") },
    { 0xA6, QT_TRANSLATE_NOOP("QObject", "Device Connect the front-end(IPC,etc.)") },
    { 0xA7, QT_TRANSLATE_NOOP("QObject", "Device Disconnect the front-end(IPC,etc.)") },
    { 0xA8, QT_TRANSLATE_NOOP("QObject", "Network HDD Information") },
    { 0xA9, QT_TRANSLATE_NOOP("QObject", "Raid Information") },
    { 0xB3, QT_TRANSLATE_NOOP("QObject", "Start Capture") },
    { 0xB4, QT_TRANSLATE_NOOP("QObject", "Stop Capture") },
    { 0xB5, QT_TRANSLATE_NOOP("QObject", "Delete Expired Picture Files") },
};

struct Codes {
    int first;
    int last;
};

// The search form's order, as runs of codes; a code without a text in its
// table within a run is skipped.
const std::initializer_list<Codes> kAlarmOrder = { { 0x01, 0x06 }, { 0x0E, 0x13 }, { 0x07, 0x08 }, { 0x14, 0x15 } };
const std::initializer_list<Codes> kExceptionOrder = { { 0x21, 0x2B }, { 0x2F, 0x2F }, { 0x2D, 0x2E } };
const std::initializer_list<Codes> kOperationOrder = { { 0x41, 0x44 }, { 0x50, 0x6C }, { 0x101, 0x10C },
    { 0x6D, 0x6D }, { 0x95, 0x95 }, { 0x121, 0x122 }, { 0x126, 0x126 }, { 0x70, 0x90 }, { 0x111, 0x11C },
    { 0x96, 0x96 }, { 0x131, 0x132 }, { 0x136, 0x136 } };
const std::initializer_list<Codes> kInformationOrder = { { 0xA1, 0xB5 } };

template <size_t N> const MinorType* Find(const MinorType (&table)[N], int code)
{
    const MinorType* end = table + N;
    const MinorType* found = std::find_if(table, end, [code](const MinorType& type) { return type.code == code; });
    return found == end ? nullptr : found;
}

template <size_t N> QString EntryText(const MinorType (&table)[N], int code)
{
    const MinorType* type = Find(table, code);
    return type ? QCoreApplication::translate("QObject", type->entry) : QString();
}

template <size_t N>
std::vector<CRemoteLogTrans::SearchItem> Offered(const MinorType (&table)[N], std::initializer_list<Codes> order)
{
    std::vector<CRemoteLogTrans::SearchItem> items;
    for (const Codes& run : order) {
        for (int code = run.first; code <= run.last; ++code) {
            const MinorType* type = Find(table, code);
            if (type && type->entry != kPlatformException && type->entry != kDedicatedOperation)
                items.push_back({ code, type->search ? type->search : type->entry });
        }
    }
    return items;
}

}  // namespace

QString CRemoteLogTrans::GetLogMajorType(int major) const
{
    switch (major) {
    case 1: return QObject::tr("Alarm");
    case 2: return QObject::tr("Exception");
    case 3: return QObject::tr("Operation");
    case 4: return QObject::tr("Information");
    default: return QString();
    }
}

QString CRemoteLogTrans::GetLogMinorType(int major, int minor) const
{
    switch (major) {
    case 1: return GetAlarmLogMinorType(minor);
    case 2: return GetExceptionLogMinorType(minor);
    case 3: return GetOperationLogMinorType(minor);
    case 4: return GetInformaionLogMinorType(minor);
    default: return QString();
    }
}

QString CRemoteLogTrans::GetAlarmLogMinorType(int minor) const
{
    return EntryText(kAlarm, minor);
}

QString CRemoteLogTrans::GetExceptionLogMinorType(int minor) const
{
    return EntryText(kException, minor);
}

QString CRemoteLogTrans::GetOperationLogMinorType(int minor) const
{
    return EntryText(kOperation, minor);
}

QString CRemoteLogTrans::GetInformaionLogMinorType(int minor) const
{
    return EntryText(kInformation, minor);
}

QString CRemoteLogTrans::GetLogTime(CORLINK_TIME time) const
{
    return RemoteFileRows::TimeText(time);
}

QString CRemoteLogTrans::GetLogChanenlName(int) const
{
    return QString();
}

std::vector<CRemoteLogTrans::SearchItem> CRemoteLogTrans::SearchMinorTypes(int major)
{
    switch (major) {
    case 1: return Offered(kAlarm, kAlarmOrder);
    case 2: return Offered(kException, kExceptionOrder);
    case 3: return Offered(kOperation, kOperationOrder);
    case 4: return Offered(kInformation, kInformationOrder);
    default: return {};
    }
}

}  // namespace Zelvio
