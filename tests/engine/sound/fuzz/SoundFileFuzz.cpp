/*
 * Feeds arbitrary bytes to the sound decoder, once as they are and once behind a WAV header. A
 * thrown std::exception is an accepted outcome; a sound that decodes must hold whole frames, or
 * the run traps and counts as a crash.
 */
#include <cstring>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/sound/internal/SoundFile.h"

namespace {

using namespace engine;

void Decode(const std::string& bytes) {
    try {
        const sound::DecodedSound sound =
            sound::DecodeSound("fuzz", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        if (sound.data->samples.size() % static_cast<size_t>(sound.data->channels) != 0) {
            __builtin_trap();
        }
    } catch (const std::exception&) {
    }
}

/// Most inputs fail at the header, so each is also tried as the chunks that follow a plain WAV header.
std::string BehindHeader(const std::string& input) {
    std::string file = "RIFF";
    // A RIFF size leaves out its own 8-byte head but counts the WAVE tag: 10 bytes of input give
    // 14.
    const auto size = static_cast<uint32_t>(input.size() + 4);
    file.append(reinterpret_cast<const char*>(&size), sizeof size);
    file += "WAVE";
    return file + input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Decode(input);
    Decode(BehindHeader(input));
    return 0;
}
