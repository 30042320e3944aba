/*
 * Calls methods of the SDK's Java object by name, through one shared handle created with the
 * singleton. Ordinary calls go through `TryCall`, which turns failure into a zero value; the two
 * set-up calls go directly, so that their callers can report the exception. The method names are
 * plain strings that must match the Java class, as the compiler cannot check them.
 */
#include "platform/publishing/NexoraCallAndroid.h"

#include "engine/device/HostObject.h"
#include "platform/common/SdkSupport.h"

namespace NexoraV4 {

NexoraCallAndroid& NexoraCallAndroid::getInstance() {
    static NexoraCallAndroid instance;
    return instance;
}

// Runs on the first `getInstance`. Nothing assigns `curActivity` again, so if it is null then, it
// stays null and the calls remain without effect.
NexoraCallAndroid::NexoraCallAndroid() : curActivity(BraskClient::CreateSdkObject("com.kq.engine.KqSDK")) {}

// `Result()` is the fallback in both the missing and the failing case: 0, false, 0.0 or an empty
// string. With `void` it is a valid expression as well, which lets the calls without an answer
// share this code. The definition can stay in this source file because its uses are all here.
template <class Result, class... Args>
Result NexoraCallAndroid::TryCall(std::string_view method, const Args&... arguments) const {
    try {
        return curActivity ? curActivity->Call<Result>(method, arguments...) : Result();
    } catch (const std::exception&) {
        // Not logged: a logged error is itself reported through this bridge.
        return Result();
    }
}

// Sends the object name along with `methodName`, so the SDK knows both whom to address and which
// message to send. An exception travels to `Nexora::Init`, which reports it as `INIT_FAILED`.
void NexoraCallAndroid::SetCallbackObject(std::string_view objectName) const {
    if (curActivity) {
        curActivity->Call("setGameObject", objectName, methodName);
    }
}

// An exception from here ends up in `AndroidCallNexora::CallBack`, whose `Route` makes this call
// on a repeated init.
void NexoraCallAndroid::SetReceiveCallBack() const {
    if (curActivity) {
        curActivity->Call("setReceiveCallBack");
    }
}

void NexoraCallAndroid::Invoke(std::string_view moduleName, std::string_view funcName,
                               std::string_view paramsDic) const {
    // `paramsDic` is already serialized; an empty string stands for no parameters.
    TryCall<void>("invoke", moduleName, funcName, paramsDic);
}

int NexoraCallAndroid::InvokeInt(std::string_view moduleName, std::string_view funcName,
                                 std::string_view paramsDic) const {
    // The result type and the Java method name go together: each type has its own "invoke" method,
    // so a new type needs a matching pair.
    return TryCall<int>("invokeInt", moduleName, funcName, paramsDic);
}

bool NexoraCallAndroid::InvokeBool(std::string_view moduleName, std::string_view funcName,
                                   std::string_view paramsDic) const {
    return TryCall<bool>("invokeBool", moduleName, funcName, paramsDic);
}

float NexoraCallAndroid::InvokeFloat(std::string_view moduleName, std::string_view funcName,
                                     std::string_view paramsDic) const {
    return TryCall<float>("invokeFloat", moduleName, funcName, paramsDic);
}

std::string NexoraCallAndroid::InvokeString(std::string_view moduleName, std::string_view funcName,
                                            std::string_view paramsDic) const {
    return TryCall<std::string>("invokeString", moduleName, funcName, paramsDic);
}

void NexoraCallAndroid::OpenLog(bool isShow) const {
    TryCall<void>("openLog", isShow);
}

void NexoraCallAndroid::ForbidMoudle(std::string_view moduleName) const {
    TryCall<void>("forbidMoudle", moduleName);
}

// An empty singleton; the calls in `Nexora` do not go through it.
NexoraCallIOS& NexoraCallIOS::getInstance() {
    static NexoraCallIOS instance;
    return instance;
}

}  // namespace NexoraV4
