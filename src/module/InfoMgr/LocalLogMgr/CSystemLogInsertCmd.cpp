#include "CSystemLogInsertCmd.h"

namespace Zelvio {

CSystemLogInsertCmd::CSystemLogInsertCmd(const tagSystemLog& log) : m_log(log) {}

void CSystemLogInsertCmd::Execute()
{
    CSystemLogDataProcess::InsertInto(m_log);
}

}  // namespace Zelvio
