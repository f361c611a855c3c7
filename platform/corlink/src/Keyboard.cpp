// The control keyboard's messages: one callback, delivered on a thread of
// the SDK's own.
#include "DeliveryThread.h"
#include "SdkState.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace CorlinkSim;

namespace {

struct Keyboard {
    std::mutex mutex;
    std::condition_variable idle;
    CORLINK_MESSAGE_CALLBACK callback = nullptr;
    void* user = nullptr;
    int running = 0;
    DeliveryThread delivery;

    static Keyboard& Instance()
    {
        static Keyboard keyboard;
        return keyboard;
    }

    void Fire(uint32_t command, uint32_t action, uint32_t number, uint32_t extra, std::string code,
              std::string param)
    {
        CORLINK_MESSAGE_CALLBACK current;
        void* currentUser;
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = callback;
            currentUser = user;
            if (!current)
                return;
            ++running;
        }
        std::vector<char> codeText(code.begin(), code.end());
        codeText.push_back('\0');
        std::vector<char> paramText(param.begin(), param.end());
        paramText.push_back('\0');
        current(command, action, number, extra, codeText.data(), paramText.data(), currentUser);
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        idle.notify_all();
    }
};

}  // namespace

int CORLINK_SetKeyboardMessageCallBack(CORLINK_MESSAGE_CALLBACK callback, void* user)
{
    CountCall(__func__);
    Keyboard& keyboard = Keyboard::Instance();
    std::unique_lock<std::mutex> lock(keyboard.mutex);
    // The caller may free what the old callback uses once this returns.
    if (!DeliveryThread::OnDeliveryThread())
        keyboard.idle.wait(lock, [&keyboard] { return keyboard.running == 0; });
    keyboard.callback = callback;
    keyboard.user = user;
    Succeed();
    return 1;
}

bool CorlinkSim_SendKeyboardMessage(uint32_t command, uint32_t action, uint32_t number, uint32_t extra,
                                    const std::string& code, const std::string& param)
{
    Keyboard& keyboard = Keyboard::Instance();
    {
        std::lock_guard<std::mutex> lock(keyboard.mutex);
        if (!keyboard.callback)
            return false;
    }
    return keyboard.delivery.Post([command, action, number, extra, code, param] {
        Keyboard::Instance().Fire(command, action, number, extra, code, param);
    });
}

void CorlinkSim_FlushKeyboard()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> delivered = done->get_future();
    if (Keyboard::Instance().delivery.Post([done] { done->set_value(); }))
        delivered.wait();
}
