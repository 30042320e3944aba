/*
 * Turns JSON bank sources and the WAV files they name into binary banks, streamed media files and
 * packages. A folder is compiled in two passes: the first compiles the bank sources and collects
 * their outputs by name, and the second fills the packages from those outputs, so it cannot run
 * earlier. File contents come through a reader callback, looked up by name. Helpers turn JSON
 * sections into bank structures and throw at the first fault, and the folder pass puts the
 * source's name in front of the message.
 */
#include "audio/orvane/BankCompiler.h"

#include <cmath>
#include <span>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/sound/AudioClip.h"

namespace Orvane {
namespace {

using engine::Error;
using engine::Json;

constexpr std::string_view kBankSource = ".bank";
constexpr std::string_view kPackageSource = ".package";
constexpr std::string_view kMediaFile = ".media";
constexpr double kMaxImpulseSeconds = 10;

// The file name without its folder and last extension: "music/theme.wav" gives "theme", and
// "a.b.bank" gives "a.b". Without a dot, rfind gives npos and the name stays whole.
std::string Stem(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

// Empty for a file at the top, so callers must leave out the slash in that case.
std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::vector<CurvePoint> CurveOf(const Json& points, std::string_view where) {
    std::vector<CurvePoint> curve;
    for (const Json& point : points.AsArray()) {
        if (!point.IsArray() || point.Size() != 2) {
            throw Error("{}: a curve's point is [x, y].", where);
        }
        curve.push_back({point[0].AsFloat(), point[1].AsFloat()});
        // Equal x values pass and make a step: in the middle of a curve, [5, 0] followed by [5, 1]
        // jumps to 1 at x = 5, because EvaluateCurve takes the later point there. Falling x is
        // refused because that lookup is a binary search; ReadCurve would refuse it too.
        if (curve.size() > 1 && curve[curve.size() - 2].x > curve.back().x) {
            throw Error("{}: a curve's points must go up in x.", where);
        }
    }
    return curve;
}

std::shared_ptr<const engine::SampleData> DecodeWav(const std::string& name, const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const engine::Handle<engine::AudioClip> clip = engine::AudioClip::Decode(name, std::span(data, bytes.size()));
    // The clip serves only for decoding. The shared pointer to its samples is taken before the
    // clip is destroyed and outlives it.
    auto samples = clip->GetSampleData();
    engine::DestroyImmediate(clip.Get());
    if (!samples || samples->channels < 1 || samples->channels > BankFormat::kMaxChannels) {
        throw Error("{}: media must have one or two channels.", name);
    }
    return samples;
}

// An impulse has three forms: a null entry gives none, a "file" key gives a decoded WAV file, and
// otherwise noise is generated. When both "file" and "decay" are there, the file wins.
std::shared_ptr<const engine::SampleData> ImpulseOf(const Json& source, const std::string& folder,
                                                    const BankCompiler::Reader& read, std::string_view where) {
    if (source.IsNull()) {
        return nullptr;
    }
    if (source.Contains("file")) {
        const std::string name = engine::Files::Join(folder, source.GetString("file"));
        return DecodeWav(name, read(name));
    }
    const double seconds = source.GetDouble("decay", 1);
    // The negated form also refuses a NaN, which separate tests against the two bounds would let
    // through. The upper bound limits the memory that DecayingNoise allocates.
    if (!(seconds > 0 && seconds <= kMaxImpulseSeconds)) {
        throw Error("{}: an impulse's decay is more than 0 and at most {} seconds.", where, kMaxImpulseSeconds);
    }
    return BankCompiler::DecayingNoise(seconds, source.GetFloat("gain", 0.5f),
                                       static_cast<uint32_t>(source.GetInt64("seed", 1)));
}

ActionType ActionOf(std::string_view key) {
    static const std::pair<std::string_view, ActionType> kinds[] = {
        {"play", ActionType::Play},     {"stop", ActionType::Stop},      {"pause", ActionType::Pause},
        {"resume", ActionType::Resume}, {"seek", ActionType::Seek},      {"mute", ActionType::Mute},
        {"unmute", ActionType::Unmute}, {"state", ActionType::SetState}, {"stopBus", ActionType::StopBus},
    };
    for (const auto& [name, kind] : kinds) {
        if (name == key) {
            return kind;
        }
    }
    // Count is no kind of action but the answer for a key that names none; EventsOf relies on it.
    return ActionType::Count;
}

// Serves events and triggers alike. Exactly one key of an action names its kind and holds its
// target. For "play": "click" with "fade": 0.5, the loop takes the type Play and the target click
// and passes over fade, which is read after the loop.
std::vector<BankEvent> EventsOf(const Json& source, std::string_view where) {
    std::vector<BankEvent> events;
    for (const auto& [name, actions] : source.AsObject()) {
        BankEvent event{name, {}};
        for (const Json& entry : actions.AsArray()) {
            BankAction action;
            bool found = false;
            for (const auto& [key, value] : entry.AsObject()) {
                if (const ActionType kind = ActionOf(key); kind != ActionType::Count) {
                    if (found) {
                        throw Error("{}: an action of '{}' names two kinds.", where, name);
                    }
                    action.type = kind;
                    action.target = value.AsString();
                    found = true;
                }
            }
            if (!found) {
                throw Error(
                    "{}: an action of '{}' is none of play, stop, pause, resume, seek, mute, unmute, state "
                    "and stopBus.",
                    where, name);
            }
            action.value = entry.GetString("value");
            action.fade = entry.GetFloat("fade");
            // One field serves two uses: the "to" of a seek, and the "gain" of every other kind.
            action.amount = action.type == ActionType::Seek ? entry.GetFloat("to") : entry.GetFloat("gain");
            event.actions.push_back(std::move(action));
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<BankGroup> GroupsOf(const Json& source) {
    std::vector<BankGroup> groups;
    for (const auto& [name, values] : source.AsObject()) {
        BankGroup group{name, {}};
        for (const Json& value : values.AsArray()) {
            group.values.push_back(value.AsString());
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

std::shared_ptr<engine::SampleData> BankCompiler::DecayingNoise(double seconds, float gain, uint32_t seed) {
    auto impulse = std::make_shared<engine::SampleData>();
    impulse->channels = 2;
    const auto frames = static_cast<size_t>(seconds * engine::SoundMixer::kRate);
    impulse->samples.resize(frames * 2);
    // A zero seed becomes 1, so seeds 0 and 1 give the same noise.
    uint32_t state = seed == 0 ? 1 : seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to just below 1: 0 gives -1, and
        // 8388608 gives 0.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    };
    // The natural logarithm of 1000 is about 6.908, so over 2 seconds the fall is about 3.454 per
    // second: the envelope is near 0.0316 (-30 dB) after one second and reaches 0.001 (-60 dB) at
    // the end.
    const double fall = std::log(1000.0) / seconds;  // 60 dB over the decay.
    double power = 0;
    for (size_t i = 0; i < frames; ++i) {
        const auto envelope = static_cast<float>(std::exp(-fall * static_cast<double>(i) / engine::SoundMixer::kRate));
        // Left and right take alternate numbers of one sequence, so the channels differ. Changing
        // the order of these draws would change the noise that a seed gives.
        impulse->samples[2 * i] = envelope * next();
        impulse->samples[2 * i + 1] = envelope * next();
        power += impulse->samples[2 * i] * impulse->samples[2 * i];
    }
    // Each channel's energy is the gain's square, so that the reverb is as loud as `gain` says, whatever its length.
    const auto scale = static_cast<float>(power > 0 ? gain / std::sqrt(power) : 0);
    for (float& sample : impulse->samples) {
        sample *= scale;
    }
    return impulse;
}

BankData BankCompiler::CompileBank(const Json& source, const std::string& folder, const Reader& read) {
    BankData bank;
    for (const Json& entry : source.GetArray("buses")) {
        const std::string where = "the bus " + entry.GetString("name");
        bank.buses.push_back({entry.GetString("name"), entry.GetString("parent"), entry.GetFloat("gain", 1),
                              entry.GetBool("backgroundMusic"), ImpulseOf(entry["impulse"], folder, read, where)});
    }
    for (const Json& entry : source.GetArray("parameters")) {
        BankParameter parameter{
            entry.GetString("name"), entry.GetFloat("default"), entry.GetFloat("min"), entry.GetFloat("max", 100), {}};
        for (const Json& curve : entry.GetArray("curves")) {
            // A curve drives a bus when it has a "bus" key and a sound otherwise; with both keys
            // the bus wins.
            const bool onBus = curve.Contains("bus");
            parameter.curves.push_back({onBus ? CurveTarget::BusVolume : CurveTarget::SoundVolume,
                                        onBus ? curve.GetString("bus") : curve.GetString("sound"),
                                        CurveOf(curve["points"], "the parameter " + parameter.name)});
        }
        bank.parameters.push_back(std::move(parameter));
    }
    // An absent section is replaced by an empty object, so that GroupsOf gets the type it walks
    // through and gives an empty list.
    bank.stateGroups = GroupsOf(source["states"].IsNull() ? Json(Json::Object()) : source["states"]);
    bank.switchGroups = GroupsOf(source["switches"].IsNull() ? Json(Json::Object()) : source["switches"]);
    for (const Json& entry : source.GetArray("sounds")) {
        BankSound sound;
        sound.name = entry.GetString("name");
        const std::string media = engine::Files::Join(folder, entry.GetString("media"));
        // Decoded for a streamed sound too: WriteBank leaves these samples out of the bank, but
        // CompileFolder writes them to the media file named below.
        sound.media = DecodeWav(media, read(media));
        if (entry.GetBool("stream")) {
            // The media file's name drops the folder of the WAV file: "music/theme.wav" streams
            // from "theme.media".
            sound.stream = Stem(media) + std::string(kMediaFile);
        }
        sound.loop = entry.GetBool("loop");
        sound.gain = entry.GetFloat("gain", 1);
        sound.bus = entry.GetString("bus");
        sound.is3D = entry.GetBool("3d");
        sound.curve =
            CurveOf(entry["curve"].IsNull() ? Json(Json::Array()) : entry["curve"], "the sound " + sound.name);
        sound.maxRadius = entry.GetFloat("maxRadius");
        for (const Json& marker : entry.GetArray("markers")) {
            sound.markers.push_back({marker.GetString("label"), marker.GetDouble("time")});
        }
        bank.sounds.push_back(std::move(sound));
    }
    for (const Json& entry : source.GetArray("containers")) {
        BankContainer container;
        container.name = entry.GetString("name");
        // The presence of "state" decides the kind; without it the group's name is read from
        // "switch".
        container.kind = entry.Contains("state") ? ContainerKind::State : ContainerKind::Switch;
        container.group = entry.GetString(container.kind == ContainerKind::State ? "state" : "switch");
        for (const auto& [value, child] : entry.GetObject("children")) {
            container.children.emplace_back(value, child.AsString());
        }
        container.fallback = entry.GetString("default");
        bank.containers.push_back(std::move(container));
    }
    bank.events = EventsOf(source["events"].IsNull() ? Json(Json::Object()) : source["events"], "events");
    bank.triggers = EventsOf(source["triggers"].IsNull() ? Json(Json::Object()) : source["triggers"], "triggers");
    return bank;
}

std::vector<std::pair<std::string, std::string>> BankCompiler::CompileFolder(
    const std::map<std::string, std::string>& sources) {
    const Reader read = [&sources](const std::string& name) -> std::string {
        const auto found = sources.find(name);
        if (found == sources.end()) {
            throw Error("There is no audio source '{}'.", name);
        }
        return found->second;
    };
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : sources) {
        if (!name.ends_with(kBankSource)) {
            continue;
        }
        try {
            // With an empty folder, media names count from the audio folder and not from the
            // folder of the bank source. The bank itself lands beside its source: "ui/menu.bank"
            // gives "ui/menu.bnk".
            const BankData bank = CompileBank(Json::Parse(bytes), "", read);
            const std::string folder = FolderOf(name);
            const std::string output = folder.empty() ? Stem(name) + ".bnk" : folder + "/" + Stem(name) + ".bnk";
            files[output] = BankFormat::WriteBank(bank);
            for (const BankSound& sound : bank.sounds) {
                if (!sound.stream.empty()) {
                    files[sound.stream] = BankFormat::WriteMedia(*sound.media);
                }
            }
        } catch (const std::exception& error) {
            throw Error("{}: {}", name, error.what());
        }
    }
    std::vector<std::pair<std::string, std::string>> packages;
    for (const auto& [name, bytes] : sources) {
        if (!name.ends_with(kPackageSource)) {
            continue;
        }
        std::vector<std::pair<std::string, std::string>> contents;
        try {
            const Json package = Json::Parse(bytes);
            for (const Json& entry : package.GetArray("files")) {
                const std::string& file = entry.AsString();
                // Only the outputs of the first pass are searched, so a package can hold banks and
                // media files but no other package.
                const auto found = files.find(file);
                if (found == files.end()) {
                    throw Error("it lists '{}', which no bank source makes.", file);
                }
                contents.emplace_back(file, found->second);
            }
        } catch (const std::exception& error) {
            throw Error("{}: {}", name, error.what());
        }
        const std::string folder = FolderOf(name);
        packages.emplace_back(folder.empty() ? Stem(name) + ".pck" : folder + "/" + Stem(name) + ".pck",
                              BankFormat::WritePackage(contents));
    }
    std::vector<std::pair<std::string, std::string>> all(files.begin(), files.end());
    all.insert(all.end(), packages.begin(), packages.end());
    return all;
}

}  // namespace Orvane
