#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "skill/format/ConfigData.h"

namespace SkillsEditor::Framework {

/// Every parsed skill by its number. The first skill of a number wins. Main thread only.
class ConfigCacheManager {
    BRASK_CLASS(ConfigCacheManager)

public:
    static ConfigCacheManager& instance();

    /// Empty text is logged and adds nothing; bad Base64 or a stream that runs past its end throws.
    void AddBase64(const std::string& text);
    void AddBase64List(const std::vector<std::string>& texts);
    void AddByte(std::string_view bytes);
    void Add(std::shared_ptr<ConfigSkillData> skill);
    bool IsCache(int skillId) const { return _dic.contains(skillId); }
    void Remove(int skillId) { _dic.erase(skillId); }
    void RemoveAll() { _dic.clear(); }
    /// Null, with an error line, when the skill is not cached.
    std::shared_ptr<ConfigSkillData> GetConfig(int skillId) const;
    int Count() const { return static_cast<int>(_dic.size()); }

private:
    engine::OrderedMap<int, std::shared_ptr<ConfigSkillData>> _dic;
};

/// Fills the skill cache from Lua's table "skillPlayDataTable", whose rows carry each skill's Base64 form second.
class SkillPlayConfigLoader {
    BRASK_CLASS(SkillPlayConfigLoader)

public:
    void Load();
};

/// A scene's pool limits for the skill framework, applied when the component is made.
class SkillEditorDataInit : public engine::Behaviour {
    BRASK_CLASS(SkillEditorDataInit, engine::Behaviour)

public:
    int GameObjectCacheNum = 50;
    int GameObjectCacheRemoveNum = 10;
    int StartQueueFrameNum = 10;

protected:
    void Awake() override;
};

}  // namespace SkillsEditor::Framework
