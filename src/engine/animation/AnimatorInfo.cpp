/*
 * Turns names into CRC-32 keys and declares the state, transition and clip infos that scripts may
 * read. A state is matched by comparing hashes, never the names themselves.
 */
#include "engine/animation/AnimatorInfo.h"

#include "engine/animation/AnimationClip.h"
#include "engine/base/Crc32.h"

namespace engine {

// The cast makes a CRC of 0x80000000 or more a negative int. The name is only viewed, so it must
// outlive the key.
AnimatorKey::AnimatorKey(std::string_view name) : m_hash(static_cast<int>(Crc32(name))), m_name(name) {}

std::string AnimatorKey::ToString() const {
    // A key made from a hash has no name to show, so its number stands in.
    return m_name.empty() ? std::to_string(m_hash) : '"' + std::string(m_name) + '"';
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = AnimatorKey(name).Hash();
    // One hash serves both forms: "Run" matches the short name and "Base Layer.Run" the full path.
    return hash == shortNameHash || hash == fullPathHash;
}

void AnimatorStateInfo::Describe(ClassBuilder<AnimatorStateInfo>& type) {
    type.Field("shortNameHash", &AnimatorStateInfo::shortNameHash, Scripted | ReadOnly)
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash, Scripted | ReadOnly)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime, Scripted | ReadOnly)
        .Field("length", &AnimatorStateInfo::length, Scripted | ReadOnly)
        .Field("speed", &AnimatorStateInfo::speed, Scripted | ReadOnly)
        .Field("loop", &AnimatorStateInfo::loop, Scripted | ReadOnly)
        .Method("IsName", &AnimatorStateInfo::IsName, Scripted);
}

void AnimatorTransitionInfo::Describe(ClassBuilder<AnimatorTransitionInfo>& type) {
    type.Field("normalizedTime", &AnimatorTransitionInfo::normalizedTime, Scripted | ReadOnly)
        .Field("duration", &AnimatorTransitionInfo::duration, Scripted | ReadOnly);
}

void AnimatorClipInfo::Describe(ClassBuilder<AnimatorClipInfo>& type) {
    type.Field("clip", &AnimatorClipInfo::clip, Scripted | ReadOnly)
        .Field("weight", &AnimatorClipInfo::weight, Scripted | ReadOnly);
}

}  // namespace engine
