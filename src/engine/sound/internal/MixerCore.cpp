/*
 * Turns commands and sample data into blocks of stereo sound. Apply edits the voices, buses and
 * recordings between blocks. Render then runs the voices, which add themselves to bus buffers,
 * folds the buses into one another from the deepest up to the master, and hands the result to the
 * recordings. Voices share the scratch buffers m_sourceLeft and m_sourceRight, so one voice is
 * read, shaped and mixed before the next begins. Nothing here locks the voices or buses, so Apply,
 * Render, TakeEnded and Positions must not overlap.
 */
#include "engine/sound/internal/MixerCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/sound/internal/Convolver.h"

namespace engine::sound {
namespace {

/// The highest playback rate; more would only read past the data in a few frames.
constexpr float kMaxPitch = 16;

// Keeps NaN and infinity in the settings out of the mix: one such value would also stay in the
// stored gains and spoil later blocks.
float Finite(float value, float otherwise) {
    return std::isfinite(value) ? value : otherwise;
}

/// The coefficient of a one-pole low-pass, or 1 for none.
float LowPassCoefficient(float cutoff) {
    // The negated comparison sends NaN here too, so it means no filter.
    if (!(cutoff > 0) || cutoff >= SoundMixer::kRate / 2.0f) {
        return 1;
    }
    // A cutoff of a tenth of the rate gives 1 - exp(-0.628), about 0.47: the output moves 47% of
    // the way to the input at each frame.
    return 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / static_cast<float>(SoundMixer::kRate));
}

/// A gain that moves from `from` to `to` over a block, so that changes never click.
struct Ramp {
    float from;
    float step;

    Ramp(float from, float to, int frames) : from(from), step((to - from) / static_cast<float>(frames)) {}
    // The + 1 makes the last frame land on `to`, where the next block's ramp starts: 0 to 1 over 4
    // frames gives 0.25, 0.5, 0.75, 1.
    float At(int frame) const { return from + step * static_cast<float>(frame + 1); }
};

}  // namespace

struct MixerCore::Voice {
    VoiceId id = 0;
    std::shared_ptr<const SampleData> data;
    VoiceSettings settings;
    bool started = false;  ///< Its gains have been applied once, so that later ones ramp from them.
    // The dry gains that the last rendered block ramped to; the next block starts from them.
    float left = 0;
    float right = 0;
    // The same for the sends, with the voice's overall send gain already multiplied in.
    std::array<float, kMaxSends> sends{};
    double position = 0;  ///< Frames into the data.
    int64_t delay = 0;    ///< Frames of the mixer before it sounds.
    bool paused = false;
    bool stopping = false;
    // Falls from 1 towards 0 by `fadeStep` a frame once `stopping` is set; at 0 the voice ends.
    float fade = 1;
    float fadeStep = 0;
    // The low-pass's last outputs, carried over so that the filter does not start afresh at a
    // block's edge.
    float lowLeft = 0;
    float lowRight = 0;
    bool filterFailed = false;  ///< Its filter threw once; from then on it plays unfiltered.
};

struct MixerCore::Bus {
    BusId id = kMasterBus;
    BusId parent = kMasterBus;
    // Steps up to the master, counted by Reorder.
    int depth = 0;
    float gain = 1;
    float target = 1;
    // Frames until `gain` reaches `target`; 0 when it rests.
    int64_t rampLeft = 0;
    std::shared_ptr<Convolver> reverb;
    std::vector<float> left = std::vector<float>(SoundMixer::kBlockFrames);
    std::vector<float> right = std::vector<float>(SoundMixer::kBlockFrames);
    // Where the reverb writes, since it reads `left` and `right`; RenderBuses then swaps the
    // pairs.
    std::vector<float> wetLeft = std::vector<float>(SoundMixer::kBlockFrames);
    std::vector<float> wetRight = std::vector<float>(SoundMixer::kBlockFrames);
};

MixerCore::MixerCore()
    : m_sourceLeft(SoundMixer::kBlockFrames),
      m_sourceRight(SoundMixer::kBlockFrames),
      m_interleaved(2 * SoundMixer::kBlockFrames) {
    // The master is made here and DestroyBus refuses to remove it, so BusOr can count on finding
    // it.
    m_buses[kMasterBus] = std::make_unique<Bus>();
    Reorder();
}

