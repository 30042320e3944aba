/*
 * Reaches effects and skills from outside: by effect id, through the components below a game
 * object, or through a skill's cached configuration. The functions share no state of their own;
 * each looks its targets up on every call and does nothing when there are none.
 */
#include "skill/plugins/PerfTunerSkills.h"

#include "character/PerfTuner.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/EffectShake.h"
#include "skill/plugins/present/Destructibles.h"

using namespace engine;
using GameFramework::Battle::Core::EffectControl;
using GameFramework::Battle::Core::EffectManager;
using GameFramework::Battle::Core::EffectShake;

void PerfTunerSkills::EffectControlSetActive(int id, bool active) {
    if (const Handle<EffectControl> effect = EffectManager::GetEffectControl(id)) {
        effect->SetActive(active);
    }
}

// Takes away the whole game object that carries the effect, not just the component.
void PerfTunerSkills::EffectControlDestroy(int id) {
    if (const Handle<EffectControl> effect = EffectManager::GetEffectControl(id)) {
        Destroy(effect->GetGameObject());
    }
}

void PerfTunerSkills::EffectSetNoShake(Handle<GameObject> go, bool needShake) {
    if (!go) {
        return;
    }
    for (const Handle<EffectShake> shake : go->GetComponentsInChildren<EffectShake>()) {
        shake->SetNoShake(needShake);
    }
}

void PerfTunerSkills::SetDestructibleOutLine(GameObject& go, bool value) {
    for (const Handle<DestructibleOutline> outline : go.GetComponentsInChildren<DestructibleOutline>()) {
        outline->SetOutline(value);
    }
}

void PerfTunerSkills::PreLoadSkillAnimationRes(int skillId, Handle<Animator> animator) {
    const auto config = SkillsEditor::Framework::ConfigCacheManager::instance().GetConfig(skillId);
    if (!config) {
        return;
    }
    for (const auto& group : config->m_timeGroupList) {
        for (const auto& item : group.m_listTimeData) {
            for (const auto& plugin : item.m_listPlugin) {
                // Plug-ins are told apart by their fields, not their type: one without
                // m_actionName is passed over. A clip named by several plug-ins is requested once
                // for each of them.
                if (plugin.IsField("m_actionName")) {
                    PerfTuner::PreloadAnimationClipWithCallback(
                        animator, plugin.GetField("m_actionName").As<std::string>(), "", nullptr);
                }
            }
        }
    }
}
