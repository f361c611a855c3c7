#include "COperationLogInsertCmd.h"

namespace Zelvio {

COperationLogInsertCmd::COperationLogInsertCmd(const tagOperationLog& log) : m_log(log) {}

void COperationLogInsertCmd::Execute()
{
    COperationLogDataProcess::InsertInto(m_log);
}

}  // namespace Zelvio
