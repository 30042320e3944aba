#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "audio/orvane/BankData.h"
#include "engine/base/Json.h"

namespace Orvane {

/// Makes banks and file packages from their sources (docs/audio.md): ".bank" JSON files with the WAV files that they
/// name, and ".package" JSON files that list what a package holds. Faults throw `engine::Error`, naming the source.
class BankCompiler {
public:
    /// Reads a file by its name below the audio folder; throws when there is none.
    using Reader = std::function<std::string(const std::string& name)>;

    /// A bank from its JSON. The media it names are below `folder`.
    static BankData CompileBank(const engine::Json& source, const std::string& folder, const Reader& read);
    /// Every bank, streamed media file and package of a folder of sources, by name below the audio folder.
    static std::vector<std::pair<std::string, std::string>> CompileFolder(
        const std::map<std::string, std::string>& sources);
    /// An impulse response of decaying noise: its tail falls by 60 dB over `seconds`. The same seed gives the same.
    static std::shared_ptr<engine::SampleData> DecayingNoise(double seconds, float gain, uint32_t seed);
};

}  // namespace Orvane
