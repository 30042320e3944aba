#pragma once

#include <string_view>

namespace NexoraV4::Classes {

/// Unpacks the publishing SDK's messages, and hands each to its receiver.
class AndroidCallNexora {
public:
    static AndroidCallNexora& GetInstance();

    /// Takes a JSON object with "modulename", "methodname" and "result". Failures go to the receiver's `OnException`.
    void CallBack(std::string_view result);

private:
    void Route(std::string_view message);

    bool isReceiveCallBack = false;  ///< The SDK's start has been passed on, which happens once.
};

}  // namespace NexoraV4::Classes
