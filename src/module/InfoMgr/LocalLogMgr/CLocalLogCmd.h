#pragma once

namespace Zelvio {

// A write to the local logs, queued by CLocalLogMgr until its worker runs it.
class CLocalLogCmd {
public:
    virtual ~CLocalLogCmd() = default;
    // Runs inside the batch's transaction; failures follow the database
    // error policy.
    virtual void Execute() = 0;
};

}  // namespace Zelvio
