#pragma once

#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace engine {

class AnimationClip;

/// A state or a parameter, given by its name or by the hash of its name. For arguments only: it does not own the name.
class AnimatorKey {
public:
    AnimatorKey(int hash) : m_hash(hash) {}
    AnimatorKey(std::string_view name);
    AnimatorKey(const char* name) : AnimatorKey(std::string_view(name)) {}
    AnimatorKey(const std::string& name) : AnimatorKey(std::string_view(name)) {}

    /// The CRC-32 of the name.
    int Hash() const { return m_hash; }
    /// For messages.
    std::string ToString() const;

private:
    int m_hash;
    std::string_view m_name;
};

/// How far a state has played. All zero when there is no state.
struct AnimatorStateInfo {
    BRASK_RECORD(AnimatorStateInfo)

    int shortNameHash = 0;
    int fullPathHash = 0;      ///< Of "layer.state".
    float normalizedTime = 0;  ///< In lengths of the state. It grows past 1, whether or not the state loops.
    float length = 0;          ///< Seconds, at speed 1.
    float speed = 0;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

/// How far a transition has come. All zero when there is none.
struct AnimatorTransitionInfo {
    BRASK_RECORD(AnimatorTransitionInfo)

    float normalizedTime = 0;  ///< From 0 to 1.
    float duration = 0;        ///< Seconds.
};

/// A clip that is playing, and its share of the layer.
struct AnimatorClipInfo {
    BRASK_RECORD(AnimatorClipInfo)

    Handle<AnimationClip> clip;
    float weight = 0;
};

}  // namespace engine
