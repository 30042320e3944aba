#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Value.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// A run-time action group with a caster ("Caster") and an enemy ("Enemy"), whose plug-ins are stepped one world frame
/// at a time by hand. Events are recorded. Templates given to `Template` are pooled under their own name.
class PluginTrack : public test::FreshSceneTest {
protected:
    struct Raised {
        int id;
        engine::Value data;
    };

    PluginTrack() {
        caster = engine::GameObject::Create("Caster");
        enemy = engine::GameObject::Create("Enemy");
        group.m_TimeGroupIndex = 1000 + ++s_groups;
        group.SetOneselfGameObject(caster);
        group.SetTargetGameObject(enemy);
        group.OnEvents = [this](int id, const engine::Value& data, SkillsEditor::Framework::TimeGroup&) {
            raised.push_back({id, data});
        };
    }

    ~PluginTrack() override {
        group.OnDestroy();
        for (const auto& track : group.m_timeLineList) {
            track->OnReset();
        }
        for (const engine::Handle<engine::GameObject>& object : {caster, enemy}) {
            if (object) {
                engine::DestroyImmediate(object.Get());
            }
        }
        auto& pools = SkillsEditor::Framework::GameObjectCacheManager::instance();
        for (const std::string& url : urls) {
            pools.UrlAssetRemoveNum(url);
        }
        pools.Clear(true);
        for (const engine::Handle<engine::GameObject>& made : templates) {
            if (made) {
                engine::DestroyImmediate(made.Get());
            }
        }
        engine::FrameLoop::RunFrame(1.0 / 30);
    }

    /// A new track of the group holding a new plug-in of kind T.
    template <class T>
    std::shared_ptr<T> Use(int start, int end, std::vector<int> eventFrames = {}) {
        auto track = std::make_shared<SkillsEditor::Framework::TimeData>();
        track->m_startFrame = start;
        track->m_endFrame = end;
        track->m_eventFrame = std::move(eventFrames);
        auto plugin = std::make_shared<T>();
        plugin->SetPlauingIndex("plugin-" + std::to_string(group.m_timeLineList.size()));
        track->AddPlugin(plugin);
        group.AddTimeData(track);
        return plugin;
    }

    /// A template registered with the instance pool; the one made earlier under the name, if any. The pool saves what
    /// is active in it, so one with children to save stays active.
    engine::Handle<engine::GameObject> Template(const std::string& name, bool active = false) {
        for (const engine::Handle<engine::GameObject>& earlier : templates) {
            if (earlier && earlier->Name() == name) {
                return earlier;
            }
        }
        engine::Handle<engine::GameObject> made = engine::GameObject::Create(name);
        made->SetActive(active);
        urls.push_back("Test/" + name + ".prefab");
        templates.push_back(made);
        SkillsEditor::Framework::GameObjectCacheManager::instance().Register(urls.back(), made);
        return made;
    }

    /// World frames `from` to `to`, each one update, the engine's clock running a frame of 1/30 s for each.
    void Step(int from, int to) {
        for (int frame = from; frame <= to; ++frame) {
            engine::FrameLoop::RunFrame(1.0 / 30);
            group.TimeLineUpdate(frame, static_cast<float>(frame) / 30);
        }
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Raised& event : raised) {
            ids.push_back(event.id);
        }
        return ids;
    }

    const Raised* Find(int id) const {
        for (const Raised& event : raised) {
            if (event.id == id) {
                return &event;
            }
        }
        return nullptr;
    }

    SkillsEditor::Framework::TimeGroup group;
    engine::Handle<engine::GameObject> caster;
    engine::Handle<engine::GameObject> enemy;
    std::vector<Raised> raised;

private:
    std::vector<std::string> urls;
    std::vector<engine::Handle<engine::GameObject>> templates;
    static inline uint32_t s_groups = 0;
};

}  // namespace test
