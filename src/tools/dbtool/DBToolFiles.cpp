#include "DBToolFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

bool SameFile(const std::string& first, const std::string& second)
{
    std::error_code firstError;
    std::error_code secondError;
    const std::filesystem::path a = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path b = std::filesystem::weakly_canonical(second, secondError);
    if (!firstError && !secondError && a == b)
        return true;
    struct stat x;
    struct stat y;
    return stat(first.c_str(), &x) == 0 && stat(second.c_str(), &y) == 0 && x.st_dev == y.st_dev
        && x.st_ino == y.st_ino;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
