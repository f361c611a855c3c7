#include "RtspUrl.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace StreamClient {

namespace {

constexpr char kScheme[] = "rtsp://";
constexpr char kSuffix[] = "/av_stream";
constexpr char kModel[] = "TVX-ZR5100QB";

bool Number(const std::string& text, long lowest, long highest, long* value)
{
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    *value = strtol(text.c_str(), nullptr, 10);
    return *value >= lowest && *value <= highest;
}

// Splits at the first count - 1 colons; the last part keeps the rest.
std::vector<std::string> Split(const std::string& text, size_t count)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < count) {
        const size_t colon = text.find(':', start);
        if (colon == std::string::npos)
            break;
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

bool ParseRtspUrl(const std::string& text, RtspUrl* url)
{
    const size_t schemeLength = sizeof(kScheme) - 1, suffixLength = sizeof(kSuffix) - 1;
    if (text.compare(0, schemeLength, kScheme) != 0 || text.size() < schemeLength + suffixLength
        || text.compare(text.size() - suffixLength, suffixLength, kSuffix) != 0)
        return false;
    const size_t slash = text.find('/', schemeLength);
    if (slash >= text.size() - suffixLength)
        return false;
    const std::string authority = text.substr(schemeLength, slash - schemeLength);
    // The server's address is not bracketed: its port follows the last colon.
    const size_t portColon = authority.rfind(':');
    long number = 0;
    if (portColon == std::string::npos || portColon == 0
        || !Number(authority.substr(portColon + 1), 1, 65535, &number))
        return false;
    url->server = authority.substr(0, portColon);
    url->serverPort = uint16_t(number);

    std::string path = text.substr(slash + 1, text.size() - suffixLength - slash - 1);
    if (!path.empty() && path[0] == '[') {
        const size_t close = path.find(']');
        if (close == std::string::npos || close + 1 >= path.size() || path[close + 1] != ':')
            return false;
        url->device = path.substr(1, close - 1);
        path = path.substr(close + 2);
    } else {
        const size_t colon = path.find(':');
        if (colon == std::string::npos)
            return false;
        url->device = path.substr(0, colon);
        path = path.substr(colon + 1);
    }
    const std::vector<std::string> fields = Split(path, 6);
    if (url->device.empty() || fields.size() != 6 || fields[1] != kModel)
        return false;
    if (!Number(fields[0], 1, 65535, &number))
        return false;
    url->devicePort = uint16_t(number);
    if (!Number(fields[2], 0, 1000, &number))
        return false;
    url->channel = int32_t(number);
    if (!Number(fields[3], 0, 1, &number))
        return false;
    url->streamType = int32_t(number);
    url->userName = fields[4];
    url->password = fields[5];
    return true;
}

}  // namespace StreamClient
