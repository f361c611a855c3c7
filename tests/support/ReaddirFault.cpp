/*
 * Defines readdir inside the program, so that its listings come here first and go on to the C
 * library's function unless the armed fault applies. One process-wide record, guarded by its
 * mutex, holds the folder, the limit and the counts; a ReaddirFault object fills it on
 * construction and switches it off on destruction. A second object alive at the same time would
 * overwrite the first one's settings.
 */
#include "ReaddirFault.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

namespace {

struct Armed {
    std::mutex mutex;
    bool on = false;
    dev_t device = 0;
    ino_t inode = 0;
    size_t names = 0;
    int error = 0;
    std::map<DIR*, size_t> given;
    std::atomic<int> failed{0};
};

Armed& Fault()
{
    static Armed* armed = new Armed;  // read by listings while the program ends
    return *armed;
}

using Readdir = dirent* (*)(DIR*);

Readdir Real()
{
    // RTLD_NEXT skips this program's own definition; a plain call would recurse.
    static const Readdir real = reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
    return real;
}

}  // namespace

extern "C" dirent* readdir(DIR* folder)
{
    Armed& fault = Fault();
    {
        std::lock_guard<std::mutex> lock(fault.mutex);
        struct stat info {};
        if (fault.on && fstat(dirfd(folder), &info) == 0 && info.st_dev == fault.device
            && info.st_ino == fault.inode) {
            // Counted for each open stream, dot entries included: with names 2 the third call
            // fails.
            size_t& given = fault.given[folder];
            if (given >= fault.names) {
                ++fault.failed;
                errno = fault.error;
                return nullptr;
            }
            ++given;
        }
    }
    return Real()(folder);
}

namespace ZelvioTest {

ReaddirFault::ReaddirFault(const std::filesystem::path& folder, size_t names, int error)
{
    struct stat info {};
    stat(folder.c_str(), &info);
    Armed& fault = Fault();
    std::lock_guard<std::mutex> lock(fault.mutex);
    fault.device = info.st_dev;
    fault.inode = info.st_ino;
    fault.names = names;
    fault.error = error;
    fault.given.clear();
    fault.failed = 0;
    fault.on = true;
}

ReaddirFault::~ReaddirFault()
{
    Armed& fault = Fault();
    std::lock_guard<std::mutex> lock(fault.mutex);
    fault.on = false;
    fault.given.clear();
}

int ReaddirFault::Failed() const
{
    return Fault().failed;
}

}  // namespace ZelvioTest
