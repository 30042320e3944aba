#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HostObject;
}

/// Hands calls to the channel SDK's Android class. A failure is logged; without the class nothing happens.
class VQSDKCallAndroid {
public:
    static VQSDKCallAndroid& getInstance();

    void login() const;
    void queryPreventAddiction() const;
    void logout() const;
    void switchAccount() const;
    void submitExtraData(std::string_view argJson) const;
    void pay(std::string_view argJson) const;
    void exitGame() const;
    std::optional<std::string> getDeviceID() const;

private:
    VQSDKCallAndroid();

    template <class Result = void, class... Args>
    Result Call(std::string_view method, const Args&... arguments) const;

    std::shared_ptr<engine::HostObject> curActivity;
};

/// Holds the bridge's place on iOS, which has no SDK.
class VQSDKCallIOS {
public:
    static VQSDKCallIOS& getInstance();

    void init() const {}
    void login() const {}
    void queryPreventAddiction() const {}
    void logout() const {}
    void switchAccount() const {}
    void submitExtraData(std::string_view /*argJson*/) const {}
    void pay(std::string_view /*argJson*/) const {}
};
