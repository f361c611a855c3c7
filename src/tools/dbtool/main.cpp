// The database maintenance tool that the client starts beside itself:
//   -update -level=N <older database> <target>   carries the older rows into target,
//                                                 logs included whatever N says
//   -compress <file>... <archive>                 packs files into a zip archive
//   -decompress <archive> <folder>                unpacks an archive into folder, at most
//                                                 ZELVIO_UNPACK_LIMIT_MIB (default 4096) MiB
//   -from4k <file> <target>                       the older desktop format (not readable here)
// Exit code 1 is success.
#include "DBToolArchive.h"
#include "DBToolExit.h"
#include "DBToolUpdate.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: -update -level=N <source> <target> | -compress <file>... <archive> |"
        " -decompress <archive> <folder> | -from4k <file> <target>\n");
    return kExitUsage;
}

bool ParseLevel(const std::string& argument, unsigned& level)
{
    const std::string prefix = "-level=";
    if (argument.compare(0, prefix.size(), prefix) != 0 || argument.size() == prefix.size()
        || argument.size() > prefix.size() + 4)
        return false;
    level = 0;
    for (size_t i = prefix.size(); i < argument.size(); ++i) {
        if (argument[i] < '0' || argument[i] > '9')
            return false;
        level = level * 10 + unsigned(argument[i] - '0');
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    const std::string& command = args[0];
    std::string error;
    int result;
    if (command == "-update") {
        unsigned level = 0;
        if (args.size() != 4 || !ParseLevel(args[1], level))
            return Usage();
        // The level is checked for the client's command line only: an
        // upgrade always carries the logs.
        result = UpdateDatabase(args[2], args[3], error);
    } else if (command == "-compress") {
        if (args.size() < 3)
            return Usage();
        result
            = CompressFiles(std::vector<std::string>(args.begin() + 1, args.end() - 1), args.back(), error);
    } else if (command == "-decompress") {
        if (args.size() != 3)
            return Usage();
        uint64_t limit = 0;
        result
            = ReadUnpackLimit(limit, error) ? DecompressArchive(args[1], args[2], limit, error) : kExitUsage;
    } else if (command == "-from4k") {
        if (args.size() != 3)
            return Usage();
        error = args[1] + ": this format cannot be read on this platform";
        result = kExitUnsupported;
    } else {
        return Usage();
    }
    if (result != kExitSuccess)
        std::fprintf(stderr, "%s\n", error.c_str());
    return result;
}
