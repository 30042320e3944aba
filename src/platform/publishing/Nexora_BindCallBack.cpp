/*
 * Joins the two SDKs to the game through one scene object. `Awake` gives the publishing SDK this
 * object's name and a callback handler, `Update` passes queued reports out to the Android side,
 * and the two callback methods log each incoming message with its secrets masked before they hand
 * on the full text.
 */
#include "platform/publishing/Nexora_BindCallBack.h"

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "engine/scene/Destroy.h"
#include "platform/NexoraManager.h"
#include "platform/channel/VQSDKManager.h"
#include "platform/common/Scripts.h"
#include "platform/facade/Nexora_CallBack.h"
#include "platform/facade/ReportQueue.h"
#include "platform/publishing/AndroidCallNexora.h"
#include "platform/publishing/Nexora.h"
#include "platform/publishing/NexoraCallAndroid.h"

using namespace BraskClient;
using namespace engine;
using namespace NexoraV4;

void Nexora_BindCallBack::Awake() {
    Debugger::Log("Nexora For Engine Init", true);
    Nexora::getInstance().Init(Name(), std::make_shared<Nexora_CallBack>());
    DontDestroyOnLoad(GetGameObject());
}

void Nexora_BindCallBack::Update() {
    // An empty result means that no report is waiting, and the frame then makes no call to
    // Android.
    if (const std::optional<std::string> report = NexoraManager::Instance().QueuedReports().TakeText()) {
        NexoraCallAndroid::getInstance().Invoke("stats", "reportCustomData", *report);
    }
}

void Nexora_BindCallBack::OnDestroy() {
    NexoraManager::Instance().QueuedReports().Stop();
}

void Nexora_BindCallBack::CallBack(std::string_view msg) {
    Debugger::Log("nexora call back:" + MaskSecrets(msg));
    Classes::AndroidCallNexora::GetInstance().CallBack(msg);
}

void Nexora_BindCallBack::VQSDK_Callback(std::string_view paramStr) {
    if (paramStr.empty()) {
        return;
    }
    Debugger::Log("VQSDK_Callback:" + MaskSecrets(paramStr));
    // The manager handles the message first, so scripts are notified after it has returned.
    VQSDKManager::getInstance().onCallback(paramStr);
    NotifyScripts("onVQSDKCallback", paramStr);
}

void Nexora_BindCallBack::Describe(ClassBuilder<Nexora_BindCallBack>& type) {
    // These strings are the names that the SDKs address, so they must stay the same even if the
    // C++ methods are renamed.
    type.Method("CallBack", &Nexora_BindCallBack::CallBack, ByName)
        .Method("VQSDK_Callback", &Nexora_BindCallBack::VQSDK_Callback, ByName);
}

void NexoraIOS_BindCallBack::Describe(ClassBuilder<NexoraIOS_BindCallBack>&) {}
