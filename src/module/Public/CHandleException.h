#pragma once

#include <exception>
#include <string>

namespace Zelvio {

// Thrown when an empty handle is dereferenced; catch this to meet any kind.
class CHandleException : public std::exception {
public:
    explicit CHandleException(const std::string& message) : m_message(message) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// One exception class per kind of handle, so a catch can tell them apart.
template <class T>
class CGeneralHandleException : public CHandleException {
public:
    using CHandleException::CHandleException;
};

}  // namespace Zelvio
