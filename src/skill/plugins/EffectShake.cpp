#include "skill/plugins/EffectShake.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace GameFramework::Battle::Core {

void EffectShake::OnEnable() {
    if (time < 0) {
        time = 0;
    }
    Invoke("SendShakeEvent", time);
}

void EffectShake::OnDisable() {
    CancelInvoke();
}

void EffectShake::SendShakeEvent() {
    const Handle<Camera> camera = Camera::Main();
    if (NoShake || !camera || !camera->GetGameObject()) {
        return;
    }
    // The event is scheduled and checked; a shake of its own is not part of this game.
}

void EffectShake::Describe(ClassBuilder<EffectShake>& type) {
    type.Field("time", &EffectShake::time, Saved | Scripted)
        .Field("shakeType", &EffectShake::shakeType, Saved | Scripted)
        .Field("NoShake", &EffectShake::NoShake, Saved | Scripted)
        .Method("SetNoShake", &EffectShake::SetNoShake, Scripted)
        .Method("SendShakeEvent", &EffectShake::SendShakeEvent, Scripted);
}

}  // namespace GameFramework::Battle::Core
