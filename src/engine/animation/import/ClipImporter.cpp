/*
 * Turns a clip written in JSON into an asset with two parts: its bone and root motion tracks
 * become an encoded payload, and what remains of the JSON becomes its fields. Each track is
 * converted key by key and prepared on the way, so bad keys stop the import.
 */
#include "engine/animation/BoneTrack.h"
#include "engine/animation/import/ClipImporters.h"
#include "engine/animation/internal/AnimatedProperty.h"
#include "engine/base/Error.h"
#include "engine/content/Importer.h"

namespace engine {
namespace {

using Target = BoneTrack::Target;

Target TargetNamed(std::string_view name) {
    if (name != "position" && name != "rotation" && name != "scale") {
        throw Error("A bone has a position, a rotation and a scale, but no \"{}\".", name);
    }
    // The check above leaves "scale" as the only name that can reach the last branch.
    return name == "position" ? Target::Position : name == "rotation" ? Target::Rotation : Target::Scale;
}

BoneTrack ReadTrack(const std::string& path, std::string_view target, const Json& keys) {
    BoneTrack track = {path, TargetNamed(target)};
    for (const Json& key : keys.AsArray()) {
        if (key.AsArray().size() != 4) {
            throw Error("A key of bone \"{}\" is {}; write [time, x, y, z].", path, key.Dump());
        }
        const Json::Array& numbers = key.AsArray();
        const Vector3 value(numbers[1].AsFloat(), numbers[2].AsFloat(), numbers[3].AsFloat());
        track.times.push_back(numbers[0].AsFloat());
        // Rotations are written as Euler angles and kept as quaternions: [0.5, 0, 90, 0] becomes
        // time 0.5 and the quaternion of the angles (0, 90, 0).
        track.values.push_back(track.target == Target::Rotation ? ToKey(Quaternion::Euler(value)) : Vector4(value, 0));
    }
    // Throws for an empty list of keys. As it runs before encoding, the payload already holds the
    // keys added to wide turns.
    track.Prepare();
    return track;
}

ClipTracks ReadTracks(const Json& source) {
    ClipTracks tracks;
    for (const auto& [path, bone] : source.GetObject("bones")) {
        for (const auto& [target, keys] : bone.AsObject()) {
            tracks.bones.push_back(ReadTrack(path, target, keys));
        }
    }
    for (const auto& [target, keys] : source.GetObject("rootMotion")) {
        tracks.rootMotion.push_back(ReadTrack({}, target, keys));
    }
    return tracks;
}

}  // namespace

void ImportClip(Import& import) {
    Json source = import.SourceAsJson();
    for (const Json& curve : source.GetArray("curves")) {
        // The parsed path is not kept; the curves stay in the fields as they were written.
        PropertyPath::Parse(curve.GetString("component"), curve.GetString("property"));
    }
    ImportedAsset& clip = import.AddMain("AnimationClip");
    // The tracks must be read before the two entries are erased. They are then dropped from the
    // fields, which would otherwise hold them a second time.
    clip.payload = ReadTracks(source).Encode();
    source.AsObject().erase("bones");
    source.AsObject().erase("rootMotion");
    clip.fields = std::move(source);
}

}  // namespace engine
