#include "engine/base/Md5.h"

#include <openssl/evp.h>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/Text.h"

namespace engine {

struct Md5::State {
    void Start() const {
        if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
            throw Error("This system's cryptography library does not offer MD5.");
        }
    }

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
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
    EVP_DigestUpdate(m_state->context.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_DigestFinal_ex(m_state->context.get(), digest, &size);
    m_state->Start();
    return {digest, digest + size};
}

}  // namespace engine
