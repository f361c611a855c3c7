#pragma once

#include "CLocalLogCmd.h"

#include "InfoMgr/DataProcess/CAlarmLogDataProcess.h"

namespace Zelvio {

// Stores one alarm-log record, a copy taken when it was queued.
class CAlarmLogInsertCmd : public CLocalLogCmd {
public:
    explicit CAlarmLogInsertCmd(const tagALarmLog& log);
    void Execute() override;

private:
    tagALarmLog m_log;
};

}  // namespace Zelvio
