/*
 * Forwards each request by method name to one Java object of the channel SDK. The public methods
 * all go through the Call template, which deals with a missing object and with exceptions, so
 * callers see neither.
 */
#include "platform/channel/VQSDKCallAndroid.h"

#include "core/Debugger.h"
#include "engine/device/HostObject.h"
#include "platform/common/SdkSupport.h"

VQSDKCallAndroid& VQSDKCallAndroid::getInstance() {
    static VQSDKCallAndroid instance;
    return instance;
}

// Runs once, at the first getInstance. A null object is not created again later, so calls then
// stay without effect for the whole run.
VQSDKCallAndroid::VQSDKCallAndroid() : curActivity(BraskClient::CreateSdkObject("com.zelvane.trvk.VQToolMySDK")) {}

template <class Result, class... Args>
Result VQSDKCallAndroid::Call(std::string_view method, const Args&... arguments) const {
    try {
        // Result() is valid for void too. For getDeviceID it is an empty optional, so a missing
        // SDK and a failed call look alike.
        return curActivity ? curActivity->Call<Result>(method, arguments...) : Result();
    } catch (const std::exception& error) {
        Debugger::Log("{0}:{1}", method, error.what());
        return Result();
    }
}

void VQSDKCallAndroid::login() const {
    Call("login");
}

void VQSDKCallAndroid::queryPreventAddiction() const {
    Call("queryPreventAddiction");
}

void VQSDKCallAndroid::logout() const {
    Call("logout");
}

void VQSDKCallAndroid::switchAccount() const {
    Call("switchAccount");
}

void VQSDKCallAndroid::submitExtraData(std::string_view argJson) const {
    Call("submitExtraData", argJson);
}

void VQSDKCallAndroid::pay(std::string_view argJson) const {
    Call("pay", argJson);
}

void VQSDKCallAndroid::exitGame() const {
    Call("exitGame");
}

std::optional<std::string> VQSDKCallAndroid::getDeviceID() const {
    return Call<std::optional<std::string>>("getDeviceID");
}

VQSDKCallIOS& VQSDKCallIOS::getInstance() {
    static VQSDKCallIOS instance;
    return instance;
}
