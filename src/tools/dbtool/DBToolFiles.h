#pragma once

#include <string>

// Whether two names reach one file: the same path once links and dots are
// resolved, or the same device and inode (a hard link). Names that do not
// exist yet are the same only by their resolved path.
bool SameFile(const std::string& first, const std::string& second);

// Whether the name reaches a regular file (through links).
bool IsRegularFile(const std::string& path);
