// Device users' passwords.
#include "corlink/CorlinkUsers.h"

#include "SdkState.h"
#include "Sessions.h"
#include "World.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

using namespace CorlinkSim;

// Changes the password of an account already in device.users. An unknown name is refused with 17
// and no account is added.
int CORLINK_SetSingleUserPWD(int32_t userId, const CORLINK_SINGLE_USER* user, const CORLINK_SINGLE_PASSWORD* password)
{
    CountCall(__func__);
    LogCall(__func__, 0, -1, user ? user->size : 0);
    SessionPtr session = Use(userId);
    if (!session)
        return 0;
    if (!user || !password || user->size != sizeof(CORLINK_SINGLE_USER)
        || password->size != sizeof(CORLINK_SINGLE_PASSWORD))
        return Fail(17);
    // A name may fill its array with no closing zero, so the length is bounded by the array.
    const std::string name(user->userName, strnlen(user->userName, sizeof user->userName));
    const std::string secret(password->password, strnlen(password->password, sizeof password->password));
    if (name.empty() || secret.empty())
        return Fail(17);
    // Held to the end, so the user list, the stored block and the saved state change as one step.
    std::lock_guard<std::mutex> lock(World::Instance().Mutex());
    SimDevice& device = *session->device;
    if (uint32_t error = device.CallError(__func__))
        return Fail(error);
    for (auto& entry : device.users) {
        if (entry.first == name) {
            entry.second = secret;
            device.kept.users = true;
            // The user list the device keeps says so too.
            auto stored = device.store.find({ CORLINK_GET_USERCFG_V30, 0 });
            // A block not yet in the store is left out, and the cast is made only when the size
            // matches exactly.
            if (stored != device.store.end() && stored->second.size() == sizeof(CORLINK_USER_V30)) {
                auto* list = reinterpret_cast<CORLINK_USER_V30*>(stored->second.data());
                for (CORLINK_USER_INFO_V30& user : list->user) {
                    // Comparing lengths first keeps "admin" from matching "admin2".
                    if (strnlen(user.userName, sizeof user.userName) == name.size()
                        && memcmp(user.userName, name.data(), name.size()) == 0) {
                        // Clearing the whole field leaves no tail of a longer old password behind
                        // a shorter new one.
                        memset(user.password, 0, sizeof user.password);
                        memcpy(user.password, secret.data(), std::min(secret.size(), sizeof user.password));
                    }
                }
            }
            World::Instance().KeepState();
            Succeed();
            return 1;
        }
    }
    return Fail(17);
}
