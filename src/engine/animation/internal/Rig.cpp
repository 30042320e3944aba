/*
 * Binds animation clips to the transforms and component numbers below an object, and samples,
 * blends and writes their poses. A rig gives each thing it finds a slot, and poses are indexed by
 * these slots, so a pose fits one rig and must be sized again when a later binding adds slots.
 * Clips are bound first, then sampled into poses, which can be blended before they are written
 * back. Rotations may lose their unit length on the way and get it back when written.
 */
#include "engine/animation/internal/Rig.h"

#include <algorithm>
#include <cstring>

#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The order must match BoneTrack::Target, because Sample and Drive index the same arrays by that
// type.
enum Part { kPosition, kRotation, kScale };

Lanes ToLanes(const Vector4& value) {
    Lanes lanes;
    std::memcpy(&lanes, &value, sizeof(lanes));
    return lanes;
}

Vector3 ToVector(Lanes lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

float Dot(Lanes a, Lanes b) {
    const Lanes products = a * b;
    return (products[0] + products[2]) + (products[1] + products[3]);
}

/// For rotations. They never vanish, because blends go the short way round.
Lanes Normalized(Lanes rotation) {
    return rotation / std::sqrt(Dot(rotation, rotation));
}

[[gnu::always_inline]] inline void BlendBone(Pose::Bone& bone, const Pose::Bone& other, float share) {
    // A rotation and its negative turn alike, so the sign picks the short way. From (0, 0, 0, 1)
    // to (0, 0, 0, -1) at 0.25, the last lane stays 0.75 + 0.25 = 1 instead of shrinking to 0.5.
    // The sign of the share itself is lost, so it must not be negative.
    const float turnShare = std::copysign(share, Dot(bone[kRotation], other[kRotation]));
    bone[kPosition] += (other[kPosition] - bone[kPosition]) * share;
    bone[kRotation] = bone[kRotation] * (1 - share) + other[kRotation] * turnShare;
    bone[kScale] += (other[kScale] - bone[kScale]) * share;
}

std::vector<int> SlotsCovered(const std::vector<std::string>& paths, const AnimatorMask& mask) {
    std::vector<int> slots;
    for (int slot = 0; slot < std::ssize(paths); ++slot) {
        if (mask.Covers(paths[slot])) {
            slots.push_back(slot);
        }
    }
    return slots;
}

}  // namespace

void Pose::Sample(const AnimationClip& clip, const PoseSlots& slots, float time) {
    const BoneTrack* track = clip.Tracks().bones.data();
    Bone* const firstBone = bones.data();
    for (auto slot = slots.bones.begin(), end = slots.bones.end(); slot != end;) {
        // One seek serves all directly following tracks with the same key times. Slots run
        // parallel to the tracks, so both step on even where a slot is -1.
        const auto [keyBefore, keyAfter, share] = track->Seek(time);
        const Lanes shares = {share, share, share, share};
        do {
            if (*slot >= 0) {
                const Lanes before = ToLanes(track->values[keyBefore]);
                const Lanes after = ToLanes(track->values[keyAfter]);
                // Rotations are interpolated lane by lane too: halfway between unit keys 90
                // degrees apart, the length is about 0.92 until WriteBones normalises it.
                firstBone[*slot][static_cast<size_t>(track->target)] = before + (after - before) * shares;
            }
            ++track;
        } while (++slot != end && track->hasTimesOfPrevious);
    }
    for (size_t index = 0; index < slots.values.size(); ++index) {
        if (const int slot = slots.values[index]; slot >= 0) {
            values[slot] = clip.Curves()[index].curve.Evaluate(time);
        }
    }
}

void Pose::SizeLike(const Pose& other) {
    bones.resize(other.bones.size());
    values.resize(other.values.size());
}

void Pose::Blend(const Pose& other, float share) {
    for (size_t slot = 0; slot < bones.size(); ++slot) {
        BlendBone(bones[slot], other.bones[slot], share);
    }
    for (size_t slot = 0; slot < values.size(); ++slot) {
        values[slot] = Mathf::LerpUnclamped(values[slot], other.values[slot], share);
    }
}

