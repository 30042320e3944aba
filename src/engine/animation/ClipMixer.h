#pragma once

#include <memory>
#include <vector>

#include "engine/object/Handle.h"

namespace engine {

class AnimationClip;
class Rig;
class Transform;
struct Pose;
struct PoseSlots;

/// Poses an object from several clips at once, each at its own time and weight: a timeline's animation track. A
/// frame's mix is made with `Clear` and `Add`, and written with `Apply` or `ApplyOverCurrent`. Weights that add up to
/// less than 1 leave the rest to the pose below: the one the object had when the mixer first bound its bones, or the
/// one that it shows now, such as its animator's. Main thread only.
class ClipMixer {
public:
    explicit ClipMixer(Transform& root);
    ~ClipMixer();
    ClipMixer(const ClipMixer&) = delete;
    ClipMixer& operator=(const ClipMixer&) = delete;

    /// Null once the object has died.
    Transform* Root() const { return m_root; }
    /// Finds what a clip animates, and notes how it stands. `Add` does it too, but binding every clip first keeps
    /// the pose at rest free of what earlier clips did.
    void Bind(const AnimationClip& clip);

    void Clear();
    /// `time` is in seconds of the clip. Clips of weight 0 or less count for nothing.
    void Add(const AnimationClip& clip, float time, float weight);
    bool IsEmpty() const { return m_mix.empty(); }

    /// Writes the mix over the pose at rest. Writes nothing while the mix is empty.
    void Apply();
    /// Writes the mix over what the object shows now.
    void ApplyOverCurrent();
    /// Writes back the pose at rest of all that the mixer has moved.
    void Restore();

private:
    struct Bound {
        Handle<const AnimationClip> clip;
        std::unique_ptr<PoseSlots> slots;
    };
    struct Mixed {
        int bound = 0;
        float time = 0;
        float weight = 0;
    };

    int IndexOf(const AnimationClip& clip);
    void Write(const Pose& base);

    Handle<Transform> m_root;
    std::unique_ptr<Rig> m_rig;
    std::vector<Bound> m_bound;
    std::vector<Mixed> m_mix;
    std::unique_ptr<Pose> m_base;
    std::unique_ptr<Pose> m_sample;
    std::unique_ptr<Pose> m_result;
};

}  // namespace engine
