#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "platform/publishing/ICallBackManager.h"

namespace NexoraV4 {

/// The client's road to the publishing SDK. Calls return at once; one that fails, or finds no SDK, gives its type's
/// zero. Answers arrive on a later frame, at the receivers. Main thread only.
class Nexora {
public:
    static Nexora& getInstance();

    /// Tells the SDK which scene object to answer to. The first receiver of each kind stays.
    void Init(std::string_view objectName, std::shared_ptr<ICallBackManager> callback);
    void InitPayCallBack(std::shared_ptr<ICallBackManager> callback);
    bool IsInitialized() const { return _isInitialized; }

    /// Null while there is none.
    ICallBackManager* Receiver() const { return callbackImp.get(); }
    ICallBackManager* PayReceiver() const { return payCallBackImp ? payCallBackImp.get() : Receiver(); }

    /// The parameters are a JSON object; null is sent as the empty text.
    void Invoke(std::string_view moduleName, std::string_view funcName, const engine::Json& parameters = {});
    int InvokeInt(std::string_view moduleName, std::string_view funcName, const engine::Json& parameters = {});
    bool InvokeBool(std::string_view moduleName, std::string_view funcName, const engine::Json& parameters = {});
    float InvokeFloat(std::string_view moduleName, std::string_view funcName, const engine::Json& parameters = {});
    std::string InvokeString(std::string_view moduleName, std::string_view funcName,
                             const engine::Json& parameters = {});

    void OpenLog(bool isShow);
    void ForbidMoudle(std::string_view moduleName);

private:
    std::shared_ptr<ICallBackManager> callbackImp;
    std::shared_ptr<ICallBackManager> payCallBackImp;
    bool _isInitialized = false;
};

}  // namespace NexoraV4
