/*
 * Splits the sound mixer between the main thread and a mixing thread. Calls on the main thread are
 * checked against its own record of voices and buses and queued as a `Command`; `Advance` hands
 * the queue over and takes back positions, recorded samples and endings. The mixing thread applies
 * the commands to its `MixerCore` and renders as far as a fixed frame count, the device's queue or
 * the wall clock asks. So a queued call cannot be heard before the next `Advance`, and end
 * callbacks run inside `Advance`.
 */
#include "engine/sound/SoundMixer.h"

#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/sound/internal/Convolver.h"
#include "engine/sound/internal/MixerCore.h"
#include "engine/sound/internal/SoundDevice.h"
#include "engine/sound/internal/SoundFile.h"

namespace engine {
namespace {

using sound::Command;
using Kind = sound::Command::Kind;

/// Frames that the device is kept ahead by when it drives the mixing.
constexpr int64_t kDeviceLead = 2 * SoundMixer::kBlockFrames;
/// Without a device, the mixer follows the wall clock; when it falls further behind than this it skips ahead.
constexpr int64_t kMostBehind = SoundMixer::kRate / 5;
// The wait is timed because neither the device's queue nor the clock signals `m_wake` when more
// frames fall due.
constexpr auto kIdleWait = std::chrono::milliseconds(2);

int64_t FramesOf(double seconds) {
    return std::llround(seconds * SoundMixer::kRate);
}

/// The mixing thread with what it shares with the main thread.
class MixerThread {
public:
    /// Starts held at frame 0 when `stepped`, else following the device or the wall clock.
    explicit MixerThread(bool stepped) : m_fixedTarget(stepped ? 0 : -1), m_thread([this] { Run(); }) {}

    // The flag is set under the lock so that the thread cannot miss it between its check and its
    // wait. The device closes only after the join, when nothing writes to it any more.
    ~MixerThread() {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
        m_device.Close();
    }

    MixerThread(const MixerThread&) = delete;
    MixerThread& operator=(const MixerThread&) = delete;

    sound::SoundDevice& Device() { return m_device; }

    /// Hands over the frame's calls; in a fixed step, also the total of frames to have rendered, and waits for them.
    void Send(std::vector<Command> commands, int64_t fixedTarget) {
        std::unique_lock lock(m_mutex);
        for (Command& command : commands) {
            m_inbox.push_back(std::move(command));
        }
        m_fixedTarget = fixedTarget;
        if (fixedTarget < 0) {
            return;
        }
        m_wake.notify_all();
        // Blocks the caller until the frames are rendered, so results taken right after this call
        // include them. The stop flag ends the wait too.
        m_done.wait(lock, [&] { return m_rendered >= fixedTarget || m_stopping; });
    }

    // Reads a copy of the count that needs no lock, so it does not wait for the thread.
    int64_t Rendered() const { return m_renderedAtomic; }

    /// Stops rendering until told how far to go; gives the frames rendered so far.
    int64_t Hold() {
        const std::scoped_lock lock(m_mutex);
        m_fixedTarget = m_rendered;
        return m_rendered;
    }

    std::vector<sound::VoiceEnded> TakeEnded() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_ended, {});
    }

    std::vector<sound::VoiceReport> TakePositions() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_positions, {});
    }

