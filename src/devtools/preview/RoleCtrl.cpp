/*
 * Ties a previewed model to its animator and to a Lua object that the preview runtime makes for
 * it. Waking finds the animator and lists its parameter names; Initialize reads the role's skills
 * and play function out of Lua. PlayPanimation then needs the animator alone and PlaySkill the Lua
 * side alone, so either can work without the other.
 */
#include "devtools/preview/RoleCtrl.h"

#include "devtools/preview/PreviewRuntime.h"
#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaValue.h"

namespace BraskClient {

using namespace engine;

void RoleCtrl::Awake() {
    m_animator = GetGameObject()->GetComponentInChildren<Animator>(true);
    if (!m_animator) {
        Log::Warning("没有找到Animator");
        return;
    }
    // Parameters of every kind are listed, not triggers alone, so a name from this list need not
    // be one that SetTrigger fits.
    for (const AnimatorControllerParameter& parameter : m_animator->Parameters()) {
        m_animationNames.push_back(parameter.name);
    }
}

void RoleCtrl::OnDestroy() {
    m_luaObj.Dispose();
    m_playSkillFunc.Dispose();
}

std::string RoleCtrl::RoleNameOf(const std::string& templatePath) {
    const size_t slash = templatePath.rfind('/');
    const size_t extension = templatePath.rfind(kTemplateExtension);
    // For "Role/hero.prefab" the slash is at 4 and the extension at 9, which gives "hero". The
    // last test turns away an empty name, as in "Role/.prefab", and an extension that stands
    // before the last slash.
    if (slash == std::string::npos || extension == std::string::npos || extension <= slash + 1) {
        return templatePath;
    }
    return templatePath.substr(slash + 1, extension - slash - 1);
}

void RoleCtrl::Initialize(Handle<PreviewRuntime> previewRuntime, const std::string& templatePath) {
    m_previewRuntime = previewRuntime;
    if (!m_previewRuntime) {
        throw Error("RoleCtrl.Initialize needs a preview runtime");
    }
    m_luaObj = m_previewRuntime->CreateLuaObj(GetGameObject(), RoleNameOf(templatePath));
    m_skills.clear();
    // A role without a Lua object is allowed: it has no skills, but its animator can still be
    // played.
    if (!m_luaObj) {
        return;
    }
    {
        LuaTable skills;
        if (m_luaObj.Get<LuaValue>("Skills").Kind() == LuaKind::Table) {
            skills = m_luaObj.GetTable("Skills");
        }
        try {
            // Lua arrays count from 1, so the length itself is the last index. An empty handle,
            // left when "Skills" is not a table, skips the loop.
            for (int index = 1; skills && index <= skills.Length(); ++index) {
                m_skills.push_back(skills.Get<LuaValue>(index).ToString());
            }
        } catch (...) {
            // A failing entry must not leave the table's reference held; the error still reaches
            // the caller.
            skills.Dispose();
            throw;
        }
        skills.Dispose();
    }
    if (m_luaObj.Get<LuaValue>("PlaySkill").Kind() == LuaKind::Function) {
        m_playSkillFunc = m_luaObj.GetFunction("PlaySkill");
    } else if (const std::shared_ptr<engine::LuaState>& state = m_previewRuntime->LuaState()) {
        // A role whose class puts its methods elsewhere: the state's own lookup by name.
        m_playSkillFunc = state->Find("PlaySkill").TryAs<LuaFunction>().value_or(LuaFunction());
    }
}

void RoleCtrl::PlayPanimation(const std::string& name) {
    if (!m_animator) {
        throw Error("RoleCtrl has no animator to play \"" + name + "\" on");
    }
    m_animator->SetTrigger(name);
}

void RoleCtrl::PlaySkill(const std::string& skill) {
    if (!m_playSkillFunc) {
        return;
    }
    // "101:Slash" passes "101". Without a colon `find` gives npos, and `substr` then takes the
    // whole text. The role's object goes first, as the self of a Lua method.
    m_playSkillFunc.Call(m_luaObj, skill.substr(0, skill.find(':')));
}

void RoleCtrl::Describe(ClassBuilder<RoleCtrl>& type) {
    type.Field("m_previewRuntime", &RoleCtrl::m_previewRuntime, Saved | Scripted)
        .Field("m_animator", &RoleCtrl::m_animator, Scripted)
        .Field("m_animationNames", &RoleCtrl::m_animationNames, Scripted)
        .Field("m_skills", &RoleCtrl::m_skills, Scripted)
        .Field("m_luaObj", &RoleCtrl::m_luaObj, Scripted)
        .Field("m_playSkillFunc", &RoleCtrl::m_playSkillFunc, Scripted)
        .Method("Initialize", &RoleCtrl::Initialize, Scripted)
        .Method("PlayPanimation", &RoleCtrl::PlayPanimation, Scripted)
        .Method("PlaySkill", &RoleCtrl::PlaySkill, Scripted)
        .Property("AnimationNames", &RoleCtrl::AnimationNames, Scripted)
        .Property("Skills", &RoleCtrl::Skills, Scripted);
}

}  // namespace BraskClient