// Defined here, where Voice and Bus are complete types, as deleting them through unique_ptr
// requires.
MixerCore::~MixerCore() = default;

// An unknown id falls back to the master, so a voice whose output bus has been destroyed is still
// heard.
MixerCore::Bus& MixerCore::BusOr(BusId id) {
    const auto found = m_buses.find(id);
    return found != m_buses.end() ? *found->second : *m_buses.at(kMasterBus);
}

// Must run after a change to the set of buses or their parents: m_order holds raw pointers into
// m_buses, and RenderBuses depends on its order.
void MixerCore::Reorder() {
    for (auto& [id, bus] : m_buses) {
        int depth = 0;
        // Walks up to the master: its child gets 1, a grandchild 2. The bound on depth ends the
        // walk should the parents form a loop.
        for (BusId at = id; at != kMasterBus && depth <= static_cast<int>(m_buses.size()); ++depth) {
            const auto parent = m_buses.find(at);
            at = parent != m_buses.end() ? parent->second->parent : kMasterBus;
        }
        bus->depth = depth;
    }
    m_order.clear();
    for (auto& [id, bus] : m_buses) {
        m_order.push_back(bus.get());
    }
    // Only the master has depth 0, so it sorts last, and a child comes before its parent.
    std::ranges::stable_sort(m_order, std::greater{}, &Bus::depth);
}

void MixerCore::Apply(Command command) {
    using Kind = Command::Kind;
    // A command may name a voice that has already ended and been erased; the cases that change a
    // voice then do nothing.
    const auto voice = m_voices.find(command.voice);
    Voice* const target = voice != m_voices.end() ? voice->second.get() : nullptr;
    switch (command.kind) {
        case Kind::Play: {
            auto created = std::make_unique<Voice>();
            created->id = command.voice;
            created->data = std::move(command.data);
            created->settings = command.settings;
            const double rate = created->data ? created->data->rate : SoundMixer::kRate;
            // The offset counts in the data's own frames, the delay in the mixer's: half a second
            // into data at 22050 Hz is frame 11025, whatever the mixer's rate.
            created->position = std::max(0.0, command.seconds) * rate;
            created->delay = std::llround(std::max(0.0, command.delay) * SoundMixer::kRate);
            m_voices[command.voice] = std::move(created);
            break;
        }
        case Kind::Update:
            if (target) {
                // Only the wanted values change here; RenderVoice ramps the gains to them over the
                // next block it renders.
                target->settings = command.settings;
            }
            break;
        case Kind::Stop:
            if (target) {
                // Even an immediate stop fades over a full block, since a cut to silence would
                // click.
                const double frames = std::max<double>(command.seconds * SoundMixer::kRate, SoundMixer::kBlockFrames);
                const auto step = static_cast<float>(1 / frames);
                // A second stop can hasten a fade under way but not slow it: the larger step wins.
                target->fadeStep = target->stopping ? std::max(target->fadeStep, step) : step;
                target->stopping = true;
            }
            break;
        case Kind::Pause:
            if (target) {
                target->paused = command.flag;
            }
            break;
        case Kind::Seek:
            if (target && target->data) {
                const double frames = static_cast<double>(target->data->FrameCount());
                // Seeking past the end lands on it, so the next render that sounds finishes the
                // voice, or wraps it to the start if it loops.
                target->position = std::clamp(command.seconds * target->data->rate, 0.0, frames);
            }
            break;
        case Kind::CreateBus: {
            auto bus = std::make_unique<Bus>();
            bus->id = command.bus;
            bus->parent = command.parent;
            m_buses[command.bus] = std::move(bus);
            Reorder();
            break;
        }
        case Kind::DestroyBus:
            if (const auto found = m_buses.find(command.bus); found != m_buses.end() && command.bus != kMasterBus) {
                for (auto& [id, bus] : m_buses) {
                    if (bus->parent == command.bus) {
                        // Children move up to the destroyed bus's parent, which keeps them on the
                        // same path to the master.
                        bus->parent = found->second->parent;
                    }
                }
                m_buses.erase(found);
                Reorder();
            }
            break;
        case Kind::BusGain:
            if (const auto found = m_buses.find(command.bus); found != m_buses.end()) {
                Bus& bus = *found->second;
                bus.target = command.gain;
                // The ramp starts from the gain reached so far, even in the middle of an earlier
                // ramp, and lasts at least one block.
                bus.rampLeft =
                    std::max<int64_t>(std::llround(command.seconds * SoundMixer::kRate), SoundMixer::kBlockFrames);
            }
            break;
        case Kind::BusReverb:
            if (const auto found = m_buses.find(command.bus); found != m_buses.end()) {
                // A null reverb takes the effect off the bus.
                found->second->reverb = std::move(command.reverb);
            }
            break;
        case Kind::Record:
            m_recordings.push_back(std::move(command.recording));
            break;
    }
}

