#pragma once

#include <string>

// Carries the content of source into target, a copy of the current template,
// table by table (CDBApp::ImportData): target keeps its own version; source
// is only read. Returns a DBToolExit code; a failure text goes to error.
int UpdateDatabase(const std::string& source, const std::string& target, unsigned level, std::string& error);
