#pragma once

#include <string>

// Carries the content of source into target, a copy of the current template,
// table by table (CDBApp::ImportData): target keeps its own version; source
// is only read and must be another file than target. Every table comes, the
// logs included: target is a fresh copy of the template, so a log left out
// would be lost for good. The rows go into a copy of target that replaces it
// once complete, so a failure leaves target as it was. Returns a DBToolExit
// code; a failure text goes to error.
int UpdateDatabase(const std::string& source, const std::string& target, std::string& error);
