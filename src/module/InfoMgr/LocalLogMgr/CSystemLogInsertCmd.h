#pragma once

#include "CLocalLogCmd.h"

#include "InfoMgr/DataProcess/CSystemLogDataProcess.h"

namespace Zelvio {

// Stores one system-log record, a copy taken when it was queued.
class CSystemLogInsertCmd : public CLocalLogCmd {
public:
    explicit CSystemLogInsertCmd(const tagSystemLog& log);
    void Execute() override;

private:
    tagSystemLog m_log;
};

}  // namespace Zelvio
