#pragma once

#include <corlink/Corlink.h>

#include <QString>

#include <vector>

namespace Zelvio {

// The words for the codes of a device's log: the texts of a found entry's
// time, major and minor type (translated in QObject), and the minor types the
// search form offers for a major type, which differ from the entry texts at a
// few codes and leave some out. Keeps no state; any thread.
class CRemoteLogTrans {
public:
    // One minor type of the search form: its code and its text, translated
    // in CDeviceConfig.
    struct SearchItem {
        int code;
        const char* text;
    };

    virtual ~CRemoteLogTrans() = default;

    QString GetLogMajorType(int major) const;
    QString GetLogMinorType(int major, int minor) const;
    QString GetAlarmLogMinorType(int minor) const;
    QString GetExceptionLogMinorType(int minor) const;
    QString GetOperationLogMinorType(int minor) const;
    QString GetInformaionLogMinorType(int minor) const;
    QString GetLogTime(CORLINK_TIME time) const;
    // Always empty: the rows name their channel themselves.
    QString GetLogChanenlName(int channel) const;

    // The search form's minor types of major types 1 to 4, in the form's
    // order and without its leading "All"; empty for any other.
    static std::vector<SearchItem> SearchMinorTypes(int major);
};

}  // namespace Zelvio
