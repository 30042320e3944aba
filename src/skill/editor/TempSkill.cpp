/*
 * Feeds one embedded skill to the skill runtime and steers it from the keyboard. Start has to run
 * first: it fetches the SkillSystem handle, without which Update does nothing, and fills the
 * caches before a key can ask for a play. Update and OnEvent share _isPlay, which goes up when a
 * play starts and comes down when the runtime reports SKILL_OVER or N closes the play. _guid
 * carries the number of the latest play from the key that starts it to the key that closes it.
 */
#include "skill/editor/TempSkill.h"

#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/device/Input.h"
#include "engine/object/Delegate.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillConst.h"
#include "skill/runtime/SkillSystemGlobal.h"

using namespace engine;
using SkillsEditor::SkillSystem;

namespace {

// Adjacent raw literals join into one JSON text, so the comma after group 2's closing brace and
// the final "]}" must survive any edit of the pieces. It only fills tempData; Start loads temp
// instead.
constexpr const char* kTempData =
    R"({"name":["测试","String"],"number":["2","Int32"],"dataBase":[],"timeGroupLine":[)"
    R"({"name":["test","String"],"number":["2","Int32"],"m_frameCount":["45","Int32"],"m_forever":["False","Boolean"],"timeLine":[]},)"
    R"({"name":["struck","String"],"number":["99","Int32"],"m_frameCount":["30","Int32"],"m_forever":["False","Boolean"],"timeLine":[]}]})";

constexpr const char* kTemp =
    "YwEEAG5hbWUBDADmtYvor5XmioDog71jAQYAbnVtYmVyAgUAAABmXwFjAQQAbmFtZQEEAHRlc3RjAQYAbnVtYmVyAgIAAABjAQwAbV9mcmFtZUNvdW50Ai0AAABjAQkAbV9mb3JldmVyCGcbAWMBDABtX3N0YXJ0RnJhbWUCAAAAAGMBCgBtX2VuZEZyYW1lAi0AAABjAQQAbmFtZQEDAGFjdGMBBQBjb2xvcgkAAAAAtLMzP42MDD8AAIA/YwEMAG1fZXZlbnRGcmFtZRECAABjAQkAbV9mb3JldmVyCGMBEQBtX2lzQ2xpZW50Q29udHJvbAhjAQkAVXNlckxpbWl0AgAAAABofgBjAQQATmFtZQEOAEFuaW1vdG9yUGx1Z2luYwEFAGluZGV4AQgAdGVtcC1hY3RpTgBjAQwAbV9hY3Rpb25OYW1lAQYAQXR0YWNrYwENAG1fcGxhdWdpbk5hbWUBDgBBbmltb3RvclBsdWdpbmMBCABVc2VyVHlwZRIBAwBBbGw=";

}  // namespace

TempSkill::TempSkill() : tempData(kTempData), temp(kTemp) {}

void TempSkill::Start() {
    _skill = GetComponent<SkillSystem>();
    // Both caches get the same Base64 text, one for the assets and one for the configuration.
    SkillsEditor::Framework::AssetCacheManager::instance().AddBase64(temp);
    SkillsEditor::Framework::ConfigCacheManager::instance().AddBase64(temp);
    _animator = GetComponent<Animator>();
    if (_animator) {
        _animator->SetTrigger(kIdleTrigger);
    }
}

void TempSkill::Update() {
    if (!_skill) {
        return;
    }
    if (Input::GetKeyUp(KeyCode::B) && !_isPlay) {
        _isPlay = true;
        // The flag is up and the handler bound before Play runs, so an end reported from inside
        // that call would still bring the flag down. Raising it afterwards would leave B blocked.
        _skill->OnEvents = Bind(this, &TempSkill::OnEvent);
        _guid = _skill->Play(kTestSkill, kTestGroup, {}, {}, -1);
    }
    // Pausing leaves _isPlay up, so B stays blocked until the play ends or N closes it.
    if (Input::GetKeyUp(KeyCode::P)) {
        _skill->PauseSkill(true, -1);
    }
    if (Input::GetKeyUp(KeyCode::S)) {
        _skill->PauseSkill(false, -1);
    }
    if (Input::GetKeyUp(KeyCode::N)) {
        // A closed play reports no end, so it stops counting as running here; B can start the next one.
        _skill->CloseSkill(_guid);
        _isPlay = false;
        if (_animator) {
            _animator->SetTrigger(kIdleTrigger);
        }
    }
    if (Input::GetKeyUp(KeyCode::Y)) {
        Log::Info(Concat("key:", SkillsEditor::Framework::GameObjectValueManager::KeyCount()));
    }
}

void TempSkill::OnEvent(int id, const Value& /*data*/, int /*guid*/) {
    if (id == SkillsEditor::SkillConstEvent::SKILL_OVER) {
        _isPlay = false;
    }
}

void TempSkill::Describe(ClassBuilder<TempSkill>& type) {
    // Only tempObject and playSpeed are saved. Start and Update rebuild the handles and the play
    // state, and the constructor sets both texts.
    type.Field("_skill", &TempSkill::_skill, Scripted)
        .Field("_animator", &TempSkill::_animator, Scripted)
        .Field("tempObject", &TempSkill::tempObject, Saved | Scripted)
        .Field("playSpeed", &TempSkill::playSpeed, Saved | Scripted)
        .Field("_guid", &TempSkill::_guid, Scripted)
        .Field("_isPlay", &TempSkill::_isPlay, Scripted)
        .Field("tempData", &TempSkill::tempData, Scripted)
        .Field("temp", &TempSkill::temp, Scripted)
        .Method("OnEvent", &TempSkill::OnEvent, Scripted);
}

void Temp::Describe(ClassBuilder<Temp>&) {}
