#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The environment setting that caps what one archive may unpack to, in MiB,
// all its entries together (and so each of them). A real export is a few
// database files; the default leaves them room many times over.
constexpr const char* kUnpackLimitSetting = "ZELVIO_UNPACK_LIMIT_MIB";
constexpr uint64_t kDefaultUnpackLimitMiB = 4096;
constexpr uint64_t kMaxUnpackLimitMiB = uint64_t(1) << 20;
constexpr uint64_t kMebibyte = uint64_t(1) << 20;
// An export holds a few files: an archive of more entries is refused whole.
constexpr uint64_t kMaxArchiveEntries = 100000;
// Database files shrink some twenty times; an entry that expands more than
// this many times its stored size is a bomb. Small entries may compress
// better, so each entry may always give the floor's bytes.
constexpr uint64_t kMaxExpansionRatio = 200;
constexpr uint64_t kExpansionFloorBytes = 64 * 1024;

// The cap in bytes: the setting when set, else the default; false, with a
// text in error, for a setting that is no number from 1 to the maximum.
bool ReadUnpackLimit(uint64_t& bytes, std::string& error);

// Writes the files, each under its own base name, into a new archive (an
// existing one is replaced once the new one is complete). Returns a DBToolExit
// code; a failure text goes to error. The archive must be none of the files,
// and no two files may share a base name.
int CompressFiles(const std::vector<std::string>& files, const std::string& archive, std::string& error);

// Extracts every entry of the archive below folder (made when missing, owner
// only). An archive with an absolute name, a ".." part or a link in it is
// refused whole, before anything is written; existing files are never
// overwritten. Entries that declare or really unpack to more than limit
// bytes together fail the extraction, and so do more than kMaxArchiveEntries
// entries and an entry that declares or really unpacks to more than
// kMaxExpansionRatio times its stored size. A failed extraction removes every
// file and folder it made.
int DecompressArchive(
    const std::string& archive, const std::string& folder, uint64_t limit, std::string& error);
