/*
 * Turns bytes into Base64 text and back with OpenSSL, adding strict checks on decoding.
 */
#include "engine/base/Base64.h"

#include <openssl/evp.h>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine::Base64 {
namespace {

unsigned char* Unsigned(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

std::string Encode(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 digits: 4 bytes give 8. The closing zero that
    // EVP_EncodeBlock writes falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Unsigned(text), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::string Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const std::string_view unpadded = Text::TrimEnd(digits, "=");
    const size_t padding = digits.size() - unpadded.size();
    std::string bytes(digits.size() / 4 * 3, '\0');
    // EVP_DecodeBlock counts padding as zero bytes, so the padding is checked here.
    if (digits.size() % 4 != 0 || padding > 2 || Text::Contains(unpadded, "=") ||
        EVP_DecodeBlock(Unsigned(bytes), Unsigned(digits), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        throw Error("The text is not valid Base64.");
    }
    // "TQ==" decodes to 3 bytes, of which 2 are padding, so 1 stays.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace engine::Base64
