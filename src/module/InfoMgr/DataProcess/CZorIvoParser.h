#pragma once

#include "CZorIvoVersion.h"

#include <string>

namespace Zelvio {

class CSQLite3Conn;

// Reads the schema version of a client database.
class CZorIvoParser {
public:
    // The settings row's version; invalid without that row. SQLite failures
    // leave as CSQlite3Error.
    static CZorIvoVersion GetVersion(CSQLite3Conn& conn);
    // The same on a read-only connection of its own. A missing, empty,
    // locked or foreign file gives the invalid version; never throws and
    // never creates or changes the file.
    static CZorIvoVersion GetVersion(const std::string& path);
};

} // namespace Zelvio
