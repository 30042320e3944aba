/*
 * Readies the keys of bone tracks, samples them, and turns whole clips into bytes and back.
 * `Prepare` has to run before a track is sampled or asked for its end, as both rely on there being
 * a key. It also adds keys to wide turns, so that `Sample` can treat rotations like any other
 * vector. Encoding and decoding go through a pair of helpers that must keep to the same order and
 * types.
 */
#include "engine/animation/BoneTrack.h"

#include <algorithm>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"

namespace engine {
namespace {

/// Over this many degrees, a straight line between two rotations stays within 0.04 degrees of the arc.
constexpr float kWidestTurn = 30;

/// Makes straight lines good for rotations: keys of unit length, each near the one before.
void StraightenTurns(BoneTrack& track) {
    std::vector<float> times;
    std::vector<Vector4> values;
    Quaternion last = ToRotation(track.values.front());
    const auto add = [&](float time, const Quaternion& rotation) {
        // A quaternion and its negative are the same rotation. Taking the one nearer to the last
        // key keeps the straight line between them on the short way round.
        last = Quaternion::Dot(last, rotation) < 0 ? -rotation : rotation;
        times.push_back(time);
        values.push_back(ToKey(last));
    };
    add(track.times.front(), last);
    for (size_t key = 1; key < track.times.size(); ++key) {
        // Copied before the inner loop, because `add` moves `last` on with every key.
        const Quaternion from = last;
        const Quaternion to = ToRotation(track.values[key]);
        // A turn of 75 degrees makes 3 pieces, so keys are added at 1/3 and 2/3 of the way. Equal
        // rotations make 0 pieces, and only the key itself is added. Between two keys at one time
        // the added keys share that time, so the step stays a step.
        const int pieces = Mathf::CeilToInt(Quaternion::Angle(from, to) / kWidestTurn);
        for (int piece = 1; piece < pieces; ++piece) {
            const float share = static_cast<float>(piece) / static_cast<float>(pieces);
            add(Mathf::Lerp(track.times[key - 1], track.times[key], share), Quaternion::Slerp(from, to, share));
        }
        add(track.times[key], to);
    }
    track.times = std::move(times);
    track.values = std::move(values);
}

void WriteTracks(ByteWriter& writer, const std::vector<BoneTrack>& tracks) {
    writer.WriteVarUInt(tracks.size());
    for (const BoneTrack& track : tracks) {
        writer.WriteString(track.path);
        writer.Write(static_cast<uint8_t>(track.target));
        writer.WriteArray(track.times);
        writer.WriteArray(track.values);
    }
}

std::vector<BoneTrack> ReadTracks(ByteReader& reader) {
    std::vector<BoneTrack> tracks;
    for (size_t left = reader.ReadCount(); left > 0; --left) {
        BoneTrack& track = tracks.emplace_back();
        track.path = reader.ReadString();
        // The byte is taken as it comes; it is `Prepare` that throws for a value past `Scale`.
        track.target = static_cast<BoneTrack::Target>(reader.Read<uint8_t>());
        track.times = reader.ReadArray<float>();
        track.values = reader.ReadArray<Vector4>();
    }
    return tracks;
}

}  // namespace

void BoneTrack::Prepare() {
    if (times.empty() || times.size() != values.size() || target > Target::Scale) {
        throw Error("The track of bone \"{}\" needs at least one key, and a value for each time.", path);
    }
    // A component that is NaN or infinite makes the squared length so too, which tests all four at
    // once. It also turns away values whose squares overflow a float. Times are tested before
    // their order, since comparisons with NaN are false and could pass as sorted.
    const bool isFinite = std::ranges::all_of(times, [](float time) { return std::isfinite(time); }) &&
                          std::ranges::all_of(values, [](const Vector4& v) { return std::isfinite(v.SqrMagnitude()); });
    if (!isFinite || !std::ranges::is_sorted(times)) {
        throw Error("The keys of bone \"{}\" must be finite, and in order of time.", path);
    }
    if (target == Target::Rotation) {
        StraightenTurns(*this);
    }
}

BoneTrack::Cursor BoneTrack::Seek(float time) const {
    // Finds the first key later than `time`, so a time right on a key counts as after it. With
    // keys at 0, 1, 1 and 2, time 1 gives key 2 as the one before: the later key of a step wins.
    const size_t after = std::ranges::upper_bound(times, time) - times.begin();
    if (after == 0) {
        return {};
    }
    const size_t before = after - 1;
    if (after == times.size()) {
        return {before, before};
    }
    // The key after is strictly later than `time` and the key before is not, so the divisor is
    // above 0. Keys at 0 and 2 give time 0.5 a share of 0.25.
    return {before, after, (time - times[before]) / (times[after] - times[before])};
}

Vector4 BoneTrack::Sample(float time) const {
    const Cursor cursor = Seek(time);
    // For a rotation the result is generally a little shorter than unit length; `ToRotation`
    // normalizes it.
    return Vector4::LerpUnclamped(values[cursor.before], values[cursor.after], cursor.share);
}

float ClipTracks::EndTime() const {
    // A clip without tracks, or with keys before 0 only, ends at 0.
    float end = 0;
    for (const auto* tracks : {&bones, &rootMotion}) {
        for (const BoneTrack& track : *tracks) {
            end = std::max(end, track.times.back());
        }
    }
    return end;
}

std::string ClipTracks::Encode() const {
    ByteWriter writer;
    WriteTracks(writer, bones);
    WriteTracks(writer, rootMotion);
    return writer.Take();
}

ClipTracks ClipTracks::Decode(std::string_view payload) {
    ByteReader reader(payload);
    // Items in braces are evaluated from left to right, so the bones are read before the root
    // motion, as `Encode` wrote them. Arguments in parentheses would not promise that order.
    return {ReadTracks(reader), ReadTracks(reader)};
}

}  // namespace engine
