/*
 * Reads and writes the binary formats of banks, single media files and packages, and evaluates
 * curves. Each format opens with a magic number and a version, and the readers take fields in
 * exactly the order in which the writers put them. One template reads a bank from either of two
 * inputs: bytes in memory, whose samples are shared in place or copied, or a file, where a sound's
 * samples are skipped and only their place is kept. StoredMedia fetches such samples later, after
 * checking that the file has not changed.
 */
#include "audio/orvane/BankData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"

namespace Orvane {
namespace {

using engine::ByteReader;
using engine::ByteWriter;
using engine::Error;
using engine::File;

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

/// Reads a bank file as `ByteReader` reads bytes, from a window of it, so that what lies between the parts it reads
/// (the samples) is skipped unread.
class FileInput {
public:
    explicit FileInput(const File& file) : m_file(file), m_size(static_cast<size_t>(file.Size())) {}

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_size - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    // Moves on without reading the file, which is how samples stay on disk. The check keeps
    // m_position from passing m_size; otherwise the subtraction in Remaining would wrap round to a
    // huge number.
    void Skip(size_t count) {
        CheckLeft(count);
        m_position += count;
    }

    template <class T>
        requires std::is_trivially_copyable_v<T>
    T Read() {
        ByteReader in(Take(sizeof(T)));
        return in.template Read<T>();
    }

    uint64_t ReadVarUInt() {
        // The number's length is not known beforehand, so the longest possible one is looked at,
        // or less near the end of the file, and only the bytes that made up the number are
        // consumed.
        ByteReader in(Window(std::min(kLongestVarUInt, Remaining())));
        const uint64_t value = in.ReadVarUInt();
        m_position += in.Position();
        return value;
    }

    // Refuses a count that the rest of the input cannot hold, before a caller sizes a vector by
    // it. The element size is the fewest bytes that an element can take: with 100 bytes left and a
    // size of 8, 12 elements pass and 13 are refused. Dividing what is left, rather than
    // multiplying the count, avoids an overflow.
    size_t ReadCount(size_t elementSize = 1) {
        const uint64_t count = ReadVarUInt();
        if (elementSize > 0 && count > Remaining() / elementSize) {
            throw Error("The data is cut short: {} elements are announced at offset {}, and {} bytes are left.", count,
                        m_position, Remaining());
        }
        return count;
    }

    std::string ReadString() { return std::string(Take(ReadCount())); }

private:
    static constexpr size_t kLongestVarUInt = 10;
    static constexpr size_t kWindow = 4 << 10;  ///< More than a sound's description needs.

    void CheckLeft(size_t count) const {
        if (count > Remaining()) {
            throw Error("The data is cut short: {} bytes are wanted at offset {}, and {} are left.", count, m_position,
                        Remaining());
        }
    }

    /// The next `count` bytes, without moving on; valid until the next read.
    std::string_view Window(size_t count) {
        CheckLeft(count);
        // The file is read only when the wanted range is not wholly in the window. The new window
        // starts at the current position and takes 4096 bytes, or more for a longer request, but
        // never goes past the end.
        if (m_position < m_windowStart || m_position + count > m_windowStart + m_window.size()) {
            m_windowStart = m_position;
            m_window = m_file.ReadAt(static_cast<int64_t>(m_position), std::min(std::max(count, kWindow), Remaining()));
        }
        return std::string_view(m_window).substr(m_position - m_windowStart, count);
    }

    std::string_view Take(size_t count) {
        const std::string_view bytes = Window(count);
        m_position += count;
        return bytes;
    }