private:
    /// How many frames to render now, and whether they go as whole blocks.
    int64_t Due() {
        if (m_fixedTarget >= 0) {
            return m_fixedTarget - m_rendered;
        }
        // Tops the device's queue up to the lead; a fuller queue asks for nothing.
        if (m_device.IsOpen()) {
            return std::max<int64_t>(0, kDeviceLead - m_device.Queued());
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
        const int64_t due = m_wallBase + FramesOf(elapsed) - m_rendered;
        if (due > kMostBehind) {
            // Moves the base back so that only one block is due and the lost time is skipped, not
            // rendered in a burst. If 30000 frames were due and a block had 1000, the base would
            // drop by 29000.
            m_wallBase -= due - SoundMixer::kBlockFrames;
            return SoundMixer::kBlockFrames;
        }
        // Less than a block is left to grow, since this mode renders whole blocks.
        return due >= SoundMixer::kBlockFrames ? due : 0;
    }

    void Run() {
        std::vector<float> left(SoundMixer::kBlockFrames);
        std::vector<float> right(SoundMixer::kBlockFrames);
        std::unique_lock lock(m_mutex);
        m_wallStart = std::chrono::steady_clock::now();
        while (!m_stopping) {
            const bool wallClock = m_fixedTarget < 0 && !m_device.IsOpen();
            if (!wallClock && m_fixedTarget >= 0 && m_rendered >= m_fixedTarget) {
                m_wake.wait(lock, [&] { return m_stopping || m_fixedTarget < 0 || m_rendered < m_fixedTarget; });
                // Restarts the wall clock from the frames rendered so far, so time spent held is
                // not counted as due.
                m_wallStart = std::chrono::steady_clock::now();
                m_wallBase = m_rendered;
                continue;
            }
            const int64_t due = Due();
            if (due <= 0) {
                m_wake.wait_for(lock, kIdleWait);
                continue;
            }
            // Commands are taken only when frames are due. In a fixed step, those of a frame with
            // no length wait in the inbox for the next one that moves the target.
            std::vector<Command> commands = std::exchange(m_inbox, {});
            const bool whole = m_fixedTarget < 0;
            // Applying and rendering run without the lock, so the main thread can hand over
            // commands meanwhile. `whole` was read before, as the target may change from here on.
            lock.unlock();
            int64_t rendered = 0;
            try {
                for (Command& command : commands) {
                    m_core.Apply(std::move(command));
                }
                while (rendered < due) {
                    // A fixed target is met to the frame by a short last block. If a block had 512
                    // frames, 1200 due would go as 512, 512 and 176; otherwise as three whole
                    // blocks, and the surplus makes the next amount due smaller.
                    const auto frames = static_cast<int>(
                        whole ? SoundMixer::kBlockFrames : std::min<int64_t>(SoundMixer::kBlockFrames, due - rendered));
                    m_core.Render(frames, left.data(), right.data());
                    if (m_device.IsOpen()) {
                        m_device.Write(left.data(), right.data(), frames);
                    }
                    rendered += frames;
                }
            } catch (const std::exception& error) {
                Log::Exception(error, "the sound mixer");
                // Counts the failed frames as rendered. Otherwise a `Send` waiting for the target
                // would not return and the thread would try the same stretch again.
                rendered = std::max<int64_t>(rendered, due);
            }
            std::vector<sound::VoiceEnded> ended = m_core.TakeEnded();
            std::vector<sound::VoiceReport> positions = m_core.Positions();
            lock.lock();
            m_rendered += rendered;
            m_renderedAtomic = m_rendered;
            // Endings pile up until the main thread takes them, as each has a callback to run.
            // Positions are replaced, as only the latest matters.
            m_ended.insert(m_ended.end(), ended.begin(), ended.end());
            m_positions = std::move(positions);
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<Command> m_inbox;
    int64_t m_fixedTarget = -1;
    int64_t m_rendered = 0;
    std::atomic<int64_t> m_renderedAtomic = 0;
    bool m_stopping = false;
    std::vector<sound::VoiceEnded> m_ended;
    std::vector<sound::VoiceReport> m_positions;
    std::chrono::steady_clock::time_point m_wallStart;
    int64_t m_wallBase = 0;
    sound::SoundDevice m_device;
    sound::MixerCore m_core;  ///< Only the thread touches it.
    // Declared last, so that it starts after the members it uses have been built.
    std::thread m_thread;
};

// The main thread's record of a voice, held from `Play` until `Advance` delivers its end.
struct VoiceEntry {
    Action<VoiceId, VoiceEnd> onEnd;
    double position = 0;
};

// Pairs the recording that the caller reads with the sink that the mixer is given; `TakeRecorded`
// moves samples from one to the other on the main thread.
struct PendingRecording {
    std::shared_ptr<SoundRecording> recording;
    std::shared_ptr<sound::RecordingSink> sink;
};

/// The main thread's side.
struct MixerState {
    std::unique_ptr<MixerThread> thread;
    bool headless = false;
    bool wantsDevice = false;
    // Only whether it is above 0 matters here: the length of a step comes from `Advance`.
    double fixedStep = 0;
    // The count that targets are measured from: what `Hold` gave, or 0 for a new thread.
    int64_t fixedBase = 0;
    double fixedSeconds = 0;
    std::vector<Command> pending;
    std::map<VoiceId, VoiceEntry> voices;
    // Each bus with its parent; the master is its own.
    std::map<BusId, BusId> buses{{kMasterBus, kMasterBus}};
    VoiceId nextVoice = 1;
    BusId nextBus = 1;
    std::vector<PendingRecording> recordings;

    // Starts the mixing thread on first use. Its frame count begins at 0, so the fixed-step totals
    // do as well, and a device opens only if `Open` asked for one.
    MixerThread& Thread() {
        if (!thread) {
            thread = std::make_unique<MixerThread>(fixedStep > 0);
            fixedBase = 0;
            fixedSeconds = 0;
            if (wantsDevice) {
                thread->Device().Open(headless);
            }
        }
        return *thread;
    }
};

MixerState& State() {
    static MixerState state;
    return state;
}

void Queue(Command command) {
    // Starts the thread now, because `Advance` returns early without one and would leave the queue
    // unsent.
    State().Thread();
    State().pending.push_back(std::move(command));
}

void CheckBus(BusId bus, std::string_view what) {
    if (!State().buses.contains(bus)) {
        throw Error("The sound mixer has no bus {} for {}.", bus, what);
    }
}

void CheckSettings(const VoiceSettings& settings) {
    CheckBus(settings.output, "a voice's output");
    for (const VoiceSend& send : settings.sends) {
        // A send with gain 0 is not checked, so it may name a bus that does not exist.
        if (send.gain != 0) {
            CheckBus(send.bus, "a voice's send");
        }
    }
}

void TakeRecorded() {
    std::erase_if(State().recordings, [](const PendingRecording& pending) {
        // The sink's lock keeps the two channels from changing while they are copied and emptied.
        const std::scoped_lock lock(pending.sink->mutex);
        auto& recording = *pending.recording;
        recording.left.insert(recording.left.end(), pending.sink->left.begin(), pending.sink->left.end());
        recording.right.insert(recording.right.end(), pending.sink->right.begin(), pending.sink->right.end());
        pending.sink->left.clear();
        pending.sink->right.clear();
        return recording.IsDone();
    });
}

}  // namespace

void SoundMixer::Open(bool headless) {
    MixerState& state = State();
    state.wantsDevice = true;
    state.headless = headless;
    if (state.thread) {
        state.thread->Device().Open(headless);
    } else {
        // `wantsDevice` is already set, so starting the thread opens the device too.
        state.Thread();
    }
}

void SoundMixer::Close() {
    MixerState& state = State();
    // Joins the mixing thread before the records go. Voices are dropped without their end
    // callbacks, and the id counters run on, so an old id does not soon name a new voice or bus.
    state.thread.reset();
    state.wantsDevice = false;
    state.pending.clear();
    state.voices.clear();
    state.buses = {{kMasterBus, kMasterBus}};
    state.recordings.clear();
}

bool SoundMixer::IsOpen() {
    return State().thread && State().thread->Device().IsOpen();
}

void SoundMixer::SetFixedStep(double seconds) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw Error("The sound's fixed step must be 0 or more seconds, not {}.", seconds);
    }
    MixerState& state = State();
    state.fixedStep = seconds;
    state.fixedSeconds = 0;
    state.fixedBase = 0;
    if (state.thread && seconds > 0) {
        state.fixedBase = state.thread->Hold();
    } else if (state.thread) {
        state.thread->Send({}, -1);
    }
}

