#include <cstdint>
#include <string>

#include "audio/orvane/BankData.h"
#include "engine/base/Error.h"
#include "engine/base/FileBytes.h"
#include "engine/base/LinkedTypes.h"
#include "engine/base/Log.h"

namespace {

using Orvane::BankFormat;

/// Every reader of the audio files: a bank, a streamed medium, a package, and each file that a package holds.
void ReadEverything(const std::string& bytes) {
    const auto tryRead = [](auto read) {
        try {
            read();
        } catch (const engine::Error&) {
        }
    };
    // Read in place too, as the sound engine reads its files.
    const auto held = engine::FileBytes::Of(bytes);
    tryRead([&] { BankFormat::ReadBank(bytes); });
    tryRead([&] { BankFormat::ReadBank(held->View(), held); });
    tryRead([&] { BankFormat::ReadMedia(bytes); });
    tryRead([&] { BankFormat::ReadMedia(held->View(), held); });
    tryRead([&] {
        for (const auto& [name, contents] : BankFormat::ReadPackage(bytes)) {
            tryRead([&] { BankFormat::ReadBank(contents); });
        }
    });
}

/// The magic numbers would stop nearly every input, so it is also tried behind a bank's header.
std::string WithHeader(uint32_t magic, const std::string& body) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<char>((magic >> (8 * i)) & 0xff);
    }
    bytes[4] = static_cast<char>(BankFormat::kVersion);
    return bytes + body;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brask::RegisterLinkedTypes();
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadEverything(input);
    ReadEverything(WithHeader(BankFormat::kBankMagic, input));
    ReadEverything(WithHeader(BankFormat::kMediaMagic, input));
    ReadEverything(WithHeader(BankFormat::kPackageMagic, input));
    return 0;
}
