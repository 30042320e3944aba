#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class HostObject;
}

namespace NexoraV4 {

/// Hands calls to the publishing SDK's Android class, with their parameters as JSON text. Without that class every call
/// does nothing and gives its type's zero.
class NexoraCallAndroid {
public:
    static NexoraCallAndroid& getInstance();

    /// These two pass a failure on.
    void SetCallbackObject(std::string_view objectName) const;
    void SetReceiveCallBack() const;

    /// For these a failure is the same as having no SDK.
    void Invoke(std::string_view moduleName, std::string_view funcName, std::string_view paramsDic) const;
    int InvokeInt(std::string_view moduleName, std::string_view funcName, std::string_view paramsDic) const;
    bool InvokeBool(std::string_view moduleName, std::string_view funcName, std::string_view paramsDic) const;
    float InvokeFloat(std::string_view moduleName, std::string_view funcName, std::string_view paramsDic) const;
    std::string InvokeString(std::string_view moduleName, std::string_view funcName, std::string_view paramsDic) const;
    void OpenLog(bool isShow) const;
    void ForbidMoudle(std::string_view moduleName) const;

private:
    /// The message in which the SDK answers.
    static constexpr std::string_view methodName = "CallBack";

    NexoraCallAndroid();

    template <class Result, class... Args>
    Result TryCall(std::string_view method, const Args&... arguments) const;

    std::shared_ptr<engine::HostObject> curActivity;
};

/// Holds the bridge's place on iOS, which has no SDK.
class NexoraCallIOS {
public:
    static NexoraCallIOS& getInstance();
};

}  // namespace NexoraV4
