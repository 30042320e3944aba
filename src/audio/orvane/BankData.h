#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sound/SoundMixer.h"

namespace engine {
class File;
}

namespace Orvane {

/// The id of a name: its CRC-32, and 1 where that would be 0, so that 0 always names none.
uint32_t IdOf(std::string_view name);

struct CurvePoint {
    float x = 0;
    float y = 0;
};

/// A piecewise-linear curve; flat before its first point and after its last. No points read as 1.
float EvaluateCurve(const std::vector<CurvePoint>& points, float x);

/// A bank's open file, as it was when the bank was read.
struct StoredBankFile {
    std::shared_ptr<const engine::File> file;
    int64_t size = 0;
    int64_t changedNanoseconds = 0;  ///< Of `engine::File::Stamp`.
};

/// Samples that stay in a bank's file until a sound first plays them. The file stays open while any of them is kept,
/// so a bank replaced on disk meanwhile still plays its own. Used by one thread at a time, as the sound engine is.
class StoredMedia {
public:
    StoredMedia(std::shared_ptr<const StoredBankFile> file, int64_t offset, size_t count, int channels, int rate);

    /// Read at the first call and kept from then on, with any sample that is no number silenced. Throws
    /// `engine::Error`, naming the file, when it was written to since the bank was read or cannot be read; once it
    /// has thrown, it gives null, so that a sound played often says so once.
    std::shared_ptr<const engine::SampleData> Load() const;

private:
    std::shared_ptr<const StoredBankFile> m_file;
    int64_t m_offset;
    size_t m_count;  ///< Floats, all channels.
    int m_channels;
    int m_rate;
    mutable std::shared_ptr<const engine::SampleData> m_loaded;
    mutable bool m_isUnreadable = false;
};

struct BankMarker {
    std::string label;
    double time = 0;  ///< Seconds into the media.
};

struct BankBus {
    std::string name;
    std::string parent;  ///< Empty for the master's children and for the master itself.
    float gain = 1;
    bool backgroundMusic = false;                       ///< Silenced while the player's own music plays.
    std::shared_ptr<const engine::SampleData> impulse;  ///< A reverb's impulse response; makes it an auxiliary bus.
};

struct BankSound {
    std::string name;
    std::shared_ptr<const engine::SampleData> media;  ///< Null while it is streamed or stored and not yet read.
    std::shared_ptr<const StoredMedia> stored;        ///< Media left in the bank's file, in place of `media`.
    std::string stream;                               ///< The media file of a streamed sound, else empty.
    bool loop = false;
    float gain = 1;
    std::string bus;  ///< Empty for the master.
    bool is3D = false;
    std::vector<CurvePoint> curve;  ///< Gain by distance; empty is 1 up to the maximum radius.
    float maxRadius = 0;            ///< Silent beyond it; 0 for no limit.
    std::vector<BankMarker> markers;
};

enum class ContainerKind : uint8_t { Switch = 0, State = 1 };

/// Plays one of its children, chosen by the emitter's switch or the global state of its group.
struct BankContainer {
    std::string name;
    ContainerKind kind = ContainerKind::Switch;
    std::string group;
    std::vector<std::pair<std::string, std::string>> children;  ///< Value to sound or container.
    std::string fallback;                                       ///< For a value without a child; may be empty.
};

enum class ActionType : uint8_t { Play = 0, Stop, Pause, Resume, Seek, Mute, Unmute, SetState, StopBus, Count };

struct BankAction {
    ActionType type = ActionType::Play;
    std::string target;  ///< A sound or container; a bus; a state group.
    std::string value;   ///< The state of `SetState`.
    float fade = 0;      ///< Seconds.
    float amount = 0;    ///< `Seek`: seconds; `Mute`: the gain it leaves, 0 for silence.
};

struct BankEvent {
    std::string name;
    std::vector<BankAction> actions;
};

enum class CurveTarget : uint8_t { BusVolume = 0, SoundVolume = 1 };

struct ParameterCurve {
    CurveTarget target = CurveTarget::BusVolume;
    std::string name;  ///< The bus or the sound.
    std::vector<CurvePoint> points;
};

struct BankParameter {
    std::string name;
    float defaultValue = 0;
    float minimum = 0;
    float maximum = 100;
    std::vector<ParameterCurve> curves;
};

/// A state group or a switch group with its values. State groups always hold "None".
struct BankGroup {
    std::string name;
    std::vector<std::string> values;
};

/// The contents of one ".bnk" file (docs/audio.md).
struct BankData {
    std::vector<BankBus> buses;
    std::vector<BankParameter> parameters;
    std::vector<BankGroup> stateGroups;
    std::vector<BankGroup> switchGroups;
    std::vector<BankSound> sounds;
    std::vector<BankContainer> containers;
    std::vector<BankEvent> events;
    std::vector<BankEvent> triggers;  ///< A trigger runs its actions on the object it is posted on.
};

/// Writes and reads banks and file packages. The readers trust nothing: a fault throws `engine::Error`.
class BankFormat {
public:
    static constexpr uint32_t kBankMagic = 0x4B4E424F;     ///< "OBNK".
    static constexpr uint32_t kPackageMagic = 0x4B43504F;  ///< "OPCK".
    static constexpr uint32_t kMediaMagic = 0x4444454D;    ///< "MEDD".
    /// Version 2 aligns media samples to a float's size, from the start of the file, so that they can be played
    /// where they lie; version 1 files are still read.
    static constexpr uint32_t kVersion = 2;
    static constexpr uint32_t kOldestVersion = 1;
    static constexpr int kMaxChannels = 2;

    static std::string WriteBank(const BankData& bank);
    /// With an `owner` that keeps `bytes`, media that the file aligns play where they lie and keep the owner;
    /// otherwise they are copied.
    static BankData ReadBank(std::string_view bytes, std::shared_ptr<const void> owner = nullptr);
    /// Reads only what describes the bank, and the reverbs' impulses: the sounds' samples stay in the file, in
    /// `BankSound::stored`, until they are first played.
    static BankData ReadBank(std::shared_ptr<const engine::File> file);

    /// A streamed sound's media, as a file of its own.
    static std::string WriteMedia(const engine::SampleData& media);
    static std::shared_ptr<const engine::SampleData> ReadMedia(std::string_view bytes,
                                                               std::shared_ptr<const void> owner = nullptr);

    /// A package is named files: banks, by their file name, and media.
    static std::string WritePackage(const std::vector<std::pair<std::string, std::string>>& files);
    static std::vector<std::pair<std::string, std::string>> ReadPackage(std::string_view bytes);
};

}  // namespace Orvane
