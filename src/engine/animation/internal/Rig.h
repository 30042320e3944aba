#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/internal/AnimatedProperty.h"

namespace engine {

struct AnimatorMask;

/// Four numbers in one register. The compiler splits a `Vector4` over two, which doubles the cost of a crowd.
using Lanes = float __attribute__((vector_size(16)));

/// Places in a pose. -1 stands for something that the object lacks.
struct PoseSlots {
    std::vector<int> bones;
    std::vector<int> values;
};

/// Everything that a rig animates, at one moment.
struct Pose {
    /// By `BoneTrack::Target`, and all alike, so that they are sampled without a branch. A rotation has any length.
    using Bone = std::array<Lanes, 3>;

    std::vector<Bone> bones;
    std::vector<float> values;

    /// Overwrites what the clip animates. `slots` is what `Rig::Bind` gave for the clip.
    void Sample(const AnimationClip& clip, const PoseSlots& slots, float time);
    /// Takes the size of another pose of the same rig, whatever it holds.
    void SizeLike(const Pose& other);
    /// Moves a share of the way to another pose of the same rig.
    void Blend(const Pose& other, float share);
    void Blend(const Pose& other, float share, const PoseSlots& mask);
};

/// The bones and numbers below an object that some clips animate, and how they stood when they were found.
/// It only grows, so slots stay good.
class Rig {
public:
    /// `stripped` holds, under the same paths, the bones that an optimised hierarchy keeps out of the object's own.
    explicit Rig(Transform& root, Handle<Transform> stripped = {});

    /// Finds what the clip animates: a slot for each of its tracks and curves.
    PoseSlots Bind(const AnimationClip& clip);
    /// Has a part of a bone rewritten even though no clip animates it. Returns the bone's slot.
    int Drive(Transform& bone, BoneTrack::Target target);
    PoseSlots SlotsUnder(const AnimatorMask& mask) const;
    /// Whether sampling the clip rewrites every part of a bone and every number that the rig drives, so that a pose
    /// need not be filled before it is sampled.
    bool IsCoveredBy(const AnimationClip& clip, const PoseSlots& slots) const;

    const Pose& Rest() const { return m_rest; }
    /// Then no pose need be made: a hidden animator that only runs states, for instance.
    bool DrivesNothing() const { return m_bones.empty() && m_properties.empty(); }
    void WriteBones(const Pose& pose) const;
    /// Poses `to` from now on wherever `from` was posed.
    void Replace(const Transform& from, Transform& to);
    /// Fills a pose with what the bones and numbers show now.
    void ReadCurrent(Pose& pose) const;
    /// Runs the components' setters. The pose is not read once the first of them has run.
    void WriteValues(const Pose& pose);

private:
    struct Bone {
        Handle<Transform> transform;
        bool drives[3] = {};  ///< By `BoneTrack::Target`. The other parts are left to the game.
    };

    int Bind(const BoneTrack& track);
    int Bind(const PropertyCurve& curve);
    Handle<Transform> Find(std::string_view path) const;

    Handle<Transform> m_root;
    Handle<Transform> m_stripped;
    std::vector<Bone> m_bones;
    std::vector<AnimatedProperty> m_properties;
    Pose m_rest;
    std::vector<std::string> m_bonePaths;
    std::vector<std::string> m_valuePaths;
};

/// A single clip on an object. It changes nothing that the clip does not animate.
class BoundClip {
public:
    BoundClip(const AnimationClip& clip, Transform& root);

    void Show(float time);

private:
    Handle<const AnimationClip> m_clip;
    Rig m_rig;
    PoseSlots m_slots;
    Pose m_pose;
};

}  // namespace engine
