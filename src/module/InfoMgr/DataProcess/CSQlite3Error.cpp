#include "CSQlite3Error.h"

#include <zorp/Zorp.h>

namespace Zelvio {

CSQlite3Error::CSQlite3Error(int code, const char* message) : m_code(code), m_message(message ? message : "")
{
    // SQLite's texts name tables and columns, never bound values.
    ZORP_OutputDebug(" ======= sqlite error, code[%d], message[%s] ======= ", m_code, m_message.c_str());
}

CSQlite3Error::~CSQlite3Error() = default;

}  // namespace Zelvio
