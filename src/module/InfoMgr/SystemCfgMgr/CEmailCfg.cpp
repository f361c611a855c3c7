/*
 * Holds the e-mail settings in memory and tracks with one flag whether they differ from what was
 * last loaded or saved. Setters raise the flag, and saving or clearing lowers it once the database
 * call has succeeded.
 */
#include "CEmailCfg.h"

#include "Log/LogService.h"
#include "Public/Utility.h"

#include <cstring>
#include <exception>

namespace Zelvio {

CEmailCfg::CEmailCfg(const tagEmailData& data)
    : m_data(data)
{
}

CEmailCfg::~CEmailCfg()
{
    // An exception leaving a destructor would end the process, so a failed save is only logged.
    try {
        Save();
    } catch (const std::exception& error) {
        ZLOG(ERR, "[ov][CEmailCfg::~CEmailCfg]E-mail settings not saved: %s", error.what());
    }
}

template <size_t N> void CEmailCfg::ChangeText(char (&field)[N], const std::string& text)
{
    // The text is first brought to the form the field can hold. Comparing that form means that
    // setting the same overlong text twice marks a change only once.
    char value[N];
    CopyText(value, text);
    if (std::strcmp(field, value) != 0) {
        std::memcpy(field, value, N);
        m_modified = true;
    }
}

bool CEmailCfg::SetSMTPAddr(const std::string& address)
{
    ChangeText(m_data.SMTPAddr, address);
    return true;
}

bool CEmailCfg::SetSMTPUserName(const std::string& name)
{
    ChangeText(m_data.SMTPUserName, name);
    return true;
}

bool CEmailCfg::SetSMTPPwd(const std::string& password)
{
    ChangeText(m_data.SMTPPwd, password);
    return true;
}

bool CEmailCfg::SetEmailFrom(const std::string& from)
{
    ChangeText(m_data.EmailFrom, from);
    return true;
}

bool CEmailCfg::SetEmailTo(const std::string& to)
{
    ChangeText(m_data.EmailTo, to);
    return true;
}

void CEmailCfg::SetSMTPPort(uint16_t port)
{
    if (m_data.SMTPPort != port) {
        m_data.SMTPPort = port;
        m_modified = true;
    }
}

void CEmailCfg::SetSSL(bool ssl)
{
    if (m_data.IsSSL != ssl) {
        m_data.IsSSL = ssl;
        m_modified = true;
    }
}

void CEmailCfg::Save()
{
    if (!m_modified)
        return;
    CEmailDataProcess::Update(m_data);
    // Lowered after the update, so a save that throws stays pending and can be repeated.
    m_modified = false;
}

void CEmailCfg::Clear()
{
    // If the deletion throws, the settings in memory and their pending state are kept.
    CEmailDataProcess::DeleteAll();
    m_data = tagEmailData();
    m_modified = false;
}

}  // namespace Zelvio
