#pragma once

#include <functional>

namespace qZelvio {

// Runs the work on the GUI thread and returns when it is done: at once on
// the GUI thread, else through a blocking queued call. The GUI thread must
// keep its event loop running while a worker waits here.
void RunOnGuiThread(const std::function<void()>& work);

}  // namespace qZelvio
