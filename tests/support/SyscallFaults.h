#pragma once

// Faults a process sets on itself through the kernel's system call filter:
// no privilege is needed, and they last until the process ends, so only a
// child process that a test stops by a kill, or that ends by itself, takes
// them.
#include <string>
#include <vector>

namespace ZelvioTest {

// The descriptors open now on files whose paths start with prefix.
std::vector<int> DescriptorsOn(const std::string& prefix);

// From now on every write to the descriptors, and every flush of them,
// fails with error in every thread of the process, as on a full disk; what
// was written stays. False when the filter could not be set.
bool FailWritesTo(const std::vector<int>& fds, int error);

// The first rename (renameat2, as the client renames) that gives a file a
// name ending in suffix stops the thread that asked for it, before the
// rename or just after it, and writes line to fd: a test that watches for
// the line then kills the process there. Other renames go on: as on a
// system without renameat2, their callers fall back to a link. False when
// the filter could not be set (or on a machine it does not know).
bool StopAtRename(const std::string& suffix, bool afterTheRename, int fd, const std::string& line);

}  // namespace ZelvioTest
