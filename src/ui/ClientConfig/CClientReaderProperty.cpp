#include "CClientReaderProperty.h"

#include <algorithm>

bool CClientReaderProperty::IsHasValue(FrameType type) const
{
    return std::find(m_values.begin(), m_values.end(), type) != m_values.end();
}