void MixerCore::Render(int frames, float* left, float* right) {
    for (auto voice = m_voices.begin(); voice != m_voices.end();) {
        RenderVoice(*voice->second, frames);
        // RenderVoice marks an ended voice by dropping its data. It is erased here rather than
        // there, since the loop's iterator still points at it.
        voice = voice->second->data ? std::next(voice) : m_voices.erase(voice);
    }
    // The buses can only be summed once the voices have written to them, and the recordings need
    // the finished master.
    RenderBuses(frames, left, right);
    FeedRecordings(frames, left, right);
}

// Reads the voice's source into the scratch buffers, then applies fade, filter, sends, low-pass
// and dry gains in that order, adding the results to the bus buffers. Frames outside [begin, end)
// add nothing. A paused voice returns at once, so its position, delay and fade stand still.
void MixerCore::RenderVoice(Voice& voice, int frames) {
    if (voice.paused) {
        return;
    }
    // A delay of 300 with blocks of 256 skips the first block whole, leaving 44, and starts the
    // voice at frame 44 of the second.
    const int begin = static_cast<int>(std::min<int64_t>(voice.delay, frames));
    voice.delay -= begin;
    if (begin == frames) {
        return;
    }
    const SampleData& data = *voice.data;
    const VoiceSettings& settings = voice.settings;
    const int channels = std::clamp(data.channels, 1, 2);
    const int64_t length = data.FrameCount();
    const float* const samples = data.Samples().data();
    // Data frames per mixer frame: data at half the mixer's rate with pitch 1 advances by 0.5.
    // Pitch 0 holds the voice in place, and a negative one counts as 0.
    const double step = std::clamp(Finite(settings.pitch, 1), 0.0f, kMaxPitch) * data.rate / SoundMixer::kRate;
    float* const sourceLeft = m_sourceLeft.data();
    float* const sourceRight = m_sourceRight.data();

    // The source, up to its end: copied where it plays at its own rate from a whole frame, else interpolated.
    int end = frames;
    bool finished = false;
    const bool stereo = channels == 2;
    const bool copies = step == 1 && voice.position == std::floor(voice.position);
    // Held only while the samples are read, so that the filter and the mixing do not keep others
    // waiting for the guard.
    std::unique_lock<std::mutex> captureLock;
    if (data.guard) {
        captureLock = std::unique_lock(*data.guard);
    }
    for (int i = begin; i < frames;) {
        if (voice.position >= static_cast<double>(length)) {
            // The test for length 0 stops a looping voice without frames, which could otherwise
            // neither advance nor leave the loop.
            if (!settings.loop || length == 0) {
                end = i;
                finished = true;
                break;
            }
            // Keeps the overshoot, so the loop stays in time: position 100.5 in 100 frames becomes
            // 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        if (copies) {
            const auto index = static_cast<int64_t>(voice.position);
            // Copies up to the block's end or the data's, whichever is nearer; a looping voice
            // comes round again for the rest.
            const int count = static_cast<int>(std::min<int64_t>(frames - i, length - index));
            const float* from = samples + static_cast<size_t>(index * data.channels);
            for (int frame = 0; frame < count; ++frame) {
                sourceLeft[i + frame] = from[frame * data.channels];
            }
            if (stereo) {
                for (int frame = 0; frame < count; ++frame) {
                    sourceRight[i + frame] = from[frame * 2 + 1];
                }
            }
            voice.position += count;
            i += count;
            continue;
        }
        const auto index = static_cast<int64_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // After the last frame a loop blends into frame 0 and any other voice into silence: a last
        // sample of 0.8 at fraction 0.25 gives 0.6.
        const int64_t next = index + 1 < length ? index + 1 : (settings.loop ? 0 : -1);
        const float* here = samples + static_cast<size_t>(index * data.channels);
        const float* there = next >= 0 ? samples + static_cast<size_t>(next * data.channels) : nullptr;
        sourceLeft[i] = here[0] + ((there ? there[0] : 0) - here[0]) * fraction;
        if (stereo) {
            sourceRight[i] = here[1] + ((there ? there[1] : 0) - here[1]) * fraction;
        }
        voice.position += step;
        ++i;
    }
    if (captureLock) {
        captureLock.unlock();
    }

    // A stop's fade, which may end the voice within the block.
    if (voice.stopping) {
        for (int i = begin; i < end; ++i) {
            voice.fade = std::max(0.0f, voice.fade - voice.fadeStep);
            sourceLeft[i] *= voice.fade;
            sourceRight[i] *= stereo ? voice.fade : 0;
            if (voice.fade == 0) {
                // The frames after the fade reaches 0 are left out of the mix.
                end = i + 1;
                finished = true;
                break;
            }
        }
    }

    if (settings.filter && !voice.filterFailed && end > begin) {
        ApplyFilter(voice, begin, end, stereo);
    }

    const float sendGain = Finite(settings.sendGain, 0);
    // The first block that sounds starts at its full gains, with no ramp up from 0, so the sound's
    // attack is kept.
    if (!voice.started) {
        voice.left = Finite(settings.gainLeft, 0);
        voice.right = Finite(settings.gainRight, 0);
        for (int send = 0; send < kMaxSends; ++send) {
            voice.sends[send] = Finite(settings.sends[send].gain, 0) * sendGain;
        }
        voice.started = true;
    }

    // A mono voice feeds both sides from its one channel.
    const float* const right = stereo ? sourceRight : sourceLeft;

    // Sends take the voice before its low-pass and dry gains.
    for (int send = 0; send < kMaxSends; ++send) {
        const float wanted = Finite(settings.sends[send].gain, 0) * sendGain;
        const Ramp gain(voice.sends[send], wanted, frames);
        voice.sends[send] = wanted;
        // Skips only if both ends are 0: a send just turned off still needs this block to ramp
        // down.
        if (gain.from == 0 && wanted == 0) {
            continue;
        }
        const auto bus = m_buses.find(settings.sends[send].bus);
        // Unlike the output, a send to a missing bus is dropped; falling back to the master would
        // double the dry sound.
        if (bus == m_buses.end()) {
            continue;
        }
        float* const busLeft = bus->second->left.data();
        float* const busRight = bus->second->right.data();
        for (int i = begin; i < end; ++i) {
            busLeft[i] += sourceLeft[i] * gain.At(i);
            busRight[i] += right[i] * gain.At(i);
        }
    }

    const float coefficient = LowPassCoefficient(settings.lowPassCutoff);
    if (coefficient < 1) {
        for (int i = begin; i < end; ++i) {
            voice.lowLeft += coefficient * (sourceLeft[i] - voice.lowLeft);
            sourceLeft[i] = voice.lowLeft;
        }
        // Mono needs no second pass, because `right` then points at the left buffer filtered
        // above.
        if (stereo) {
            for (int i = begin; i < end; ++i) {
                voice.lowRight += coefficient * (sourceRight[i] - voice.lowRight);
                sourceRight[i] = voice.lowRight;
            }
        }
    }
    const Ramp leftGain(voice.left, Finite(settings.gainLeft, 0), frames);
    const Ramp rightGain(voice.right, Finite(settings.gainRight, 0), frames);
    voice.left = Finite(settings.gainLeft, 0);
    voice.right = Finite(settings.gainRight, 0);
    Bus& output = BusOr(settings.output);
    float* const outLeft = output.left.data();
    float* const outRight = output.right.data();
    for (int i = begin; i < end; ++i) {
        outLeft[i] += sourceLeft[i] * leftGain.At(i);
        outRight[i] += right[i] * rightGain.At(i);
    }

    if (finished) {
        // A voice that was told to stop reports Stopped, even if its data ran out before the fade
        // was over.
        m_ended.push_back({voice.id, voice.stopping ? VoiceEnd::Stopped : VoiceEnd::Finished});
        voice.data.reset();
    }
}