void SoundMixer::Advance(double frameSeconds) {
    MixerState& state = State();
    // No thread means that nothing has been queued.
    if (!state.thread) {
        return;
    }
    int64_t target = -1;
    if (state.fixedStep > 0) {
        if (frameSeconds > 0 && std::isfinite(frameSeconds)) {
            state.fixedSeconds += frameSeconds;
        }
        // Rounds the running total, not each frame, so errors do not add up: five steps worth 10.4
        // frames each reach 52, where rounding each would reach 50.
        target = state.fixedBase + FramesOf(state.fixedSeconds);
    }
    state.thread->Send(std::exchange(state.pending, {}), target);
    for (const sound::VoiceReport& report : state.thread->TakePositions()) {
        if (const auto voice = state.voices.find(report.voice); voice != state.voices.end()) {
            voice->second.position = report.position;
        }
    }
    // Comes before the end callbacks, so that they find the samples recorded so far.
    TakeRecorded();
    for (const sound::VoiceEnded& ended : state.thread->TakeEnded()) {
        const auto voice = state.voices.find(ended.voice);
        // A callback earlier in this loop may have closed the mixer, which clears the voices.
        if (voice == state.voices.end()) {
            continue;
        }
        // The callback is moved out and the entry erased before the call, so the callback can
        // start or stop sounds without upsetting this loop, and `IsPlaying` is already false for
        // the voice.
        const Action<VoiceId, VoiceEnd> onEnd = std::move(voice->second.onEnd);
        state.voices.erase(voice);
        Guarded("the end of a sound", [&] { onEnd(ended.voice, ended.end); });
    }
}

