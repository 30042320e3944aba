#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

/// The letterbox of both SDKs: they send their answers to its object by name, so that object survives scene loads and
/// keeps its name. It also hands the publishing SDK one queued report a frame. It is placed in the first scene.
class Nexora_BindCallBack : public engine::Behaviour {
    BRASK_CLASS(Nexora_BindCallBack, engine::Behaviour)

public:
    void CallBack(std::string_view msg);
    void VQSDK_Callback(std::string_view paramStr);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

/// Holds the letterbox's place on iOS, which has no SDK.
class NexoraIOS_BindCallBack : public engine::Behaviour {
    BRASK_CLASS(NexoraIOS_BindCallBack, engine::Behaviour)
};
