// Process-wide state of the SDK stand-in shared by its call files.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace CorlinkSim {

bool IsInitialised();
// The simulation's present: the system clock, or the time a test put in,
// running on from there.
time_t Now();
void SetNow(time_t now);
// Sets the calling thread's last error and answers 0 (failure).
int Fail(uint32_t error);
// The same with a text of its own, which CORLINK_GetErrorMsg gives for that
// number on this thread until its next failure.
int Fail(uint32_t error, const std::string& text);
// That text, or null when the thread's last error is another or has none.
const char* LastErrorText(uint32_t error);
void Succeed();
// One configuration call as the call log keeps it: never the record's bytes.
struct LoggedCall {
    std::string function;
    uint32_t command;
    int32_t channel;
    uint32_t size;
};
// Logs a configuration, list or control call before it is served.
void LogCall(const char* function, uint32_t command, int32_t channel, uint32_t size);
std::vector<LoggedCall> CallLog();
void ClearCallLog();
// One capability call as its log keeps it: the request text as passed
// (request false for a null pointer) and the answer buffer's size.
struct LoggedAbility {
    uint32_t ability;
    bool request;
    std::string text;
    uint32_t size;
};
// Cleared with the call log.
void LogAbility(uint32_t ability, const void* request, uint32_t requestSize, uint32_t size);
std::vector<LoggedAbility> AbilityLog();
// Counts a call of an SDK function by its name.
void CountCall(const char* function);
uint64_t CallCount(const std::string& function);
// The last CORLINK_SIM_CALL_ORDER_KEPT counted calls by name, in call
// order (cleared with the counts).
std::vector<std::string> CallOrder();
void ResetCallCounts();
// The start, set-up and finishing calls of the stand-ins, in call order
// (cleared with the counts).
void NoteLibraryCall(const std::string& call);
std::vector<std::string> LibraryCalls();
void FailNextInit();
uint32_t ConnectTime();
std::string LogDirectory(int* level);
// The player-side picture values of every play handle are forgotten.
void ResetClientEffects();
// Settings back to their defaults (connect time).
void ResetSettings();

}  // namespace CorlinkSim
