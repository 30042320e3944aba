/*
 * Takes the SDK's JSON answers, chooses a receiver from `Nexora` by module and method, and passes
 * the inner result on as text. `CallBack` is the guarded entry around `Route`, so a
 * `std::exception` raised while parsing or inside a receiver is reported instead of reaching the
 * caller.
 */
#include "platform/publishing/AndroidCallNexora.h"

#include <utility>

#include "core/log/Secrets.h"
#include "engine/base/Log.h"
#include "platform/common/Fields.h"
#include "platform/publishing/Nexora.h"
#include "platform/publishing/NexoraCallAndroid.h"

using namespace BraskClient;
using namespace engine;

namespace NexoraV4::Classes {

AndroidCallNexora& AndroidCallNexora::GetInstance() {
    static AndroidCallNexora instance;
    return instance;
}

void AndroidCallNexora::CallBack(std::string_view result) {
    try {
        Route(result);
    } catch (const std::exception& error) {
        // The receiver is looked up again, since `Route` may have failed before choosing one.
        // Without a receiver the error is dropped.
        if (ICallBackManager* const receiver = Nexora::getInstance().Receiver()) {
            receiver->OnException(ErrorCode::NOT_INIT, error.what());
        }
    }
}

void AndroidCallNexora::Route(std::string_view message) {
    const Json answer = Json::Parse(message);
    // Masked because the answers can carry secrets; the log gets no unmasked copy.
    Log::Info("Nexora callback json: " + MaskSecrets(message));
    const std::string moduleName = TextOf(answer.At("modulename"));
    const std::string funcName = TextOf(answer.At("methodname"));
    const bool isPlatform = moduleName == "platform";

    const Nexora& sdk = Nexora::getInstance();
    // Only "platform" with "pay" goes to the payment receiver, which itself falls back to the
    // general one when none was set.
    ICallBackManager* const receiver = isPlatform && funcName == "pay" ? sdk.PayReceiver() : sdk.Receiver();
    if (!receiver) {
        return;
    }
    // The order of the tests matters: `std::exchange` runs for an init message alone. The first
    // one finds false, sets the flag and goes on to the receiver; a later one finds true, is
    // acknowledged to the SDK and stops here. As the null check comes earlier, an init without a
    // receiver does not use up the first turn.
    if (isPlatform && funcName == "init" && std::exchange(isReceiveCallBack, true)) {
        NexoraCallAndroid::getInstance().SetReceiveCallBack();
        return;
    }
    receiver->OnCallBack(moduleName, funcName, TextOf(answer.At("result")));
}

}  // namespace NexoraV4::Classes
