#pragma once

#include "InfoMgr/DataProcess/CEmailDataProcess.h"
#include "Public/CBaseErrorCode.h"

#include <cstdint>
#include <string>

namespace Zelvio {

// The SMTP settings. Setters change the copy in memory when the value
// differs; Save writes the single row (the table keeps the password
// encrypted), and so does the destructor when changes are pending.
class CEmailCfg : public CBaseErrorCode {
public:
    explicit CEmailCfg(const tagEmailData& data);
    ~CEmailCfg();
    CEmailCfg(const CEmailCfg&) = delete;
    CEmailCfg& operator=(const CEmailCfg&) = delete;

    const tagEmailData& GetEmailData() const { return m_data; }
    bool IsModified() const { return m_modified; }

    // An empty text is a valid value; all return true.
    bool SetSMTPAddr(const std::string& address);
    bool SetSMTPUserName(const std::string& name);
    bool SetSMTPPwd(const std::string& password);
    bool SetEmailFrom(const std::string& from);
    bool SetEmailTo(const std::string& to);
    void SetSMTPPort(uint16_t port);
    void SetSSL(bool ssl);

    // Writes nothing when nothing changed.
    void Save();
    // Deletes the row; memory holds the empty settings (port 25, no texts, no
    // SSL) and nothing is written until a later change is saved.
    void Clear();

private:
    template <size_t N> void ChangeText(char (&field)[N], const std::string& text);

    tagEmailData m_data;
    bool m_modified = false;
};

}  // namespace Zelvio
