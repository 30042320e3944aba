/*
 * Turns the animations of an imported model into AnimationClip assets and gives the model's root
 * an Animator. AddClip sorts the channels of an animation: movement of nodes becomes bone tracks
 * in the payload, blend shape weights become curves in the fields. Both kinds pass through
 * Straighten first, so the result consists of straight lines whatever the channel's interpolation
 * was. Root motion is taken out of the finished tracks just before they are encoded.
 */
#include <algorithm>

#include "engine/animation/Avatar.h"
#include "engine/animation/BoneTrack.h"
#include "engine/animation/import/ClipImporters.h"
#include "engine/base/Error.h"
#include "engine/content/Importer.h"
#include "engine/graphics/import/ImportedModel.h"

namespace engine {
namespace {

using Interpolation = ModelChannel::Interpolation;

/// A cubic piece between two keys becomes this many straight ones.
constexpr int kPiecesInCubic = 8;

/// The keys of a channel as the corners of straight lines.
struct Polyline {
    std::vector<float> times;
    std::vector<float> values;  ///< The channel's components for each time.
};

/// One component, a share of the way from the key before to this one. A step channel has not left the key before.
float ValueOnWayTo(const ModelChannel& channel, size_t key, float t, int component) {
    // A cubic channel has three rows for each key: arriving slope, value, leaving slope. Key 2
    // thus has its value in row 7, and the leaving slope of key 1 is in row 5. The other kinds
    // have one row a key.
    const auto at = [&](size_t row) { return channel.values.at(row * channel.components + component); };
    if (channel.interpolation != Interpolation::CubicSpline) {
        return at(t < 1 ? key - 1 : key);
    }
    const float to = at(3 * key + 1);
    // Returning here keeps key 0 valid, since what follows reads the key before.
    if (t == 1) {
        return to;
    }
    // The slopes are per second while t runs from 0 to 1, so they are scaled by the length of the
    // piece. Both terms vanish at either end.
    const float seconds = channel.times[key] - channel.times[key - 1];
    const float leaving = at(3 * key - 1) * seconds * t * (1 - t) * (1 - t);
    const float arriving = at(3 * key) * seconds * t * t * (t - 1);
    return Mathf::SmoothStep(at(3 * key - 2), to, t) + leaving + arriving;
}

Polyline Straighten(const ModelChannel& channel) {
    Polyline line;
    const auto add = [&](float time, size_t key, float share) {
        line.times.push_back(time);
        for (int component = 0; component < channel.components; ++component) {
            line.values.push_back(ValueOnWayTo(channel, key, share, component));
        }
    };
    for (size_t key = 0; key < channel.times.size(); ++key) {
        // Two corners at the same time make the jump: values 2 and 5 at seconds 0 and 1 give (0,
        // 2), (1, 2), (1, 5).
        if (key > 0 && channel.interpolation == Interpolation::Step) {
            add(channel.times[key], key, 0);
        } else if (key > 0 && channel.interpolation == Interpolation::CubicSpline) {
            // Seven corners here and the key itself below make the eight pieces. Keys at 0 and 0.8
            // seconds get corners at 0.1, 0.2 and so on up to 0.7.
            for (int piece = 1; piece < kPiecesInCubic; ++piece) {
                const float share = static_cast<float>(piece) / kPiecesInCubic;
                add(Mathf::Lerp(channel.times[key - 1], channel.times[key], share), key, share);
            }
        }
        add(channel.times[key], key, 1);
    }
    return line;
}

// Expects three or four components, and no weights, which the last case below would take for a
// scale.
BoneTrack ToTrack(const ModelChannel& channel) {
    const Polyline line = Straighten(channel);
    const auto target = channel.target == ModelChannel::Target::Translation ? BoneTrack::Target::Position
                        : channel.target == ModelChannel::Target::Rotation  ? BoneTrack::Target::Rotation
                                                                            : BoneTrack::Target::Scale;
    BoneTrack track = {channel.path, target, line.times};
    for (size_t first = 0; first < line.values.size(); first += channel.components) {
        const float* value = &line.values[first];
        track.values.emplace_back(value[0], value[1], value[2], channel.components > 3 ? value[3] : 0);
    }
    track.Prepare();
    return track;
}

// Writes the weights of one shape as keys of time, value, slope before and slope after. The shapes
// lie interleaved in the line, so shape 1 of 3 at key 2 is number 7.
Json ToBlendShapeCurve(const ModelChannel& channel, const Polyline& line, int shape) {
    const auto value = [&](size_t key) { return line.values[key * channel.components + shape]; };
    const auto slopeAfter = [&](size_t key) {
        // The last key has nothing after it, and the two corners of a step have no time between
        // them; both get slope 0 instead of a division by zero.
        const float seconds = key + 1 < line.times.size() ? line.times[key + 1] - line.times[key] : 0;
        return seconds > 0 ? (value(key + 1) - value(key)) / seconds : 0;
    };
    Json::Array keys;
    for (size_t key = 0; key < line.times.size(); ++key) {
        // A key whose neighbours both have its value adds nothing to the line. Of the values 0, 0,
        // 0, 1 only the second goes; the third stays, as the rise starts there.
        const bool isOnFlat =
            key > 0 && key + 1 < line.times.size() && value(key - 1) == value(key) && value(key) == value(key + 1);
        if (!isOnFlat) {
            keys.push_back(
                Json::Array{line.times[key], value(key), key > 0 ? slopeAfter(key - 1) : 0, slopeAfter(key)});
        }
    }
    Json curve;
    curve.Set("path", channel.path);
    curve.Set("component", "SkinnedMeshRenderer");
    curve.Set("property", "blendShape." + channel.blendShapes.at(shape));
    curve.Set("curve", nullptr).Set("keys", std::move(keys));
    return curve;
}

/// Hands a node's travel over the ground to the whole object, and leaves the node on the spot.
void ExtractRootMotion(ClipTracks& tracks, const std::string& node) {
    const auto track = std::ranges::find_if(tracks.bones, [&](const BoneTrack& candidate) {
        return candidate.path == node && candidate.target == BoneTrack::Target::Position;
    });
    if (track == tracks.bones.end() || node.find('/') != std::string::npos) {
        throw Error("Root motion needs a child of the model's root whose position is animated; \"{}\" is none.", node);
    }
    BoneTrack travel = {{}, BoneTrack::Target::Position, track->times};
    // Travel counts from the first key. With a start of (1, 0.9, 2), a key at (1.5, 1, 4) sends
    // (0.5, 0, 2) to the object and leaves (1, 1, 2) on the node, which so keeps its height.
    const Vector4 start = track->values.front();
    for (Vector4& value : track->values) {
        travel.values.emplace_back(value.x - start.x, 0, value.z - start.z, 0);
        value = {start.x, value.y, start.z, 0};
    }
    tracks.rootMotion.push_back(std::move(travel));
}

/// The file's own extras, under the import options.
Json SettingsOf(const ModelAnimation& animation, const Json& options) {
    const Json extras = animation.extras.empty() ? Json() : Json::Parse(animation.extras);
    Json settings = Json::Object{};
    // Only these names are taken from the file. The options below may set any name, and win
    // because they are set later.
    for (const char* name : {"wrapMode", "frameRate", "events", "rootMotion"}) {
        if (const Json* value = extras.Find(name)) {
            settings.Set(name, *value);
        }
    }
    for (const auto& [name, value] : options["clips"].GetObject(animation.name)) {
        settings.Set(name, value);
    }
    return settings;
}

void AddClip(Import& import, const ModelAnimation& animation) {
    ClipTracks tracks;
    Json::Array curves;
    for (const ModelChannel& channel : animation.channels) {
        if (channel.target != ModelChannel::Target::Weights) {
            tracks.bones.push_back(ToTrack(channel));
            continue;
        }
        const Polyline line = Straighten(channel);
        for (int shape = 0; shape < channel.components; ++shape) {
            curves.push_back(ToBlendShapeCurve(channel, line, shape));
        }
    }
    ImportedAsset& clip = import.Add(animation.name, "AnimationClip");
    clip.fields = SettingsOf(animation, import.Options());
    clip.fields.Set("curves", std::move(curves));
    if (clip.fields.Contains("rootMotion")) {
        ExtractRootMotion(tracks, clip.fields.GetString("rootMotion"));
        // The setting is an instruction to this importer, so it is dropped once carried out.
        clip.fields.AsObject().erase("rootMotion");
    }
    clip.payload = tracks.Encode();
}

bool HasStandardSkeleton(const Json& object) {
    return object.GetString("name") == Avatar::kStandardHips ||
           std::ranges::any_of(object.GetArray("children"), HasStandardSkeleton);
}

}  // namespace

void ImportModelClips(Import& import) {
    const auto& model = std::any_cast<const ImportedModel&>(import.Shared());
    // Checked before any clip is added, and also for a model without animations, so that a
    // misspelt name is reported.
    for (const auto& [name, settings] : import.Options().GetObject("clips")) {
        if (std::ranges::count(model.animations, name, &ModelAnimation::name) == 0) {
            throw Error("The options name the clip \"{}\", which the model does not have.", name);
        }
    }
    if (model.animations.empty()) {
        return;
    }
    for (const ModelAnimation& animation : model.animations) {
        AddClip(import, animation);
    }
    Json& root = import.Main().fields;
    Json animator = Json::Object{};
    if (HasStandardSkeleton(root)) {
        animator.Set("avatar", "builtin:" + std::string(Avatar::kStandardName));
    }
    root.AsObject()["components"].Set("Animator", std::move(animator));
}

}  // namespace engine