VoiceId SoundMixer::Play(std::shared_ptr<const SampleData> data, const VoiceSettings& settings, double offset,
                         double delay, Action<VoiceId, VoiceEnd> onEnd) {
    if (!data || (data->channels != 1 && data->channels != 2) || data->rate < 1 ||
        data->Samples().size() % static_cast<size_t>(data->channels) != 0) {
        throw Error("A voice plays mono or stereo samples at a rate above 0.");
    }
    // Checked before an id is taken, so a call that throws leaves no voice behind.
    CheckSettings(settings);
    MixerState& state = State();
    const VoiceId voice = state.nextVoice++;
    // 0 is skipped when the counter wraps, because `AudioSource` uses it for no voice.
    if (state.nextVoice == 0) {
        state.nextVoice = 1;
    }
    const double start = std::isfinite(offset) ? std::max(0.0, offset) : 0.0;
    // The start offset serves as the position until the mixer reports one.
    state.voices[voice] = {std::move(onEnd), start};
    Command command{.kind = Kind::Play, .voice = voice, .settings = settings, .data = std::move(data)};
    command.seconds = start;
    command.delay = std::isfinite(delay) ? delay : 0;
    Queue(std::move(command));
    return voice;
}

void SoundMixer::Update(VoiceId voice, const VoiceSettings& settings) {
    // The voice may have ended since the caller last looked, so an unknown id is ignored, not an
    // error.
    if (!State().voices.contains(voice)) {
        return;
    }
    CheckSettings(settings);
    Queue({.kind = Kind::Update, .voice = voice, .settings = settings});
}

void SoundMixer::Stop(VoiceId voice, float fadeSeconds) {
    if (State().voices.contains(voice)) {
        // The record stays, so `IsPlaying` remains true until the end comes back through
        // `Advance`.
        Queue({.kind = Kind::Stop, .voice = voice, .seconds = std::isfinite(fadeSeconds) ? fadeSeconds : 0});
    }
}

void SoundMixer::SetPaused(VoiceId voice, bool paused) {
    if (State().voices.contains(voice)) {
        Queue({.kind = Kind::Pause, .voice = voice, .flag = paused});
    }
}

void SoundMixer::Seek(VoiceId voice, double seconds) {
    const auto entry = State().voices.find(voice);
    if (entry == State().voices.end() || !std::isfinite(seconds)) {
        return;
    }
    // Set at once, so that `GetPosition` gives the new place before the mixer has acted on the
    // seek.
    entry->second.position = std::max(0.0, seconds);
    Queue({.kind = Kind::Seek, .voice = voice, .seconds = seconds});
}

bool SoundMixer::IsPlaying(VoiceId voice) {
    return State().voices.contains(voice);
}

double SoundMixer::GetPosition(VoiceId voice) {
    const auto entry = State().voices.find(voice);
    return entry != State().voices.end() ? entry->second.position : 0;
}

int SoundMixer::VoiceCount() {
    return static_cast<int>(State().voices.size());
}

BusId SoundMixer::CreateBus(const std::string& name, BusId parent) {
    // The parent has to exist already, so its own creation is earlier in the queue and a chain of
    // buses cannot form a ring.
    CheckBus(parent, fmt::format("the parent of \"{}\"", name));
    MixerState& state = State();
    const BusId bus = state.nextBus++;
    state.buses[bus] = parent;
    Queue({.kind = Kind::CreateBus, .bus = bus, .parent = parent});
    return bus;
}

