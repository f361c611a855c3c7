#pragma once

#include <string>
#include <vector>

// Writes the files, each under its own base name, into a new archive (an
// existing one is replaced once the new one is complete). Returns a DBToolExit
// code; a failure text goes to error.
int CompressFiles(const std::vector<std::string>& files, const std::string& archive, std::string& error);

// Extracts every entry of the archive below folder (made when missing, owner
// only). An archive with an absolute name, a ".." part or a link in it is
// refused whole, before anything is written; existing files are never
// overwritten.
int DecompressArchive(const std::string& archive, const std::string& folder, std::string& error);
