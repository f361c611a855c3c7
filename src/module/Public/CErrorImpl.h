#pragma once

namespace Zelvio {

class CError;

// A receiver of business errors (the application object).
class CErrorImpl {
public:
    // True when the handler has taken the error.
    virtual bool Receive(const CError* error) = 0;

protected:
    ~CErrorImpl() = default;
};

}  // namespace Zelvio
