/*
 * Records from SDL capture devices into sample data that a clip shares, so the clip can play while
 * it fills. `Start` opens a device with a `Capture` as its callback's user data, SDL's thread then
 * copies samples in through `OnCaptured`, and `GetPosition` reads the atomic write position.
 * `Running` owns the captures by name, and removing one closes its device before its memory is
 * freed.
 */
#include "engine/sound/Microphone.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/SoundMixer.h"

namespace engine {
namespace {

// The limits also keep the frame count within an int: 3600 s at 192000 Hz is 691200000 frames.
constexpr int kMostSeconds = 3600;
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 192000;
/// Frames SDL hands over at a time: about 10 ms at 48 kHz.
constexpr Uint16 kCaptureFrames = 512;

/// One running capture. SDL's thread writes `data` under its guard; the main thread reads `position`.
struct Capture {
    SDL_AudioDeviceID device = 0;
    std::shared_ptr<SampleData> data;
    std::atomic<int> position = 0;
    bool loop = true;
};

// Runs on SDL's thread. The capture is mono, so one float is one frame.
void OnCaptured(void* userdata, Uint8* stream, int bytes) {
    auto& capture = *static_cast<Capture*>(userdata);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const int count = bytes / static_cast<int>(sizeof(float));
    std::vector<float>& target = capture.data->samples;
    const int length = static_cast<int>(target.size());
    const std::scoped_lock lock(*capture.data->guard);
    int at = capture.position.load();
    for (int i = 0; i < count; ++i) {
        if (at >= length) {
            if (!capture.loop) {
                break;
            }
            // In a loop of 48000 frames with the position at 47900, a block of 512 puts 100 at the
            // end and 412 from the start, and leaves the position at 412.
            at = 0;
        }
        target[static_cast<size_t>(at++)] = samples[i];
    }
    // A loop filled exactly to its end reports 0, so its position stays inside the clip. A capture
    // that does not loop stays at the length once full.
    capture.position = capture.loop && at >= length ? 0 : at;
}

/// The running captures by the name they were started with. Closing a device waits for its callback, so a capture
/// is freed only after SDL has let go of it.
class Captures {
public:
    ~Captures() {
        while (!m_byName.empty()) {
            Remove(m_byName.begin()->first);
        }
    }

    Capture* Find(const std::string& name) {
        const auto found = m_byName.find(name);
        return found != m_byName.end() ? found->second.get() : nullptr;
    }

    Capture& Add(const std::string& name) { return *(m_byName[name] = std::make_unique<Capture>()); }

    void Remove(const std::string& name) {
        const auto found = m_byName.find(name);
        if (found == m_byName.end()) {
            return;
        }
        // A device of 0 means that opening failed; `Start` then gives back the audio subsystem
        // itself, so each successful init is matched by one quit.
        if (found->second->device != 0) {
            SDL_CloseAudioDevice(found->second->device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        m_byName.erase(found);
    }

private:
    std::map<std::string, std::unique_ptr<Capture>> m_byName;
};

Captures& Running() {
    static Captures s_captures;
    return s_captures;
}

/// SDL's name for the device, or null for the default one.
const char* DeviceName(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        // SDL may give null for a name, which must be ruled out before the comparison.
        if (const char* known = SDL_GetAudioDeviceName(i, 1); known && name == known) {
            return known;
        }
    }
    Log::Warning(fmt::format("There is no microphone named \"{}\", so the default one records.", name));
    return nullptr;
}

}  // namespace

Handle<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    if (lengthSec < 1 || lengthSec > kMostSeconds) {
        throw Error("A microphone records from 1 to {} seconds, not {}.", kMostSeconds, lengthSec);
    }
    if (frequency < kLowestRate || frequency > kHighestRate) {
        throw Error("A microphone records at {} to {} Hz, not {}.", kLowestRate, kHighestRate, frequency);
    }
    // Must come before `Add`, which replaces the entry of that name and would free a `Capture`
    // that SDL's thread still uses.
    End(deviceName);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw Error("The microphone cannot record without sound: {}", SDL_GetError());
    }
    const int frames = lengthSec * frequency;
    auto data = std::make_shared<SampleData>();
    data->channels = 1;
    data->rate = frequency;
    data->samples.assign(static_cast<size_t>(frames), 0.0f);
    data->guard = std::make_shared<std::mutex>();

    Capture& capture = Running().Add(deviceName);
    // Data and loop flag are set before the device opens, because the callback reads them without
    // further checks.
    capture.data = data;
    capture.loop = loop;
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kCaptureFrames;
    wanted.callback = &OnCaptured;
    wanted.userdata = &capture;
    SDL_AudioSpec obtained{};
    // With no changes allowed, SDL converts to the wanted format, so the callback can rely on mono
    // floats at `frequency`.
    capture.device = SDL_OpenAudioDevice(DeviceName(deviceName), 1, &wanted, &obtained, 0);
    if (capture.device == 0) {
        // Copied before further SDL calls can overwrite the message.
        const std::string why = SDL_GetError();
        Running().Remove(deviceName);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw Error("No microphone could be opened: {}", why);
    }
    // SDL opens devices paused; capture begins here.
    SDL_PauseAudioDevice(capture.device, 0);

    const Handle<AudioClip> clip = AudioClip::Create("Microphone", frames, 1, frequency, false);
    // Clip and capture share `data`, so what arrives later is heard through the clip, and either
    // may go first. The source samples given here are silence.
    clip->SetSamples(std::vector<float>(static_cast<size_t>(frames)), 1, frequency, std::move(data));
    return clip;
}

void Microphone::End(const std::string& deviceName) {
    Running().Remove(deviceName);
}

int Microphone::GetPosition(const std::string& deviceName) {
    const Capture* capture = Running().Find(deviceName);
    return capture ? capture->position.load() : 0;
}

void Microphone::Describe(ClassBuilder<Microphone>& type) {
    type.Method("Start", &Start, Scripted).Method("End", &End, Scripted).Method("GetPosition", &GetPosition, Scripted);
}

}  // namespace engine
