#pragma once

#include <string_view>

namespace NexoraV4 {

/// What `ICallBackManager::OnException` is told.
struct ErrorCode {
    static constexpr int INIT_FAILED = -2;
    static constexpr int LOGIN_FAILED = -3;
    static constexpr int LOGOUT_FAILED = -4;
    static constexpr int HAS_FASTLOGIN_FAILED = -5;
    static constexpr int GET_LOGOUT_TYPE_FAILED = -6;
    static constexpr int PAY_FAILED = -7;
    static constexpr int NOT_INIT = -100;
};

/// Receives the answers of the publishing SDK, on the main thread.
class ICallBackManager {
public:
    virtual ~ICallBackManager() = default;

    /// `result` is the text of a JSON object with "code", "msg" and "data".
    virtual void OnCallBack(std::string_view moduleName, std::string_view funcName, std::string_view result) = 0;
    virtual void OnException(int code, std::string_view msg) = 0;
};

}  // namespace NexoraV4
