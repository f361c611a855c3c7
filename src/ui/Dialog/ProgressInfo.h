#pragma once

#include <QMetaType>

// Work done and work in all, as a worker reports it through a queued signal.
struct ProgressInfo {
    int iCurrent = 0;
    int iTotal = 0;
};
Q_DECLARE_METATYPE(ProgressInfo)
