#pragma once

namespace Zelvio {

// A consumer of a shared live stream. InputData runs on the delivering
// library's thread with the stream's data lock held: it must return quickly
// and must not join or leave a stream.
class CRealStreamImpl {
public:
    enum DataType { DATA_HEADER = 1, DATA_STREAM = 2 };

    // dataType 1: the 40-byte stream header; 2: stream data; any other value
    // passes on as the library gave it.
    virtual void InputData(const unsigned char* data, unsigned int length, int dataType) = 0;

protected:
    // Consumers are never deleted through this interface.
    ~CRealStreamImpl() = default;
};

}  // namespace Zelvio
