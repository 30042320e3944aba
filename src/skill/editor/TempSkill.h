#pragma once

#include <string>

#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "engine/scene/Behaviour.h"
#include "skill/plugins/Runtimes.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace SkillsEditor {
class SkillSystem;
}

/// Checks the skill runtime without scripts: it loads a built-in test skill and plays it on its character by keys.
/// B plays skill 5's action group 2 once at a time, P pauses every skill of the host, S resumes them, N closes the
/// play, so that B may start another, and sends the character back to "idle01"; Y logs how many groups hold saved
/// per-object values.
class TempSkill : public engine::Behaviour {
    BRASK_CLASS(TempSkill, engine::Behaviour)

public:
    static constexpr int kTestSkill = 5;
    static constexpr int kTestGroup = 2;
    static constexpr const char* kIdleTrigger = "idle01";

    engine::Handle<SkillsEditor::SkillSystem> _skill;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> tempObject;
    float playSpeed = 1;
    int _guid = -1;
    bool _isPlay = false;
    /// Skill 2 with action groups 2 and 99, in the editor's skill JSON.
    std::string tempData;
    /// Skill 5 in the binary skill format, as Base64.
    std::string temp;

    TempSkill();

    void OnEvent(int id, const engine::Value& data, int guid);

protected:
    void Start() override;
    void Update() override;
};

/// An effect script with no behaviour of its own, for templates that name one.
class Temp : public SkillScriptBase {
    BRASK_CLASS(Temp, SkillScriptBase)
};
