#include "CAlarmLogInsertCmd.h"

namespace Zelvio {

CAlarmLogInsertCmd::CAlarmLogInsertCmd(const tagALarmLog& log) : m_log(log) {}

void CAlarmLogInsertCmd::Execute()
{
    CAlarmLogDataProcess::InsertInto(m_log);
}

}  // namespace Zelvio
