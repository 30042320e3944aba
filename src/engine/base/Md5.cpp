#include "engine/base/Md5.h"

#include <openssl/md5.h>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"

namespace engine {

/// The digest's own functions: the library's generic ones load its providers and its configuration file at their
/// first use, which took a millisecond of every start for one digest of a few bytes.
struct Md5::State {
    void Start() {
        if (MD5_Init(&context) != 1) {
            throw Error("This system's cryptography library does not offer MD5.");
        }
    }

    MD5_CTX context{};
};

std::string Md5::Hex(std::string_view bytes) {
    return Text::ToHex(Digest(bytes));
}

std::string Md5::HexOfFile(std::string_view path) {
    File file(path, File::Mode::Read);
    Md5 md5;
    char buffer[64 * 1024];
    while (const size_t count = file.Read(buffer)) {
        md5.Add({buffer, count});
    }
    return Text::ToHex(md5.Finish());
}

std::string Md5::Digest(std::string_view bytes) {
    Md5 md5;
    md5.Add(bytes);
    return md5.Finish();
}

Md5::Md5() : m_state(std::make_unique<State>()) {
    m_state->Start();
}

Md5::~Md5() = default;

void Md5::Add(std::string_view bytes) {
    MD5_Update(&m_state->context, bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5_Final(digest, &m_state->context);
    m_state->Start();
    return {digest, digest + MD5_DIGEST_LENGTH};
}

}  // namespace engine
