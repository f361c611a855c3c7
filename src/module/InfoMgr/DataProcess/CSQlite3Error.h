#pragma once

#include <exception>
#include <string>

namespace Zelvio {

// An SQLite failure: SQLite's (extended) result code and its text, unchanged.
class CSQlite3Error : public std::exception {
public:
    CSQlite3Error(int code, const char* message);
    ~CSQlite3Error() override;

    const char* what() const noexcept override { return m_message.c_str(); }
    int GetErrorCode() const { return m_code; }

private:
    int m_code;
    std::string m_message;
};

}  // namespace Zelvio
