#pragma once

namespace Zelvio {

// Base of classes whose objects must not be copied.
class CNoncopyable {
protected:
    CNoncopyable() = default;
    ~CNoncopyable() = default;

public:
    CNoncopyable(const CNoncopyable&) = delete;
    CNoncopyable& operator=(const CNoncopyable&) = delete;
};

}  // namespace Zelvio
