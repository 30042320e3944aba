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

namespace Orvane {
namespace {

using engine::ByteReader;
using engine::ByteWriter;
using engine::Error;

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

void WriteCurve(ByteWriter& out, const std::vector<CurvePoint>& points) {
    out.WriteVarUInt(points.size());
    for (const CurvePoint& point : points) {
        out.Write(point.x);
        out.Write(point.y);
    }
}

std::vector<CurvePoint> ReadCurve(ByteReader& in) {
    std::vector<CurvePoint> points(in.ReadCount(2 * sizeof(float)));
    for (CurvePoint& point : points) {
        point.x = in.Read<float>();
        point.y = in.Read<float>();
    }
    if (!std::ranges::is_sorted(points, {}, &CurvePoint::x)) {
        throw Error("A curve's points are out of order.");
    }
    return points;
}

/// Zero bytes that bring `offset` to a float's alignment.
size_t PaddingAt(size_t offset) {
    return (alignof(float) - offset % alignof(float)) % alignof(float);
}

bool AllFinite(std::span<const float> samples) {
    bool finite = true;
    for (const float sample : samples) {
        finite &= std::abs(sample) <= std::numeric_limits<float>::max();
    }
    return finite;
}

void WriteMediaBody(ByteWriter& out, const engine::SampleData* media) {
    if (!media) {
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
/// place.
struct Source {
    uint32_t version = BankFormat::kVersion;
    std::shared_ptr<const void> owner;
};

std::shared_ptr<const engine::SampleData> ReadMediaBody(ByteReader& in, const Source& source) {
    const int channels = in.Read<uint8_t>();
    if (channels == 0) {
        return nullptr;
    }
    if (channels > BankFormat::kMaxChannels) {
        throw Error("Media with {} channels; at most {} are supported.", channels, BankFormat::kMaxChannels);
    }
    auto media = std::make_shared<engine::SampleData>();
    media->channels = channels;
    const uint32_t rate = in.Read<uint32_t>();
    if (rate < kMinRate || rate > kMaxRate) {
        throw Error("Media at {} Hz.", rate);
    }
    media->rate = static_cast<int>(rate);
    const size_t count = in.ReadCount(sizeof(float));
    if (source.version >= 2) {
        in.Skip(PaddingAt(in.Position()));
    }
    const std::string_view bytes = in.ReadBytes(count * sizeof(float));
    if (count % static_cast<size_t>(channels) != 0) {
        throw Error("Media whose samples do not fill their last frame.");
    }
    if (source.owner && reinterpret_cast<uintptr_t>(bytes.data()) % alignof(float) == 0) {
        const std::span<const float> shared(reinterpret_cast<const float*>(bytes.data()), count);
        if (AllFinite(shared)) {
            media->shared = shared;
            media->sharedOwner = source.owner;
            return media;
        }
    }
    media->samples.resize(count);
    std::memcpy(media->samples.data(), bytes.data(), bytes.size());
    for (float& sample : media->samples) {
        if (!std::isfinite(sample)) {
            sample = 0;
        }
    }
    return media;
}

template <class Enum>
Enum ReadEnum(ByteReader& in, Enum count) {
    const uint8_t value = in.Read<uint8_t>();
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

std::vector<BankGroup> ReadGroups(ByteReader& in) {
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

std::vector<BankEvent> ReadEvents(ByteReader& in) {
    std::vector<BankEvent> events(in.ReadCount(2));
    for (BankEvent& event : events) {
        event.name = in.ReadString();
        event.actions.resize(in.ReadCount(3));
        for (BankAction& action : event.actions) {
            action.type = ReadEnum(in, ActionType::Count);
            action.target = in.ReadString();
            action.value = in.ReadString();
            action.fade = std::max(0.0f, in.Read<float>());
            action.amount = in.Read<float>();
            if (!std::isfinite(action.fade) || !std::isfinite(action.amount)) {
                throw Error("An action of '{}' holds a number that is not finite.", event.name);
            }
        }
    }
    return events;
}

/// Gives the version.
uint32_t CheckMagic(ByteReader& in, uint32_t magic, std::string_view what) {
    if (in.Remaining() < 8 || in.Read<uint32_t>() != magic) {
        throw Error("This is no {}.", what);
    }
    const uint32_t version = in.Read<uint32_t>();
    if (version < BankFormat::kOldestVersion || version > BankFormat::kVersion) {
        throw Error("A {} of version {}; this client reads versions {} to {}.", what, version,
                    BankFormat::kOldestVersion, BankFormat::kVersion);
    }
    return version;
}

}  // namespace

uint32_t IdOf(std::string_view name) {
    const uint32_t id = engine::Crc32(name);
    return id == 0 ? 1 : id;
}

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
    const auto after = std::ranges::upper_bound(points, x, {}, &CurvePoint::x);
    const CurvePoint& a = *(after - 1);
    const CurvePoint& b = *after;
    const float span = b.x - a.x;
    return span > 0 ? a.y + (b.y - a.y) * (x - a.x) / span : b.y;
}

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

BankData BankFormat::ReadBank(std::string_view bytes, std::shared_ptr<const void> owner) {
    ByteReader in(bytes);
    const Source source{CheckMagic(in, kBankMagic, "sound bank"), std::move(owner)};
    BankData bank;
    bank.buses.resize(in.ReadCount(8));
    for (BankBus& bus : bank.buses) {
        bus.name = in.ReadString();
        bus.parent = in.ReadString();
        bus.gain = in.Read<float>();
        bus.backgroundMusic = in.Read<bool>();
        bus.impulse = ReadMediaBody(in, source);
    }
    bank.parameters.resize(in.ReadCount(14));
    for (BankParameter& parameter : bank.parameters) {
        parameter.name = in.ReadString();
        parameter.defaultValue = in.Read<float>();
        parameter.minimum = in.Read<float>();
        parameter.maximum = in.Read<float>();
        parameter.curves.resize(in.ReadCount(3));
        for (ParameterCurve& curve : parameter.curves) {
            curve.target = ReadEnum(in, static_cast<CurveTarget>(2));
            curve.name = in.ReadString();
            curve.points = ReadCurve(in);
        }
    }
    bank.stateGroups = ReadGroups(in);
    bank.switchGroups = ReadGroups(in);
    bank.sounds.resize(in.ReadCount(16));
    for (BankSound& sound : bank.sounds) {
        sound.name = in.ReadString();
        sound.media = ReadMediaBody(in, source);
        sound.stream = in.ReadString();
        sound.loop = in.Read<bool>();
        sound.gain = in.Read<float>();
        sound.bus = in.ReadString();
        sound.is3D = in.Read<bool>();
        sound.curve = ReadCurve(in);
        sound.maxRadius = in.Read<float>();
        if (!std::isfinite(sound.gain) || !std::isfinite(sound.maxRadius) || sound.maxRadius < 0) {
            throw Error("The sound '{}' has a gain or radius that is no number for it.", sound.name);
        }
        sound.markers.resize(in.ReadCount(9));
        for (BankMarker& marker : sound.markers) {
            marker.label = in.ReadString();
            marker.time = in.Read<double>();
        }
        if (!sound.media && sound.stream.empty()) {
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
    if (!in.AtEnd()) {
        throw Error("A sound bank with {} bytes after its end.", in.Remaining());
    }
    for (BankGroup& group : bank.stateGroups) {
        if (std::ranges::find(group.values, "None") == group.values.end()) {
            group.values.insert(group.values.begin(), "None");
        }
    }
    return bank;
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

}  // namespace Orvane