// Gives the filter the voice's frames in place for mono, or interleaved through m_interleaved for
// stereo, and copies the stereo result back. The flag set on a throw belongs to the voice, so a
// later Update with another filter does not clear it.
void MixerCore::ApplyFilter(Voice& voice, int begin, int end, bool stereo) {
    const int frames = end - begin;
    try {
        if (!stereo) {
            voice.settings.filter->Process(m_sourceLeft.data() + begin, frames, 1);
            return;
        }
        float* const interleaved = m_interleaved.data();
        for (int i = 0; i < frames; ++i) {
            interleaved[2 * i] = m_sourceLeft[begin + i];
            interleaved[2 * i + 1] = m_sourceRight[begin + i];
        }
        voice.settings.filter->Process(interleaved, frames, 2);
        for (int i = 0; i < frames; ++i) {
            m_sourceLeft[begin + i] = interleaved[2 * i];
            m_sourceRight[begin + i] = interleaved[2 * i + 1];
        }
    } catch (const std::exception& error) {
        // Said once, rather than every block.
        Log::Exception(error, "a voice's filter");
        voice.filterFailed = true;
    }
}

void MixerCore::RenderBuses(int frames, float* left, float* right) {
    for (Bus* bus : m_order) {
        float* busLeft = bus->left.data();
        float* busRight = bus->right.data();
        if (bus->reverb) {
            try {
                bus->reverb->Process(busLeft, busRight, bus->wetLeft.data(), bus->wetRight.data(), frames);
            } catch (const std::exception& error) {
                // Said once, rather than every block: from then on the bus passes what it is sent.
                Log::Exception(error, "a reverb bus");
                bus->reverb.reset();
            }
            // Makes the wet signal the bus's output without copying. The raw pointers must be
            // fetched again, as they still refer to the dry buffers.
            std::swap(bus->left, bus->wetLeft);
            std::swap(bus->right, bus->wetRight);
            busLeft = bus->left.data();
            busRight = bus->right.data();
        }
        float* const toLeft = bus->id == kMasterBus ? left : BusOr(bus->parent).left.data();
        float* const toRight = bus->id == kMasterBus ? right : BusOr(bus->parent).right.data();
        // The master overwrites the caller's buffers, so they need not be cleared beforehand;
        // other buses add to their parent's.
        const bool replace = bus->id == kMasterBus;
        for (int i = 0; i < frames; ++i) {
            if (bus->rampLeft > 0) {
                // Dividing what is left by the frames left gives a straight line that ends on the
                // target: 0 to 1 over 4 frames adds 1/4, then 0.75/3, 0.5/2 and 0.25/1.
                bus->gain += (bus->target - bus->gain) / static_cast<float>(bus->rampLeft);
                --bus->rampLeft;
            }
            toLeft[i] = (replace ? 0 : toLeft[i]) + busLeft[i] * bus->gain;
            toRight[i] = (replace ? 0 : toRight[i]) + busRight[i] * bus->gain;
        }
        // Voices and child buses add to these buffers, so they must be silent before the next
        // block.
        std::fill(bus->left.begin(), bus->left.end(), 0.0f);
        std::fill(bus->right.begin(), bus->right.end(), 0.0f);
        std::fill(bus->wetLeft.begin(), bus->wetLeft.end(), 0.0f);
        std::fill(bus->wetRight.begin(), bus->wetRight.end(), 0.0f);
    }
}

void MixerCore::FeedRecordings(int frames, const float* left, const float* right) {
    std::erase_if(m_recordings, [&](const std::shared_ptr<RecordingSink>& sink) {
        // A sink that wants 1000 frames and has 900 takes 100 from a block of 256, and is then let
        // go.
        const auto given = static_cast<int>(std::min<int64_t>(frames, sink->wanted - sink->taken));
        if (given > 0) {
            const std::scoped_lock lock(sink->mutex);
            sink->left.insert(sink->left.end(), left, left + given);
            sink->right.insert(sink->right.end(), right, right + given);
        }
        sink->taken += std::max(given, 0);
        return sink->taken >= sink->wanted;
    });
}

std::vector<VoiceEnded> MixerCore::TakeEnded() {
    return std::exchange(m_ended, {});
}

std::vector<VoiceReport> MixerCore::Positions() const {
    std::vector<VoiceReport> reports;
    reports.reserve(m_voices.size());
    for (const auto& [id, voice] : m_voices) {
        // The position counts the data's frames, so it is divided by the data's rate, not the
        // mixer's.
        reports.push_back({id, voice->data ? voice->position / voice->data->rate : 0});
    }
    return reports;
}

}  // namespace engine::sound
