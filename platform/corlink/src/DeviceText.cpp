#include "DeviceText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace CorlinkSim {

namespace {

constexpr const char* kDeviceCodePage = "GBK";

// Converts the bytes; each sequence that does not convert (a byte the
// source code page lacks, a letter the target lacks) becomes one "?".
std::string Convert(const char* to, const char* from, const char* text, size_t length)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::string(text, length);
    std::string out;
    std::vector<char> input(text, text + length);
    char* in = input.data();
    size_t inLeft = length;
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, size_t(outPtr - buffer));
        if (done != size_t(-1) || errno == E2BIG)
            continue;
        // An unknown or cut-off sequence: a UTF-8 letter is skipped whole,
        // a device byte alone.
        out += '?';
        size_t skip = 1;
        if (strcmp(from, "UTF-8") == 0) {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
                ++skip;
        }
        in += skip;
        inLeft -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return out;
}

}  // namespace

std::string DeviceTextToUtf8(const char* field, size_t width)
{
    return Convert("UTF-8", kDeviceCodePage, field, strnlen(field, width));
}

std::string Utf8ToDeviceText(const std::string& text)
{
    return Convert(kDeviceCodePage, "UTF-8", text.data(), text.size());
}

}  // namespace CorlinkSim
