#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/object/Delegate.h"
#include "engine/sound/VoiceFilter.h"

namespace engine {

/// Samples as the mixer plays them: at the mixer's rate, one or two channels interleaved. Never changed once shared
/// with the mixer, so the mixer thread reads it without a lock; only a capture's data, which have a `guard`, change.
struct SampleData {
    int channels = 1;
    int rate = 48000;
    std::vector<float> samples;  ///< `channels` floats a frame, unless they lie in `shared`.
    /// Set for data that a capture writes into while they play (never resized): readers hold it while they read.
    std::shared_ptr<std::mutex> guard;
    /// Samples read in place from memory that `sharedOwner` keeps, such as a sound bank's file, in place of `samples`.
    std::span<const float> shared;
    std::shared_ptr<const void> sharedOwner;

    /// What plays: `shared` where it is set, else `samples`.
    std::span<const float> Samples() const { return shared.empty() ? std::span<const float>(samples) : shared; }
    int64_t FrameCount() const { return channels > 0 ? static_cast<int64_t>(Samples().size()) / channels : 0; }
};

using VoiceId = uint32_t;  ///< 0 names none.
using BusId = uint32_t;    ///< 0 is the master bus, which always exists.

inline constexpr BusId kMasterBus = 0;
inline constexpr int kMaxSends = 4;

/// A share of a voice's output that also goes to another bus, such as a reverb.
struct VoiceSend {
    BusId bus = kMasterBus;
    float gain = 0;  ///< 0 sends nothing.
};

/// How a voice sounds. Changes are applied at the next block and ramped over it, so they never click.
struct VoiceSettings {
    /// Dry gains of the left and right output, panning included. A mono source feeds both; a stereo source feeds each
    /// from its own channel.
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;          ///< Playback rate; 1 plays the data as it is.
    float lowPassCutoff = 0;  ///< Hz of a one-pole low-pass on the dry path; 0 for none.
    BusId output = kMasterBus;
    std::array<VoiceSend, kMaxSends> sends{};  ///< Taken from the voice before the dry gains, after `sendGain`.
    float sendGain = 1;                        ///< Scales what reaches the sends, as the distance does.
    bool loop = false;
    std::shared_ptr<VoiceFilter> filter;  ///< Sees the voice's samples on the mixer thread; null for none.
};

/// What a finished voice tells its owner, on the main thread.
enum class VoiceEnd { Finished, Stopped };

/// One recording of the mixer's output, filled as the mixer renders. Read it once `IsDone`.
struct SoundRecording {
    int rate = 48000;
    int64_t frames = 0;  ///< How many it waits for.
    std::vector<float> left;
    std::vector<float> right;

    bool IsDone() const { return static_cast<int64_t>(left.size()) >= frames; }
};

/// The process's sound output: voices that play sample data into buses, which sum into the master bus and the
/// device, 48 kHz stereo float, in blocks of `kBlockFrames`. The mixing runs on a thread of its own. Calls from the
/// main thread are queued, in order, and take effect together at the start of the next block rendered. With a fixed
/// step (`SetFixedStep`), each frame renders exactly its step's samples, so that output is the same from run to run;
/// without a device (headless, or none can be opened) the mixer still renders, into nothing but recordings.
/// Main thread only, but for what is said to be otherwise.
class SoundMixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kBlockFrames = 256;
    /// Frames by which a reverb bus's output lags its input.
    static constexpr int kReverbLatency = kBlockFrames;

    /// Opens the device: SDL's driver, or its dummy driver when `headless`. Idempotent.
    static void Open(bool headless);
    static void Close();
    static bool IsOpen();
    /// With a step, `Advance` renders its samples; without one, the device's demand drives the thread.
    static void SetFixedStep(double seconds);
    /// For the frame loop: sends the frame's queued calls, renders the fixed step's samples, and delivers the end
    /// notices that the mixer thread has queued since the last call.
    static void Advance(double frameSeconds);

    /// Starts a voice after `delay` seconds, `offset` seconds into the data. `onEnd` hears it once, on the main
    /// thread, when it ends by itself or is stopped; it is skipped once its owner has died.
    static VoiceId Play(std::shared_ptr<const SampleData> data, const VoiceSettings& settings, double offset = 0,
                        double delay = 0, Action<VoiceId, VoiceEnd> onEnd = {});
    static void Update(VoiceId voice, const VoiceSettings& settings);
    /// Fades out over `fadeSeconds` (0 at once, without a click), then ends with `VoiceEnd::Stopped`.
    static void Stop(VoiceId voice, float fadeSeconds = 0);
    static void SetPaused(VoiceId voice, bool paused);
    /// Moves the voice to `seconds` into its data.
    static void Seek(VoiceId voice, double seconds);
    /// As of the last block rendered. False once its end has been delivered.
    static bool IsPlaying(VoiceId voice);
    /// Seconds of its data played, as of the last block rendered; 0 for a voice that has ended.
    static double GetPosition(VoiceId voice);
    /// The voices that play or wait for their delay, as `IsPlaying` sees them, so that a long run can see whether
    /// they level off.
    static int VoiceCount();

    /// A bus whose sum flows into `parent`. Its name is for logs and tests.
    static BusId CreateBus(const std::string& name, BusId parent = kMasterBus);
    static void DestroyBus(BusId bus);
    /// Ramps the bus's gain to `gain` over `fadeSeconds`.
    static void SetBusGain(BusId bus, float gain, float fadeSeconds = 0);
    /// Convolves the bus's input with an impulse response (mono or stereo, at the mixer's rate) and outputs only
    /// the result, so that a send to it gives a reverb's tail. Null removes it.
    static void SetBusReverb(BusId bus, std::shared_ptr<const SampleData> impulse);

    /// Records the next `seconds` of the master output, from the next block rendered.
    static std::shared_ptr<const SoundRecording> Record(double seconds);
    /// Writes a recording as a 32-bit float stereo WAV file. Throws when it cannot.
    static void SaveWav(const SoundRecording& recording, const std::string& path);

    /// Interleaved samples at another rate, brought to the mixer's by SDL's resampler. Any thread.
    static std::shared_ptr<const SampleData> Resample(const std::vector<float>& samples, int channels, int rate);

    /// Samples rendered since the mixer opened.
    static int64_t RenderedFrames();
};

}  // namespace engine