void Pose::Blend(const Pose& other, float share, const PoseSlots& mask) {
    // Masks from SlotsUnder hold no -1, so there is no test for it, unlike in Sample.
    for (const int slot : mask.bones) {
        // A rotation that blending has shortened would count for less than its layer's weight.
        Pose::Bone incoming = other.bones[slot];
        incoming[kRotation] = Normalized(incoming[kRotation]);
        // At length 0.5 and a share of 0.5, this rotation would weigh 0.25 against 0.5, and the
        // layer would get two thirds instead of half.
        bones[slot][kRotation] = Normalized(bones[slot][kRotation]);
        BlendBone(bones[slot], incoming, share);
    }
    for (const int slot : mask.values) {
        values[slot] = Mathf::LerpUnclamped(values[slot], other.values[slot], share);
    }
}

Rig::Rig(Transform& root, Handle<Transform> stripped) : m_root(&root), m_stripped(stripped) {}

Handle<Transform> Rig::Find(std::string_view path) const {
    if (const Handle<Transform> found = m_root->Find(path)) {
        return found;
    }
    return m_stripped && !path.empty() ? m_stripped->Find(path) : nullptr;
}

PoseSlots Rig::Bind(const AnimationClip& clip) {
    PoseSlots slots;
    for (const BoneTrack& track : clip.Tracks().bones) {
        slots.bones.push_back(Bind(track));
    }
    for (const PropertyCurve& curve : clip.Curves()) {
        slots.values.push_back(Bind(curve));
    }
    return slots;
}

int Rig::Bind(const BoneTrack& track) {
    const Handle<Transform> bone = Find(track.path);
    if (!bone) {
        return -1;
    }
    const int slot = Drive(*bone, track.target);
    // Drive adds a bone with an empty path. One that no track binds keeps it, and SlotsUnder asks
    // the mask about that.
    m_bonePaths[slot] = track.path;
    return slot;
}

int Rig::Bind(const PropertyCurve& curve) {
    const PropertyPath path = PropertyPath::Parse(curve.component, curve.property);
    const Handle<Transform> object = Find(curve.path);
    const std::optional<AnimatedProperty> found = object ? AnimatedProperty::Find(*object, path) : std::nullopt;
    if (!found) {
        return -1;
    }
    const auto known =
        std::ranges::find_if(m_properties, [&](const auto& other) { return other.IsSameMember(*found); });
    AnimatedProperty& property = known == m_properties.end() ? m_properties.emplace_back(*found) : *known;
    const int slot = property.SlotOf(path, m_rest.values);
    // This must follow SlotOf, which may add to the rest values. The new slots get this curve's
    // path, and older ones keep theirs.
    m_valuePaths.resize(m_rest.values.size(), curve.path);
    return slot;
}

int Rig::Drive(Transform& bone, BoneTrack::Target target) {
    const auto slot = std::ranges::find(m_bones, Handle<Transform>(&bone), &Bone::transform) - m_bones.begin();
    if (slot == std::ssize(m_bones)) {
        m_bones.push_back({&bone});
        m_bonePaths.emplace_back();
        // The rest pose is what the bone shows now, so bind before posing it. The three lists grow
        // together, since one slot indexes them all.
        m_rest.bones.push_back({ToLanes(Vector4(bone.LocalPosition(), 0)), ToLanes(ToKey(bone.LocalRotation())),
                                ToLanes(Vector4(bone.LocalScale(), 0))});
    }
    m_bones[slot].drives[static_cast<int>(target)] = true;
    return static_cast<int>(slot);
}

void Rig::Replace(const Transform& from, Transform& to) {
    for (Bone& bone : m_bones) {
        if (bone.transform.Get() == &from) {
            // The slot keeps its path, its driven parts and the rest pose read from the old
            // transform.
            bone.transform = &to;
        }
    }
}

