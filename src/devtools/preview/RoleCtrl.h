#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace BraskClient {

class PreviewRuntime;

/// The role on a previewed model: the names of its animator's parameters, and its Lua object from the preview's own
/// Lua state, through which skills play. It holds its Lua references until it is destroyed.
class RoleCtrl : public engine::Behaviour {
    BRASK_CLASS(RoleCtrl, engine::Behaviour)

public:
    /// The extension of object templates, cut from template paths to name the role.
    static constexpr const char* kTemplateExtension = ".prefab";

    /// Asks the runtime's Lua for the role's object, named after the template.
    void Initialize(engine::Handle<PreviewRuntime> previewRuntime, const std::string& templatePath);
    /// Sets the animator's trigger of that name.
    void PlayPanimation(const std::string& name);
    /// Passes the part of `skill` before its first ":" to the role's "PlaySkill".
    void PlaySkill(const std::string& skill);

    const std::vector<std::string>& AnimationNames() const { return m_animationNames; }
    const std::vector<std::string>& Skills() const { return m_skills; }

    /// The text between the last "/" and the last template extension, or the whole path when there is none.
    static std::string RoleNameOf(const std::string& templatePath);

    engine::Handle<PreviewRuntime> m_previewRuntime;
    engine::Handle<engine::Animator> m_animator;
    std::vector<std::string> m_animationNames;
    std::vector<std::string> m_skills;
    engine::LuaTable m_luaObj;
    engine::LuaFunction m_playSkillFunc;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace BraskClient