    const File& m_file;
    size_t m_size;
    size_t m_position = 0;
    size_t m_windowStart = 0;
    std::string m_window;
};

void WriteCurve(ByteWriter& out, const std::vector<CurvePoint>& points) {
    out.WriteVarUInt(points.size());
    for (const CurvePoint& point : points) {
        out.Write(point.x);
        out.Write(point.y);
    }
}

template <class In>
std::vector<CurvePoint> ReadCurve(In& in) {
    std::vector<CurvePoint> points(in.ReadCount(2 * sizeof(float)));
    for (CurvePoint& point : points) {
        point.x = in.template Read<float>();
        point.y = in.template Read<float>();
    }
    // EvaluateCurve finds its points by binary search, so x must not fall; equal values are
    // allowed.
    if (!std::ranges::is_sorted(points, {}, &CurvePoint::x)) {
        throw Error("A curve's points are out of order.");
    }
    return points;
}

/// Zero bytes that bring `offset` to a float's alignment.
size_t PaddingAt(size_t offset) {
    // With floats aligned to 4 bytes, offset 13 gives (4 - 1) % 4 = 3 and offset 16 gives (4 - 0)
    // % 4 = 0. The outer remainder turns a full 4 into no padding.
    return (alignof(float) - offset % alignof(float)) % alignof(float);
}

bool AllFinite(std::span<const float> samples) {
    bool finite = true;
    for (const float sample : samples) {
        // False for an infinity, and for a NaN too, since a comparison with NaN is false.
        finite &= std::abs(sample) <= std::numeric_limits<float>::max();
    }
    return finite;
}

void WriteMediaBody(ByteWriter& out, const engine::SampleData* media) {
    if (!media) {
        // A channel count of 0 stands for no media, and nothing follows it; ReadMediaPlace stops
        // there as well.
        out.Write<uint8_t>(0);
        return;
    }
    const std::span<const float> samples = media->Samples();
    out.Write(static_cast<uint8_t>(media->channels));
    out.Write(static_cast<uint32_t>(media->rate));
    out.WriteVarUInt(samples.size());
    // Aligned, so that a reader can play them where they lie.
    for (size_t padding = PaddingAt(out.Size()); padding > 0; --padding) {
        out.Write<uint8_t>(0);
    }
    for (const float sample : samples) {
        out.Write(sample);
    }
}

/// What a reader needs beside the bytes: their version, and what keeps them, which lets their samples be played in
/// place; or the file that holds them.
struct Source {
    uint32_t version = BankFormat::kVersion;
    std::shared_ptr<const void> owner;
    std::shared_ptr<const StoredBankFile> file;
};

/// Where a media body's samples lie.
struct MediaPlace {
    int channels = 0;  ///< 0 for none.
    int rate = 0;
    size_t count = 0;  ///< Floats, all channels.
    size_t at = 0;
};

template <class In>
MediaPlace ReadMediaPlace(In& in, const Source& source) {
    const int channels = in.template Read<uint8_t>();
    if (channels == 0) {
        return {};
    }
    if (channels > BankFormat::kMaxChannels) {
        throw Error("Media with {} channels; at most {} are supported.", channels, BankFormat::kMaxChannels);
    }
    const uint32_t rate = in.template Read<uint32_t>();
    if (rate < kMinRate || rate > kMaxRate) {
        throw Error("Media at {} Hz.", rate);
    }
    const size_t count = in.ReadCount(sizeof(float));
    // Version 1 has no padding. Its length follows from the offset in the input, so a body must be
    // read at the same offset, counted from the start, at which it was written.
    if (source.version >= 2) {
        in.Skip(PaddingAt(in.Position()));
    }
    return {channels, static_cast<int>(rate), count, in.Position()};
}

void CheckFrames(const MediaPlace& place) {
    // A stereo body of 7 floats is refused, as 7 % 2 = 1 sample has no partner. Callers return
    // before this when there is no media, because a channel count of 0 would make the remainder
    // undefined.
    if (place.count % static_cast<size_t>(place.channels) != 0) {
        throw Error("Media whose samples do not fill their last frame.");
    }
}

std::shared_ptr<const engine::SampleData> ReadMediaBody(ByteReader& in, const Source& source) {
    const MediaPlace place = ReadMediaPlace(in, source);
    if (place.channels == 0) {
        return nullptr;
    }
    const size_t count = place.count;
    const std::string_view bytes = in.ReadBytes(count * sizeof(float));
    CheckFrames(place);
    auto media = std::make_shared<engine::SampleData>();
    media->channels = place.channels;
    media->rate = place.rate;
    // Samples are shared only when an owner keeps the bytes alive, their address suits a float and
    // all of them are finite. The address is tested rather than the offset, since padding helps
    // only if the bytes themselves start aligned.
    if (source.owner && reinterpret_cast<uintptr_t>(bytes.data()) % alignof(float) == 0) {
        const std::span<const float> shared(reinterpret_cast<const float*>(bytes.data()), count);
        if (AllFinite(shared)) {
            media->shared = shared;
            media->sharedOwner = source.owner;
            return media;
        }
    }
    // These bytes may be unaligned, so memcpy moves them instead of reads through a float pointer.
    // The copy can be changed, and samples that are not finite become 0 in it.
    media->samples.resize(count);
    std::memcpy(media->samples.data(), bytes.data(), bytes.size());
    for (float& sample : media->samples) {
        if (!std::isfinite(sample)) {
            sample = 0;
        }
    }
    return media;
}

std::shared_ptr<const StoredMedia> ReadStoredMedia(FileInput& in, const Source& source) {
    const MediaPlace place = ReadMediaPlace(in, source);
    if (place.channels == 0) {
        return nullptr;
    }
    in.Skip(place.count * sizeof(float));
    CheckFrames(place);
    return std::make_shared<const StoredMedia>(source.file, static_cast<int64_t>(place.at), place.count, place.channels,
                                               place.rate);
}

/// A file's media stay where they are; the reverbs' impulses, which a bus needs at once, are read now.
std::shared_ptr<const engine::SampleData> ReadMediaBody(FileInput& in, const Source& source) {
    const std::shared_ptr<const StoredMedia> stored = ReadStoredMedia(in, source);
    return stored ? stored->Load() : nullptr;
}

// The given count is one past the last valid value: with 2, the values 0 and 1 pass. The test
// comes before the cast, so the result is within the known kinds.
template <class Enum, class In>
Enum ReadEnum(In& in, Enum count) {
    const uint8_t value = in.template Read<uint8_t>();
    if (value >= static_cast<uint8_t>(count)) {
        throw Error("An unknown kind {}.", value);
    }
    return static_cast<Enum>(value);
}

void WriteGroups(ByteWriter& out, const std::vector<BankGroup>& groups) {
    out.WriteVarUInt(groups.size());
    for (const BankGroup& group : groups) {
        out.WriteString(group.name);
        out.WriteVarUInt(group.values.size());
        for (const std::string& value : group.values) {
            out.WriteString(value);
        }
    }
}

template <class In>
std::vector<BankGroup> ReadGroups(In& in) {
    // A group takes at least two bytes: one for the length of an empty name and one for a value
    // count of 0. The sizes given to ReadCount must not exceed such a minimum, or valid input
    // would be refused.
    std::vector<BankGroup> groups(in.ReadCount(2));
    for (BankGroup& group : groups) {
        group.name = in.ReadString();
        group.values.resize(in.ReadCount(1));
        for (std::string& value : group.values) {
            value = in.ReadString();
        }
    }
    return groups;
}

void WriteEvents(ByteWriter& out, const std::vector<BankEvent>& events) {
    out.WriteVarUInt(events.size());
    for (const BankEvent& event : events) {
        out.WriteString(event.name);
        out.WriteVarUInt(event.actions.size());
        for (const BankAction& action : event.actions) {
            out.Write(static_cast<uint8_t>(action.type));
            out.WriteString(action.target);
            out.WriteString(action.value);
            out.Write(action.fade);
            out.Write(action.amount);
        }
    }
}

template <class In>
std::vector<BankEvent> ReadEvents(In& in) {
    std::vector<BankEvent> events(in.ReadCount(2));
    for (BankEvent& event : events) {
        event.name = in.ReadString();
        event.actions.resize(in.ReadCount(3));
        for (BankAction& action : event.actions) {
            action.type = ReadEnum(in, ActionType::Count);
            action.target = in.ReadString();
            action.value = in.ReadString();
            // A negative fade becomes 0, while an infinite one is refused below.
            action.fade = std::max(0.0f, in.template Read<float>());
            action.amount = in.template Read<float>();
            if (!std::isfinite(action.fade) || !std::isfinite(action.amount)) {
                throw Error("An action of '{}' holds a number that is not finite.", event.name);
            }
        }
    }
    return events;
}

/// Gives the version.
template <class In>
uint32_t CheckMagic(In& in, uint32_t magic, std::string_view what) {
    // The size is tested first, so that input too short for the magic and the version gets this
    // message and not the one about missing data.
    if (in.Remaining() < 8 || in.template Read<uint32_t>() != magic) {
        throw Error("This is no {}.", what);
    }
    const uint32_t version = in.template Read<uint32_t>();
    if (version < BankFormat::kOldestVersion || version > BankFormat::kVersion) {
        throw Error("A {} of version {}; this client reads versions {} to {}.", what, version,
                    BankFormat::kOldestVersion, BankFormat::kVersion);
    }
    return version;
}

// The two overloads let ReadBankBody stay the same for both inputs: samples from memory go to the
// sound's media, while those in a file leave only their place in stored.
void ReadSoundMedia(ByteReader& in, const Source& source, BankSound& sound) {
    sound.media = ReadMediaBody(in, source);
}

void ReadSoundMedia(FileInput& in, const Source& source, BankSound& sound) {
    sound.stored = ReadStoredMedia(in, source);
}

/// All that follows the magic and the version.
template <class In>
BankData ReadBankBody(In& in, const Source& source) {
    BankData bank;
    // The smallest bus is 8 bytes: 1 each for the name, the parent, the flag and the channel
    // count, and 4 for the gain.
    bank.buses.resize(in.ReadCount(8));
    for (BankBus& bus : bank.buses) {
        bus.name = in.ReadString();
        bus.parent = in.ReadString();
        bus.gain = in.template Read<float>();
        bus.backgroundMusic = in.template Read<bool>();
        bus.impulse = ReadMediaBody(in, source);
    }
    bank.parameters.resize(in.ReadCount(14));
    for (BankParameter& parameter : bank.parameters) {
        parameter.name = in.ReadString();
        parameter.defaultValue = in.template Read<float>();
        parameter.minimum = in.template Read<float>();
        parameter.maximum = in.template Read<float>();
        parameter.curves.resize(in.ReadCount(3));
        for (ParameterCurve& curve : parameter.curves) {
            curve.target = ReadEnum(in, static_cast<CurveTarget>(2));
            curve.name = in.ReadString();
            curve.points = ReadCurve(in);
        }
    }
    bank.stateGroups = ReadGroups(in);
    bank.switchGroups = ReadGroups(in);
    // The smallest sound is 16 bytes: 1 each for the name, channel count, stream, loop flag, bus,
    // 3D flag, point count and marker count, and 4 each for the gain and the radius. A change to
    // these fields changes this minimum.
    bank.sounds.resize(in.ReadCount(16));
    for (BankSound& sound : bank.sounds) {
        sound.name = in.ReadString();
        ReadSoundMedia(in, source, sound);
        sound.stream = in.ReadString();
        sound.loop = in.template Read<bool>();
        sound.gain = in.template Read<float>();
        sound.bus = in.ReadString();
        sound.is3D = in.template Read<bool>();
        sound.curve = ReadCurve(in);
        sound.maxRadius = in.template Read<float>();
        if (!std::isfinite(sound.gain) || !std::isfinite(sound.maxRadius) || sound.maxRadius < 0) {
            throw Error("The sound '{}' has a gain or radius that is no number for it.", sound.name);
        }
        sound.markers.resize(in.ReadCount(9));
        for (BankMarker& marker : sound.markers) {
            marker.label = in.ReadString();
            marker.time = in.template Read<double>();
        }
        // A sound needs samples in memory, a place in the bank's file, or the name of a media file
        // to stream.
        if (!sound.media && !sound.stored && sound.stream.empty()) {
            throw Error("The sound '{}' has no media.", sound.name);
        }
    }
    bank.containers.resize(in.ReadCount(5));
    for (BankContainer& container : bank.containers) {
        container.name = in.ReadString();
        container.kind = ReadEnum(in, static_cast<ContainerKind>(2));
        container.group = in.ReadString();
        container.children.resize(in.ReadCount(2));
        for (auto& [value, child] : container.children) {
            value = in.ReadString();
            child = in.ReadString();
        }
        container.fallback = in.ReadString();
    }
    bank.events = ReadEvents(in);
    bank.triggers = ReadEvents(in);
    // Bytes left over mean that the fields were not read as they were written, so the bank is
    // refused although each field seemed to parse.
    if (!in.AtEnd()) {
        throw Error("A sound bank with {} bytes after its end.", in.Remaining());
    }
    // A state group always ends up with the value "None": a group of "Day" and "Night" becomes
    // "None", "Day", "Night". One that the bank lists itself stays in its place, and switch groups
    // are left as they are.
    for (BankGroup& group : bank.stateGroups) {
        if (std::ranges::find(group.values, "None") == group.values.end()) {
            group.values.insert(group.values.begin(), "None");
        }
    }
    return bank;
}

}  // namespace

// The CRC-32 of the name, with 0 moved to 1 so that no name has the id 0. Upper and lower case
// give different input to the checksum, and two names can still share an id.
uint32_t IdOf(std::string_view name) {
    const uint32_t id = engine::Crc32(name);
    return id == 0 ? 1 : id;
}

// Joins the points by straight lines and holds the end values beyond them; an empty curve gives 1.
// The points must be sorted by x. With (0, 0) and (10, 1), x = 4 gives 0 + (1 - 0) * (4 - 0) / 10
// = 0.4.
float EvaluateCurve(const std::vector<CurvePoint>& points, float x) {
    if (points.empty()) {
        return 1;
    }
    if (x <= points.front().x) {
        return points.front().y;
    }
    if (x >= points.back().x) {
        return points.back().y;
    }
    // An x strictly between the ends has a point on either side: this finds the first one with a
    // larger x, and the one before it is at or below x. Where several points share that x, the
    // last of them counts.
    const auto after = std::ranges::upper_bound(points, x, {}, &CurvePoint::x);
    const CurvePoint& a = *(after - 1);
    const CurvePoint& b = *after;
    const float span = b.x - a.x;
    return span > 0 ? a.y + (b.y - a.y) * (x - a.x) / span : b.y;
}

// Fields carry no tags, so a change of order or type here needs the same change in ReadBankBody,
// with older banks told apart by version as the padding is.
std::string BankFormat::WriteBank(const BankData& bank) {
    ByteWriter out;
    out.Write(kBankMagic);
    out.Write(kVersion);
    out.WriteVarUInt(bank.buses.size());
    for (const BankBus& bus : bank.buses) {
        out.WriteString(bus.name);
        out.WriteString(bus.parent);
        out.Write(bus.gain);
        out.Write(bus.backgroundMusic);
        WriteMediaBody(out, bus.impulse.get());
    }
    out.WriteVarUInt(bank.parameters.size());
    for (const BankParameter& parameter : bank.parameters) {
        out.WriteString(parameter.name);
        out.Write(parameter.defaultValue);
        out.Write(parameter.minimum);
        out.Write(parameter.maximum);
        out.WriteVarUInt(parameter.curves.size());
        for (const ParameterCurve& curve : parameter.curves) {
            out.Write(static_cast<uint8_t>(curve.target));
            out.WriteString(curve.name);
            WriteCurve(out, curve.points);
        }
    }
    WriteGroups(out, bank.stateGroups);
    WriteGroups(out, bank.switchGroups);
    out.WriteVarUInt(bank.sounds.size());
    for (const BankSound& sound : bank.sounds) {
        out.WriteString(sound.name);
        // A streamed sound is written without samples even when they are at hand, as its stream
        // name leads to them. ReadBankBody accepts a sound without media only with such a name.
        WriteMediaBody(out, sound.stream.empty() ? sound.media.get() : nullptr);
        out.WriteString(sound.stream);
        out.Write(sound.loop);
        out.Write(sound.gain);
        out.WriteString(sound.bus);
        out.Write(sound.is3D);
        WriteCurve(out, sound.curve);
        out.Write(sound.maxRadius);
        out.WriteVarUInt(sound.markers.size());
        for (const BankMarker& marker : sound.markers) {
            out.WriteString(marker.label);
            out.Write(marker.time);
        }
    }
    out.WriteVarUInt(bank.containers.size());
    for (const BankContainer& container : bank.containers) {
        out.WriteString(container.name);
        out.Write(static_cast<uint8_t>(container.kind));
        out.WriteString(container.group);
        out.WriteVarUInt(container.children.size());
        for (const auto& [value, child] : container.children) {
            out.WriteString(value);
            out.WriteString(child);
        }
        out.WriteString(container.fallback);
    }
    WriteEvents(out, bank.events);
    WriteEvents(out, bank.triggers);
    return out.Take();
}

// With an owner, the samples of the result may point into the bytes, and each such media holds the
// owner to keep them alive. Without one they are copied, and the bytes may go after the call.
BankData BankFormat::ReadBank(std::string_view bytes, std::shared_ptr<const void> owner) {
    ByteReader in(bytes);
    const Source source{CheckMagic(in, kBankMagic, "sound bank"), std::move(owner)};
    return ReadBankBody(in, source);
}

BankData BankFormat::ReadBank(std::shared_ptr<const engine::File> file) {
    // Taken before the first read, so that a write during or after the parse can show as a
    // difference when Load compares stamps.
    const File::Stamp stamp = file->GetStamp();
    auto stored = std::make_shared<const StoredBankFile>(std::move(file), stamp.size, stamp.changedNanoseconds);
    // The input refers to the file that stored holds. Moving stored into the source below moves
    // only the pointer, so the reference stays valid and the source keeps the file alive through
    // the parse.
    FileInput in(*stored->file);
    const Source source{.version = CheckMagic(in, kBankMagic, "sound bank"), .file = std::move(stored)};
    return ReadBankBody(in, source);
}

std::string BankFormat::WriteMedia(const engine::SampleData& media) {
    ByteWriter out;
    out.Write(kMediaMagic);
    out.Write(kVersion);
    WriteMediaBody(out, &media);
    return out.Take();
}

std::shared_ptr<const engine::SampleData> BankFormat::ReadMedia(std::string_view bytes,
                                                                std::shared_ptr<const void> owner) {
    ByteReader in(bytes);
    const Source source{CheckMagic(in, kMediaMagic, "media file"), std::move(owner)};
    auto media = ReadMediaBody(in, source);
    // A channel count of 0, which a bank may hold for a streamed sound, is refused here: a media
    // file exists only for its samples.
    if (!media || !in.AtEnd()) {
        throw Error("A media file that holds no media, or more than that.");
    }
    return media;
}

std::string BankFormat::WritePackage(const std::vector<std::pair<std::string, std::string>>& files) {
    ByteWriter out;
    out.Write(kPackageMagic);
    out.Write(kVersion);
    out.WriteVarUInt(files.size());
    for (const auto& [name, bytes] : files) {
        out.WriteString(name);
        out.WriteString(bytes);
    }
    return out.Take();
}

std::vector<std::pair<std::string, std::string>> BankFormat::ReadPackage(std::string_view bytes) {
    ByteReader in(bytes);
    CheckMagic(in, kPackageMagic, "file package");
    std::vector<std::pair<std::string, std::string>> files(in.ReadCount(2));
    for (auto& [name, contents] : files) {
        name = in.ReadString();
        contents = in.ReadString();
    }
    if (!in.AtEnd()) {
        throw Error("A file package with {} bytes after its end.", in.Remaining());
    }
    return files;
}

StoredMedia::StoredMedia(std::shared_ptr<const StoredBankFile> file, int64_t offset, size_t count, int channels,
                         int rate)
    : m_file(std::move(file)), m_offset(offset), m_count(count), m_channels(channels), m_rate(rate) {}

std::shared_ptr<const engine::SampleData> StoredMedia::Load() const {
    // Later calls give the samples of the first one. After a failure they give null without
    // another try, so a caller must expect null as well as an exception.
    if (m_loaded || m_isUnreadable) {
        return m_loaded;
    }
    // Cleared once the read below has succeeded: a failure is thrown once only.
    m_isUnreadable = true;
    // Where the file was written in place, these samples may no longer lie where the bank said.
    const File& file = *m_file->file;
    if (file.GetStamp() != File::Stamp{m_file->size, m_file->changedNanoseconds}) {
        throw Error("The sound bank {} was written to after it was loaded; load it again.", file.Path());
    }
    auto media = std::make_shared<engine::SampleData>();
    media->channels = m_channels;
    media->rate = m_rate;
    // Memory that the read fills, rather than first clears.
    std::shared_ptr<float[]> samples = std::make_unique_for_overwrite<float[]>(m_count);
    const std::span<float> filled(samples.get(), m_count);
    file.ReadAt(m_offset, {reinterpret_cast<char*>(filled.data()), filled.size_bytes()});
    for (float& sample : filled) {
        if (!std::isfinite(sample)) {
            sample = 0;
        }
    }
    // The span points into memory that samples owns. Moving that pointer into sharedOwner leaves
    // the memory at its address, so the span stays valid for as long as the media holds its owner.
    media->shared = filled;
    media->sharedOwner = std::move(samples);
    // Set only after the whole read, so that a failure leaves no half-filled samples behind.
    m_loaded = std::move(media);
    m_isUnreadable = false;
    return m_loaded;
}

}  // namespace Orvane