PoseSlots Rig::SlotsUnder(const AnimatorMask& mask) const {
    return {SlotsCovered(m_bonePaths, mask), SlotsCovered(m_valuePaths, mask)};
}

bool Rig::IsCoveredBy(const AnimationClip& clip, const PoseSlots& slots) const {
    std::vector<std::array<bool, 3>> sampled(m_bones.size());
    const std::vector<BoneTrack>& tracks = clip.Tracks().bones;
    for (size_t index = 0; index < slots.bones.size() && index < tracks.size(); ++index) {
        if (const int slot = slots.bones[index]; slot >= 0) {
            sampled[slot][static_cast<size_t>(tracks[index].target)] = true;
        }
    }
    for (size_t slot = 0; slot < m_bones.size(); ++slot) {
        for (size_t part = 0; part < sampled[slot].size(); ++part) {
            // If the rig drives position and rotation but the clip has only rotation, the position
            // would keep whatever the pose held before, so the answer is no. Parts that are not
            // driven do not matter, because WriteBones takes them from the transform.
            if (m_bones[slot].drives[part] && !sampled[slot][part]) {
                return false;
            }
        }
    }
    std::vector<bool> valueSampled(m_rest.values.size());
    for (const int slot : slots.values) {
        if (slot >= 0) {
            valueSampled[slot] = true;
        }
    }
    return std::ranges::all_of(valueSampled, std::identity());
}

void Rig::WriteBones(const Pose& pose) const {
    // Children mostly follow their parents. Backwards, no write has to walk down the tree to mark it as moved.
    for (size_t slot = m_bones.size(); slot-- > 0;) {
        Transform* transform = m_bones[slot].transform;
        if (!transform) {
            continue;
        }
        const auto [position, rotation, scale] = m_bones[slot].drives;
        const Pose::Bone& bone = pose.bones[slot];
        const Lanes turn = Normalized(bone[kRotation]);
        // The pose is set as a whole, so parts that are not driven are handed back as they are,
        // which keeps what the game gave them.
        transform->SetLocalPose(position ? ToVector(bone[kPosition]) : transform->LocalPosition(),
                                rotation ? Quaternion(turn[0], turn[1], turn[2], turn[3]) : transform->LocalRotation(),
                                scale ? ToVector(bone[kScale]) : transform->LocalScale());
    }
}

void Rig::ReadCurrent(Pose& pose) const {
    pose.SizeLike(m_rest);
    for (size_t slot = 0; slot < m_bones.size(); ++slot) {
        const Transform* transform = m_bones[slot].transform;
        // A bone that is gone takes its rest pose, because SizeLike sets no meaningful values and
        // Blend runs over all slots.
        pose.bones[slot] = transform ? Pose::Bone{ToLanes(Vector4(transform->LocalPosition(), 0)),
                                                  ToLanes(ToKey(transform->LocalRotation())),
                                                  ToLanes(Vector4(transform->LocalScale(), 0))}
                                     : m_rest.bones[slot];
    }
    for (const AnimatedProperty& property : m_properties) {
        property.ReadInto(pose.values);
    }
}

void Rig::WriteValues(const Pose& pose) {
    for (AnimatedProperty& property : m_properties) {
        // All values are taken before the first setter runs, since a setter may run code that
        // changes the pose. Joining the two loops would break this.
        property.Take(pose.values);
    }
    std::ranges::for_each(m_properties, &AnimatedProperty::Write);
}

// The order of the members matters: Bind must fill the rig before m_pose copies its rest pose, or
// Sample would write beyond an empty pose.
BoundClip::BoundClip(const AnimationClip& clip, Transform& root)
    : m_clip(&clip), m_rig(root), m_slots(m_rig.Bind(clip)), m_pose(m_rig.Rest()) {}

void BoundClip::Show(float time) {
    m_pose.Sample(*m_clip, m_slots, time);
    m_rig.WriteBones(m_pose);
    m_rig.WriteValues(m_pose);
}

}  // namespace engine
