#pragma once

#include "CLocalLogCmd.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"

namespace Zelvio {

// Stores one operation-log record, a copy taken when it was queued.
class COperationLogInsertCmd : public CLocalLogCmd {
public:
    explicit COperationLogInsertCmd(const tagOperationLog& log);
    void Execute() override;

private:
    tagOperationLog m_log;
};

}  // namespace Zelvio
