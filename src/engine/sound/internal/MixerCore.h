#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sound/SoundMixer.h"

namespace engine::sound {

class Convolver;

/// What a recording gathers on the mixer thread, until the main thread takes it.
struct RecordingSink {
    std::mutex mutex;
    int64_t wanted = 0;
    int64_t taken = 0;  ///< Frames handed to the sink so far; only the mixer thread touches it.
    std::vector<float> left;
    std::vector<float> right;
};

/// A call from the main thread, applied at the start of a block.
struct Command {
    enum class Kind { Play, Update, Stop, Pause, Seek, CreateBus, DestroyBus, BusGain, BusReverb, Record };

    Kind kind = Kind::Play;
    VoiceId voice = 0;
    BusId bus = kMasterBus;
    BusId parent = kMasterBus;
    VoiceSettings settings;
    std::shared_ptr<const SampleData> data;
    double seconds = 0;  ///< Offset, seek position, fade or gain, by kind.
    double delay = 0;
    float gain = 1;
    bool flag = false;
    std::shared_ptr<Convolver> reverb;
    std::shared_ptr<RecordingSink> recording;
};

struct VoiceReport {
    VoiceId voice;
    double position;  ///< Seconds into its data.
};

struct VoiceEnded {
    VoiceId voice;
    VoiceEnd end;
};

/// The mixing itself, without threads: voices into buses into the master. Owned and run by one thread.
class MixerCore {
public:
    MixerCore();
    ~MixerCore();

    void Apply(Command command);
    /// Renders `frames` (1 to `kBlockFrames`) of the master into `left` and `right`, and feeds the recordings.
    void Render(int frames, float* left, float* right);

    /// Voices that have ended since the last call.
    std::vector<VoiceEnded> TakeEnded();
    std::vector<VoiceReport> Positions() const;

private:
    struct Voice;
    struct Bus;

    void RenderVoice(Voice& voice, int frames);
    void ApplyFilter(Voice& voice, int begin, int end, bool stereo);
    void RenderBuses(int frames, float* left, float* right);
    void FeedRecordings(int frames, const float* left, const float* right);
    Bus& BusOr(BusId id);
    void Reorder();

    std::map<VoiceId, std::unique_ptr<Voice>> m_voices;
    std::map<BusId, std::unique_ptr<Bus>> m_buses;
    std::vector<Bus*> m_order;  ///< Deepest first, the master last.
    std::vector<VoiceEnded> m_ended;
    std::vector<std::shared_ptr<RecordingSink>> m_recordings;
    std::vector<float> m_sourceLeft;
    std::vector<float> m_sourceRight;
    std::vector<float> m_interleaved;  ///< A stereo block for a voice's filter.
};

}  // namespace engine::sound
