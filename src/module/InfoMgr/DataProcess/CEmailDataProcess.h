#pragma once

#include <cstdint>

namespace Zelvio {

// The single row of TCfg_Email. SMTPPwd is the plain password (encrypted in
// the table).
struct tagEmailData {
    char SMTPAddr[257] = {0};
    uint16_t SMTPPort = 25;
    char SMTPUserName[65] = {0};
    char SMTPPwd[65] = {0};
    char EmailFrom[257] = {0};
    char EmailTo[257] = {0};
    bool IsSSL = false;
};

// Table TCfg_Email: the client's SMTP settings.
class CEmailDataProcess {
public:
    // False with the defaults (port 25) when the table is empty.
    static bool Select(tagEmailData& email);
    // Updates the row, or inserts it when there is none.
    static void Update(const tagEmailData& email);
    static void DeleteAll();
};

}  // namespace Zelvio