void SoundMixer::DestroyBus(BusId bus) {
    MixerState& state = State();
    if (bus == kMasterBus || !state.buses.contains(bus)) {
        return;
    }
    const BusId parent = state.buses[bus];
    // Children move up to the destroyed bus's parent: with 2 flowing into 1 and 1 into the master,
    // destroying 1 leaves 2 flowing into the master.
    for (auto& [id, parentOf] : state.buses) {
        if (parentOf == bus) {
            parentOf = parent;
        }
    }
    state.buses.erase(bus);
    Queue({.kind = Kind::DestroyBus, .bus = bus});
}

void SoundMixer::SetBusGain(BusId bus, float gain, float fadeSeconds) {
    CheckBus(bus, "a gain");
    if (!std::isfinite(gain) || gain < 0) {
        throw Error("A bus's gain must be 0 or more, not {}.", gain);
    }
    Queue({.kind = Kind::BusGain, .bus = bus, .seconds = std::isfinite(fadeSeconds) ? fadeSeconds : 0, .gain = gain});
}

void SoundMixer::SetBusReverb(BusId bus, std::shared_ptr<const SampleData> impulse) {
    CheckBus(bus, "a reverb");
    // The impulse is used as it comes, without resampling, so it has to match the mixer's rate.
    if (impulse && impulse->rate != kRate) {
        throw Error("A reverb's impulse must be at {} Hz, not {}.", kRate, impulse->rate);
    }
    // Built here on the calling thread, so the mixing thread receives it finished. A null impulse
    // sends a null reverb.
    std::shared_ptr<sound::Convolver> reverb = impulse ? std::make_shared<sound::Convolver>(impulse) : nullptr;
    Queue({.kind = Kind::BusReverb, .bus = bus, .reverb = std::move(reverb)});
}

std::shared_ptr<const SoundRecording> SoundMixer::Record(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw Error("A recording must last 0 or more seconds, not {}.", seconds);
    }
    auto recording = std::make_shared<SoundRecording>();
    recording->frames = FramesOf(seconds);
    // Rounded to no frames there is nothing to capture, so no sink is made and nothing is queued.
    if (recording->frames == 0) {
        return recording;
    }
    auto sink = std::make_shared<sound::RecordingSink>();
    sink->wanted = recording->frames;
    // The caller shares the recording and sees it grow with each `Advance`; the mixing thread is
    // given only the sink.
    State().recordings.push_back({recording, sink});
    Queue({.kind = Kind::Record, .recording = std::move(sink)});
    return recording;
}

void SoundMixer::SaveWav(const SoundRecording& recording, const std::string& path) {
    if (recording.left.size() != recording.right.size() || recording.rate < 1) {
        throw Error("The recording for \"{}\" is not whole.", path);
    }
    SF_INFO info{};
    info.samplerate = recording.rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw Error("The sound file \"{}\" cannot be written: {}.", path, sf_strerror(nullptr));
    }
    // libsndfile takes interleaved frames: left {1, 2} and right {3, 4} become {1, 3, 2, 4}.
    std::vector<float> frames(recording.left.size() * 2);
    for (size_t i = 0; i < recording.left.size(); ++i) {
        frames[2 * i] = recording.left[i];
        frames[2 * i + 1] = recording.right[i];
    }
    const sf_count_t count = static_cast<sf_count_t>(recording.left.size());
    const sf_count_t written = sf_writef_float(file, frames.data(), count);
    const int closed = sf_close(file);
    // Tested after closing, so the file is closed before the throw and a failure while closing
    // counts too. `written` is in frames, not single samples.
    if (written != count || closed != 0) {
        throw Error("The sound file \"{}\" could not be written whole.", path);
    }
}

std::shared_ptr<const SampleData> SoundMixer::Resample(const std::vector<float>& samples, int channels, int rate) {
    if ((channels != 1 && channels != 2) || rate < 1) {
        throw Error("Only mono or stereo samples at a rate above 0 can be resampled.");
    }
    return sound::Resample(samples, channels, rate);
}

int64_t SoundMixer::RenderedFrames() {
    return State().thread ? State().thread->Rendered() : 0;
}

}  // namespace engine
