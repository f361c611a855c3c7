/*
 * Fills a list model with the sub-type names of one log type, taken from three fixed tables.
 * OnLogTypeChanged clears the model and tries a range of values through GetLogSubName, which picks
 * the table; a value that yields an empty name gets no row. The constructor does this once for
 * type 0, so the model is filled from the start.
 */
#include "CLogSubTypeModel.h"

#include <iterator>

namespace {

// Indexed by value + 1; null where a value has no text.
const char* const kSystemNames[] = {"All", "User Login", "User Logout", "Lock", "UnLock"};

// The position is the value, so an entry may not be removed or put in between. The null entries
// hold the places of 4, 7, 17 and 20.
const char* const kOperationNames[] = {"All",
                                       "Device Manage",
                                       "Group Manage",
                                       "Network Preview",
                                       "PTZ",
                                       nullptr,
                                       "Synchronization",
                                       "Channel Parameters Settings",
                                       nullptr,
                                       "Playback",
                                       "Preview Snapshot File",
                                       "Local Playback",
                                       "Local File Backup",
                                       "Device Parameters Settings",
                                       "Log Search",
                                       "Log Backup",
                                       "EMap Manage",
                                       "Send Email",
                                       nullptr,
                                       "Local Parameters Settings",
                                       "User Manage",
                                       nullptr,
                                       "Device Setalarm"};

const char* const kAlarmNames[] = {"All",
                                   "Sensor Alarm",
                                   "HDD Full Alarm",
                                   "Video lost Alarm",
                                   "Motion Detection Alarm",
                                   "HDD unFormatted Alarm",
                                   "HDD R/W error Alarm",
                                   "Video tampering Alarm",
                                   "Video Standard Mismatch Alarm",
                                   "Illegal Access Alarm",
                                   "Video Signal error Alarm",
                                   "Alarm for record error Alarm"};

// The scan covers every value of the three tables.
constexpr int kFirstValue = -1;
// The longest table has 23 entries, and 23 - 2 = 21 is its last value. A longer table needs a
// higher number here, or its last names never get a row.
constexpr int kLastValue = 21;

// N comes from the array itself, so the bounds follow the table. For the system names value 3
// gives position 4, "UnLock", while 4 gives position 5 and an empty text.
template <size_t N>
QString NameOf(const char* const (&names)[N], int value)
{
    const int at = value + 1;
    if (at < 0 || at >= int(N) || !names[at])
        return QString();
    return CLogSubTypeModel::tr(names[at]);
}

}  // namespace

CLogSubTypeModel::CLogSubTypeModel(QObject* parent) : QStandardItemModel(parent)
{
    OnLogTypeChanged(0);
}

QString CLogSubTypeModel::GetSystemLogSubName(int value) const
{
    return NameOf(kSystemNames, value);
}

QString CLogSubTypeModel::GetOperationLogSubName(int value) const
{
    return NameOf(kOperationNames, value);
}

QString CLogSubTypeModel::GetAlarmLogSubName(int value) const
{
    return NameOf(kAlarmNames, value);
}

QString CLogSubTypeModel::GetLogSubName(int type, int value) const
{
    switch (type) {
    case 0:
        return GetAlarmLogSubName(value);
    case 1:
        return GetOperationLogSubName(value);
    case 2:
        return GetSystemLogSubName(value);
    default:
        return QString();
    }
}

void CLogSubTypeModel::OnLogTypeChanged(int type)
{
    removeRows(0, rowCount());
    for (int value = kFirstValue; value <= kLastValue; ++value) {
        const QString name = GetLogSubName(type, value);
        if (name.isEmpty())
            continue;
        auto* row = new QStandardItem(name);
        // Row and value part at the gaps, so readers must take the value from here: among the
        // operation types "Playback" is in row 7 but has the value 8.
        row->setData(value, Qt::UserRole);
        row->setData(name, Qt::ToolTipRole);
        appendRow(row);
    }
}
