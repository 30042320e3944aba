#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A bone's place within its parent.
struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

inline Vector4 ToKey(const Quaternion& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

inline Quaternion ToRotation(const Vector4& key) {
    return Quaternion(key.x, key.y, key.z, key.w).Normalized();
}

/// Keys of the position, rotation or scale of one bone, joined by straight lines. Two keys at one time make a step.
struct BoneTrack {
    enum class Target : uint8_t { Position, Rotation, Scale };

    /// A time, as the keys around it.
    struct Cursor {
        size_t before = 0;
        size_t after = 0;
        float share = 0;
    };

    std::string path;  ///< Below the animated object. Empty for the object itself.
    Target target = Target::Position;
    std::vector<float> times;
    std::vector<Vector4> values;      ///< One for each time. Only a rotation uses `w`.
    bool hasTimesOfPrevious = false;  ///< Set by its clip: the cursor of the track before serves this one too.

    /// Readies the keys for sampling. Throws when there are none, or they are out of order or not finite.
    void Prepare();

    /// Holds the first and the last key outside them.
    Cursor Seek(float time) const;
    Vector4 Sample(float time) const;
};

/// The bulk of a clip, which a bundle keeps as its payload.
struct ClipTracks {
    std::vector<BoneTrack> bones;
    /// How the whole object travels: position and rotation, without paths.
    std::vector<BoneTrack> rootMotion;

    float EndTime() const;
    std::string Encode() const;
    static ClipTracks Decode(std::string_view payload);
};

}  // namespace engine
