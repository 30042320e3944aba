#pragma once

#include "platform/publishing/ICallBackManager.h"

/// The game's receiver of the publishing SDK's answers. It shows each to the scripts once a user has logged in, and
/// acts on those that concern the client. An answer that does not have its expected shape throws where that shows.
class Nexora_CallBack : public NexoraV4::ICallBackManager {
public:
    void OnCallBack(std::string_view moduleName, std::string_view funcName, std::string_view result) override;
    void OnException(int code, std::string_view msg) override;

    /// Payments that a web view asks for are not offered.
    static void DealForH5Pay(std::string_view /*productId*/) {}
};
