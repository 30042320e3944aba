#include "engine/animation/internal/Rig.h"

#include <algorithm>

#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

void BlendBone(BonePose& bone, const BonePose& other, float share) {
    bone.position = Vector3::LerpUnclamped(bone.position, other.position, share);
    bone.rotation = Quaternion::LerpUnclamped(bone.rotation, other.rotation, share);
    bone.scale = Vector3::LerpUnclamped(bone.scale, other.scale, share);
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
    const std::vector<BoneTrack>& tracks = clip.Tracks().bones;
    BoneTrack::Cursor cursor;
    for (size_t index = 0; index < slots.bones.size(); ++index) {
        const BoneTrack& track = tracks[index];
        if (!track.hasTimesOfPrevious) {
            cursor = track.Seek(time);
        }
        if (const int slot = slots.bones[index]; slot >= 0) {
            track.Sample(cursor, bones[slot]);
        }
    }
    for (size_t index = 0; index < slots.values.size(); ++index) {
        if (const int slot = slots.values[index]; slot >= 0) {
            values[slot] = clip.Curves()[index].curve.Evaluate(time);
        }
    }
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
    for (const int slot : mask.bones) {
        BlendBone(bones[slot], other.bones[slot], share);
    }
    for (const int slot : mask.values) {
        values[slot] = Mathf::LerpUnclamped(values[slot], other.values[slot], share);
    }
}

Rig::Rig(Transform& root) : m_root(&root) {}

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
    const Handle<Transform> bone = m_root->Find(track.path);
    if (!bone) {
        return -1;
    }
    const int slot = Drive(*bone, track.target);
    m_bonePaths[slot] = track.path;
    return slot;
}

int Rig::Bind(const PropertyCurve& curve) {
    const PropertyPath path = PropertyPath::Parse(curve.component, curve.property);
    const Handle<Transform> object = m_root->Find(curve.path);
    const std::optional<AnimatedProperty> found = object ? AnimatedProperty::Find(*object, path) : std::nullopt;
    if (!found) {
        return -1;
    }
    const auto known =
        std::ranges::find_if(m_properties, [&](const auto& other) { return other.IsSameMember(*found); });
    AnimatedProperty& property = known == m_properties.end() ? m_properties.emplace_back(*found) : *known;
    const int slot = property.SlotOf(path, m_rest.values);
    m_valuePaths.resize(m_rest.values.size(), curve.path);
    return slot;
}

int Rig::Drive(Transform& bone, BoneTrack::Target target) {
    const auto slot = std::ranges::find(m_bones, Handle<Transform>(&bone), &Bone::transform) - m_bones.begin();
    if (slot == std::ssize(m_bones)) {
        m_bones.push_back({&bone});
        m_bonePaths.emplace_back();
        m_rest.bones.push_back({bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()});
    }
    m_bones[slot].drives[static_cast<int>(target)] = true;
    return static_cast<int>(slot);
}

PoseSlots Rig::SlotsUnder(const AnimatorMask& mask) const {
    return {SlotsCovered(m_bonePaths, mask), SlotsCovered(m_valuePaths, mask)};
}

void Rig::WriteBones(const Pose& pose) const {
    for (size_t slot = 0; slot < m_bones.size(); ++slot) {
        Transform* transform = m_bones[slot].transform;
        if (!transform) {
            continue;
        }
        const auto [position, rotation, scale] = m_bones[slot].drives;
        const BonePose& bone = pose.bones[slot];
        transform->SetLocalPose(position ? bone.position : transform->LocalPosition(),
                                rotation ? bone.rotation.Normalized() : transform->LocalRotation(),
                                scale ? bone.scale : transform->LocalScale());
    }
}

void Rig::WriteValues(const Pose& pose) {
    for (AnimatedProperty& property : m_properties) {
        property.Take(pose.values);
    }
    std::ranges::for_each(m_properties, &AnimatedProperty::Write);
}

BoundClip::BoundClip(const AnimationClip& clip, Transform& root)
    : m_clip(&clip), m_rig(root), m_slots(m_rig.Bind(clip)), m_pose(m_rig.Rest()) {}

void BoundClip::Show(float time) {
    m_pose.Sample(*m_clip, m_slots, time);
    m_rig.WriteBones(m_pose);
    m_rig.WriteValues(m_pose);
}

}  // namespace engine
