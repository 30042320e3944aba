/*
 * Maps human bones to the names of a model's objects. The standard avatar is built on demand by
 * putting a suffix for each bone after the name of the hips, and is then shared by its callers.
 * The map is also the saved `bones` field, and lookups only read it.
 */
#include "engine/animation/Avatar.h"

#include <iterator>

namespace engine {
namespace {

/// In the order of `HumanBodyBones`. Each follows the name of the hips.
constexpr std::string_view kStandardSuffixes[] = {
    "",           " L Thigh", " R Thigh", " L Calf",     " R Calf",     " L Foot",     " R Foot",     " Spine",
    " Spine1",    " Neck",    " Head",    " L Clavicle", " R Clavicle", " L UpperArm", " R UpperArm", " L Forearm",
    " R Forearm", " L Hand",  " R Hand",  " L Toe0",     " R Toe0",
};
// This checks the length alone. A new bone must also take the same place in the list as in the
// enum, or the names after it shift.
static_assert(std::size(kStandardSuffixes) == static_cast<size_t>(HumanBodyBones::LastBone));

}  // namespace

Handle<Avatar> Avatar::Standard() {
    static Handle<Avatar> s_standard;
    if (!s_standard) {
        s_standard = CreateObject<Avatar>();
        s_standard->SetName(std::string(kStandardName));
        // The place in the list is the bone's value: entry 1 makes `LeftUpperLeg` "Bip001 L
        // Thigh", and the empty entry 0 leaves `Hips` as plain "Bip001".
        for (int bone = 0; const std::string_view suffix : kStandardSuffixes) {
            s_standard->m_bones[static_cast<HumanBodyBones>(bone++)] = std::string(kStandardHips).append(suffix);
        }
    }
    return s_standard;
}

std::string_view Avatar::BoneName(HumanBodyBones bone) const {
    // The view points into the map's own string, so it must not outlive the avatar or a change to
    // that entry.
    const auto found = m_bones.find(bone);
    return found == m_bones.end() ? std::string_view() : found->second;
}

void Avatar::Describe(ClassBuilder<Avatar>& type) {
    BRASK_ENUM(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,
               Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
               RightLowerArm, LeftHand, RightHand, LeftToes, RightToes);
    BRASK_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand);
    BRASK_ENUM(AvatarIKHint, LeftKnee, RightKnee, LeftElbow, RightElbow);
    type.Field("bones", &Avatar::m_bones, Saved);
}

}  // namespace engine
