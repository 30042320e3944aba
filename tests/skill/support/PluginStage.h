#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Plugin {

/// Stands in for the owner of a flown object: it offers fixed start and end points, or the position of an object
/// for the end, and records where it is told to put the object.
class PartnerPlugin : public Framework::PluginBase, public Framework::IEditorClass, public ITrajectoryPluginMessage {
    BRASK_CLASS(PartnerPlugin, Framework::PluginBase)

public:
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Handle<engine::GameObject> endObject;  ///< When set, the end is its position.
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    int overs = 0;

    engine::Vector3 TrajectoryStartPoint() override { return start; }
    engine::Vector3 TrajectoryEndPoint() override;
    void TrajectoryUpdate(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    void TrajectoryOver() override { ++overs; }
    void OnReset() override;
};

}  // namespace SkillsEditor::Plugin

namespace test {

/// Switches editor preview on for its life.
class EditorPreview {
public:
    EditorPreview();
    ~EditorPreview();
};

/// One action group with a caster (at the origin, facing +z) and an enemy, whose events are recorded with the world
/// frame they were raised at.
class PluginStage {
public:
    struct Raised {
        int id;
        engine::Value data;
        int frame;
    };

    PluginStage();
    ~PluginStage();

    std::shared_ptr<SkillsEditor::Framework::TimeData> AddTrack(int start, int end, bool forever = false);
    template <class T>
    std::shared_ptr<T> Add(SkillsEditor::Framework::TimeData& track, const std::string& index) {
        auto plugin = std::make_shared<T>();
        plugin->SetPlauingIndex(index);
        track.AddPlugin(plugin);
        return plugin;
    }
    /// A partner on the track that sends itself to the plug-in of index `to`.
    std::shared_ptr<SkillsEditor::Plugin::PartnerPlugin> AddPartner(SkillsEditor::Framework::TimeData& track,
                                                                    const std::string& to);

    /// One update at the start of each world frame from `from` to `to`.
    void Step(int from, int to);
    /// One update at group time `seconds`, in its world frame.
    void At(float seconds);

    std::vector<int> Ids() const;
    int Count(int id) const;
    /// The frame of the first event of that id, or -1.
    int FrameOf(int id) const;

    SkillsEditor::Framework::TimeGroup group;
    engine::Handle<engine::GameObject> caster;
    engine::Handle<engine::GameObject> enemy;
    std::vector<Raised> raised;
};

}  // namespace test
