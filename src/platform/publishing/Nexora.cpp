/*
 * Front door to the SDK bridge: it keeps the receivers, logs each outgoing call and forwards it to
 * `NexoraCallAndroid`. `Init` should come first, since it tells the SDK where to answer and
 * supplies the receiver that `AndroidCallNexora` later looks up here. Return values come straight
 * from the bridge, while answers take the other road through those receivers.
 */
#include "platform/publishing/Nexora.h"

#include "core/Debugger.h"
#include "platform/publishing/NexoraCallAndroid.h"

using namespace engine;

namespace NexoraV4 {
namespace {

// Writes the names only, for example "Nexora Invoke:tools funcName:alert". Parameters stay out of
// the log.
void LogCall(std::string_view prefix, std::string_view moduleName, std::string_view funcName) {
    Debugger::Log(Concat(prefix, moduleName, " funcName:", funcName));
}

// A null value means "no parameters" and is the default argument of the `Invoke` family; an empty
// object is not null and is still dumped.
std::string Serialize(const Json& parameters) {
    return parameters.IsNull() ? std::string() : parameters.Dump();
}

}  // namespace

Nexora& Nexora::getInstance() {
    static Nexora instance;
    return instance;
}

void Nexora::Init(std::string_view objectName, std::shared_ptr<ICallBackManager> callback) {
    // The receiver is stored before the SDK is called, so that a failure below has somewhere to
    // go. A second call keeps the first receiver but sends its object name again; a null receiver
    // leaves the place open for a later one.
    if (!callbackImp) {
        callbackImp = std::move(callback);
    }
    try {
        NexoraCallAndroid::getInstance().SetCallbackObject(objectName);
        // Reached whenever the bridge does not throw. Having no SDK object counts too, because the
        // bridge then does nothing, so `IsInitialized` does not tell whether an SDK is present.
        _isInitialized = true;
    } catch (const std::exception& error) {
        if (callbackImp) {
            callbackImp->OnException(ErrorCode::INIT_FAILED, error.what());
        }
    }
}

void Nexora::InitPayCallBack(std::shared_ptr<ICallBackManager> callback) {
    // First come, first kept, as in `Init`. Until one is set, `PayReceiver` gives the general
    // receiver.
    if (!payCallBackImp) {
        payCallBackImp = std::move(callback);
    }
}

void Nexora::Invoke(std::string_view moduleName, std::string_view funcName, const Json& parameters) {
    LogCall("Nexora Invoke:", moduleName, funcName);
    NexoraCallAndroid::getInstance().Invoke(moduleName, funcName, Serialize(parameters));
}

int Nexora::InvokeInt(std::string_view moduleName, std::string_view funcName, const Json& parameters) {
    LogCall("Nexora InvokeInt:", moduleName, funcName);
    return NexoraCallAndroid::getInstance().InvokeInt(moduleName, funcName, Serialize(parameters));
}

bool Nexora::InvokeBool(std::string_view moduleName, std::string_view funcName, const Json& parameters) {
    LogCall("Nexora InvokeBool:", moduleName, funcName);
    return NexoraCallAndroid::getInstance().InvokeBool(moduleName, funcName, Serialize(parameters));
}

float Nexora::InvokeFloat(std::string_view moduleName, std::string_view funcName, const Json& parameters) {
    LogCall("Nexora InvokeFloat:", moduleName, funcName);
    return NexoraCallAndroid::getInstance().InvokeFloat(moduleName, funcName, Serialize(parameters));
}

std::string Nexora::InvokeString(std::string_view moduleName, std::string_view funcName, const Json& parameters) {
    LogCall("Nexora InvokeString:", moduleName, funcName);
    return NexoraCallAndroid::getInstance().InvokeString(moduleName, funcName, Serialize(parameters));
}

void Nexora::OpenLog(bool isShow) {
    Debugger::Log("Nexora OpenLog:");
    NexoraCallAndroid::getInstance().OpenLog(isShow);
}

void Nexora::ForbidMoudle(std::string_view moduleName) {
    Debugger::Log("Nexora ForbidMoudle:");
    NexoraCallAndroid::getInstance().ForbidMoudle(moduleName);
}

}  // namespace NexoraV4
