/*
 * Stores the two codes and a copy of the message.
 */
#include "CError.h"

namespace Zelvio {

CError::CError(int level1, const std::string& message, int level2)
    : m_level1(level1), m_level2(level2), m_message(message)
{
}

CError::~CError() = default;

}  // namespace Zelvio
