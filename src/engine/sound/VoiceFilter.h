#pragma once

namespace engine {

/// Code that sees and may change a voice's samples as they are mixed: each block, after a stop's fade and before the
/// sends, the low-pass and the gains. Runs on the mixer thread, so it shares state with other threads only under a
/// lock of its own, and keeps no handle to an object. Shared by the voices that use it; it lives as long as they do.
class VoiceFilter {
public:
    virtual ~VoiceFilter() = default;

    /// `samples` holds `frames` frames of `channels` (1 or 2) interleaved, at the mixer's rate: the voice's own
    /// channels, so a mono clip gives one. What it leaves there is heard. An exception removes it from the voice.
    virtual void Process(float* samples, int frames, int channels) = 0;
};

}  // namespace engine
