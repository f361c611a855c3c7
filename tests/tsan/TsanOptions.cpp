// The sanitizer's settings for this program, read as it starts, so a run by
// hand sees the same reports as CI: every report is kept (the run fails at
// its end), with the suppressions of Qt's and the system's own frames.
extern "C" const char* __tsan_default_options()
{
    return "halt_on_error=0 second_deadlock_stack=1 suppressions=" ZELVIO_TSAN_SUPPRESSIONS;
}
