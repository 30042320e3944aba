#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "audio/orvane/BankData.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/FileBytes.h"
#include "engine/base/LinkedTypes.h"
#include "engine/base/Log.h"

namespace {

using Orvane::BankFormat;

/// The bytes as an open file, as the sound engine opens a bank in a folder. The file lives in memory only.
std::shared_ptr<const engine::File> AsFile(const std::string& bytes) {
    const int descriptor = memfd_create("bank", MFD_CLOEXEC);
    if (descriptor < 0 || write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        abort();
    }
    auto file =
        std::make_shared<const engine::File>("/proc/self/fd/" + std::to_string(descriptor), engine::File::Mode::Read);
    close(descriptor);
    return file;
}

/// Every reader of the audio files: a bank, a streamed medium, a package, and each file that a package holds.
void ReadEverything(const std::string& bytes) {
    const auto tryRead = [](auto read) {
        try {
            read();
        } catch (const engine::Error&) {
        }
    };
    // Read in place too, as the sound engine reads a package's files, and from a file, as it reads a folder's banks,
    // whose sounds' samples are read as each first plays.
    const auto held = engine::FileBytes::Of(bytes);
    tryRead([&] { BankFormat::ReadBank(bytes); });
    tryRead([&] { BankFormat::ReadBank(held->View(), held); });
    tryRead([&] {
        for (const Orvane::BankSound& sound : BankFormat::ReadBank(AsFile(bytes)).sounds) {
            if (sound.stored) {
                sound.stored->Load();
            }
        }
    });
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
