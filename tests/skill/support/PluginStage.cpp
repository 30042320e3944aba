/*
 * Sets up a caster and an enemy 10 units along +z, hands both to one action group and lets a test
 * drive that group's timeline by hand. Step and At update the group, whose event callback appends
 * to `raised`, the list that Ids, Count and FrameOf read.
 */
#include "tests/skill/support/PluginStage.h"

#include <cmath>

#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/skill/support/SkillFixture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace SkillsEditor::Plugin {

// The position is read on each call, so the end follows a moving `endObject`.
Vector3 PartnerPlugin::TrajectoryEndPoint() {
    return endObject ? endObject->GetTransform()->Position() : end;
}

void PartnerPlugin::TrajectoryUpdate(const Vector3& position, const Quaternion& rotation) {
    positions.push_back(position);
    rotations.push_back(rotation);
}

// Drops the recordings but keeps the end points a test has set.
void PartnerPlugin::OnReset() {
    positions.clear();
    rotations.clear();
    overs = 0;
}

void PartnerPlugin::Describe(ClassBuilder<PartnerPlugin>&) {}

}  // namespace SkillsEditor::Plugin

namespace test {

EditorPreview::EditorPreview() {
    Application::SetPlaying(false);
}

// Sets playing to true rather than restoring an earlier value, so of two nested previews the inner
// one ends the preview for both.
EditorPreview::~EditorPreview() {
    Application::SetPlaying(true);
}

PluginStage::PluginStage() {
    RegisterSkillTestTypes();
    Register<Plugin::PartnerPlugin>();
    caster = GameObject::Create("Caster");
    enemy = GameObject::Create("Enemy");
    enemy->GetTransform()->SetPosition({0, 0, 10});
    group.SetOneselfGameObject(caster);
    group.SetTargetGameObject(enemy);
    group.OnEvents = [this](int id, const Value& data, TimeGroup& owner) {
        raised.push_back({id, data, owner.WorldFrame()});
    };
}

// `group` is declared before `raised` and so is destroyed after it; dropping the callback first
// keeps a late event from writing to a dead list.
PluginStage::~PluginStage() {
    group.OnEvents = nullptr;
    for (const Handle<GameObject>& object : {caster, enemy}) {
        if (object) {
            DestroyImmediate(object.Get());
        }
    }
}

std::shared_ptr<TimeData> PluginStage::AddTrack(int start, int end, bool forever) {
    auto track = std::make_shared<TimeData>();
    track->m_startFrame = start;
    track->m_endFrame = end;
    track->m_forever = forever;
    group.AddTimeData(track);
    return track;
}

std::shared_ptr<Plugin::PartnerPlugin> PluginStage::AddPartner(TimeData& track, const std::string& to) {
    auto partner = Add<Plugin::PartnerPlugin>(track, "partner-" + to);
    partner->m_messagePlauginList = {to};
    return partner;
}

// Both ends are included, so Step(3, 3) makes one update, at 0.1 s.
void PluginStage::Step(int from, int to) {
    for (int frame = from; frame <= to; ++frame) {
        group.TimeLineUpdate(frame, static_cast<float>(frame) / 30);
    }
}

// Rounds down to the frame in progress: 0.55 s is 16.5 frames, so world frame 16.
void PluginStage::At(float seconds) {
    group.TimeLineUpdate(static_cast<int>(std::floor(seconds * 30)), seconds);
}

std::vector<int> PluginStage::Ids() const {
    std::vector<int> ids;
    for (const Raised& event : raised) {
        ids.push_back(event.id);
    }
    return ids;
}

int PluginStage::Count(int id) const {
    int count = 0;
    for (const Raised& event : raised) {
        count += event.id == id ? 1 : 0;
    }
    return count;
}

int PluginStage::FrameOf(int id) const {
    for (const Raised& event : raised) {
        if (event.id == id) {
            return event.frame;
        }
    }
    return -1;
}

}  // namespace test
