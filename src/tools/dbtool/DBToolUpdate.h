#pragma once

#include <string>

// Fills target, a copy of the current template, with the rows of every table
// that source and target both have (by column name, values bound), keeps the
// target's version, all in one transaction. source is only read. Returns a
// DBToolExit code; a failure text goes to error.
int UpdateDatabase(const std::string& source, const std::string& target, unsigned level, std::string& error);
