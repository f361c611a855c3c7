#include "RemotePlaybackData.h"

#include <cstring>

void tagRemotePlaybackData::SetFilePath(const char* path)
{
    constexpr size_t kMaxCopied = 256;
    static_assert(kMaxCopied < sizeof(FilePath), "the path keeps its terminator");
    std::memset(FilePath, 0, sizeof(FilePath));
    if (!path)
        return;
    const size_t length = strnlen(path, kMaxCopied);
    std::memcpy(FilePath, path, length);
}
