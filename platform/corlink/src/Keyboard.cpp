// The control keyboard's messages: one callback, delivered on a thread of
// the SDK's own.
#include "CallbackSlot.h"
#include "DeliveryThread.h"
#include "SdkState.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <future>
#include <string>
#include <vector>

using namespace CorlinkSim;

namespace {

// Pairs the callback slot with the thread that serves it. The delivery member is declared last and
// so is destroyed first, while the callback slot still exists.
struct Keyboard {
    CallbackSlot<CORLINK_MESSAGE_CALLBACK> callback;
    DeliveryThread delivery;

    static Keyboard& Instance()
    {
        static Keyboard keyboard;
        return keyboard;
    }

    void Fire(uint32_t command, uint32_t action, uint32_t number, uint32_t extra, std::string code,
              std::string param)
    {
        // The callback takes pointers to writable, zero-terminated text, so each string is copied
        // into a buffer of its own. The pointers hold only until the callback returns.
        std::vector<char> codeText(code.begin(), code.end());
        codeText.push_back('\0');
        std::vector<char> paramText(param.begin(), param.end());
        paramText.push_back('\0');
        callback.Run([&](CORLINK_MESSAGE_CALLBACK current, void* user) {
            current(command, action, number, extra, codeText.data(), paramText.data(), user);
        });
    }
};

}  // namespace

int CORLINK_SetKeyboardMessageCallBack(CORLINK_MESSAGE_CALLBACK callback, void* user)
{
    CountCall(__func__);
    Keyboard::Instance().callback.Set(callback, user);
    Succeed();
    return 1;
}

bool CorlinkSim_SendKeyboardMessage(uint32_t command, uint32_t action, uint32_t number, uint32_t extra,
                                    const std::string& code, const std::string& param)
{
    Keyboard& keyboard = Keyboard::Instance();
    // Without a callback the message is refused and not queued. Fire goes through the slot again
    // at delivery time.
    if (!keyboard.callback.IsSet())
        return false;
    // The strings are captured by value, because the caller's references may be gone when the
    // thread gets to the message.
    return keyboard.delivery.Post([command, action, number, extra, code, param] {
        Keyboard::Instance().Fire(command, action, number, extra, code, param);
    });
}

void CorlinkSim_FlushKeyboard()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> delivered = done->get_future();
    // Waits only if the marker was accepted; a refused one would leave the promise unset and the
    // wait without end.
    if (Keyboard::Instance().delivery.Post([done] { done->set_value(); }))
        delivered.wait();
}
