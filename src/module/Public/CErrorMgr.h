#pragma once

#include <cstdint>

namespace Zelvio {

// Builds 64-bit error codes: the high half is the module code
// (main module << 16) + source, the low half the code itself. 0 is no error.
class CErrorMgr {
public:
    enum ErrorMgrMainModule {
        MAIN_DATABASE = 1,
        MAIN_INFO_MGR = 2,
        MAIN_PLAYBACK = 3,
        MAIN_PREVIEW = 4,
        MAIN_TV_WALL = 5,
        MAIN_EMAIL = 6,
        MAIN_PTZ_AND_CONFIG = 7,
        MAIN_BROADCAST = 8,
        MAIN_RECORD = 9,
        MAIN_VOICE_TALK = 10,
    };

    enum ErrorMgrSubModule {
        SUB_OWN = 0,
        SUB_DEVICE_SDK = 1,
        SUB_RECORD_FILE = 2,
        SUB_STREAM_CLIENT = 3,
        SUB_DATABASE = 4,
        SUB_PLAYER = 5,
        SUB_LOCAL_STORAGE = 8,
    };

    static uint32_t CreateModuleCode(ErrorMgrMainModule main, ErrorMgrSubModule sub);
    static uint64_t CreateErrorCode(ErrorMgrMainModule main, ErrorMgrSubModule sub, uint32_t code);

    // The parts of a code made by CreateErrorCode.
    static uint32_t ModuleCodeOf(uint64_t errorCode) { return uint32_t(errorCode >> 32); }
    static uint32_t CodeOf(uint64_t errorCode) { return uint32_t(errorCode & 0xffffffffu); }
    static int MainModuleOf(uint64_t errorCode) { return int(ModuleCodeOf(errorCode) >> 16); }
    static int SubModuleOf(uint64_t errorCode) { return int(ModuleCodeOf(errorCode) & 0xffffu); }
};

}  // namespace Zelvio
