#pragma once

namespace Zelvio {

// A stored row the start cannot use (it names something that is not there,
// or holds a value no device could report) is left out of the model and left
// in its table as it is: one log line says which row and why, so a damaged
// row never refuses the whole start nor loses what the user had.
void LogSkippedRow(const char* table, unsigned int key, const char* reason);

}  // namespace Zelvio
