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
// bytes together fail the extraction. A failed extraction removes every file
// and folder it made.
int DecompressArchive(
    const std::string& archive, const std::string& folder, uint64_t limit, std::string& error);
