/*
 * Encrypts and decrypts texts with RSA keys from the settings. A key is read on each call, used
 * for one block and dropped. Encryption returns the block as Base64 in lines; decryption takes
 * Base64 and returns ASCII.
 */
#include "net/crypto/RSAHelper.h"

#include <algorithm>

#include "engine/base/Base64.h"
#include "engine/base/Settings.h"
#include "net/crypto/internal/DevelopmentKeys.h"
#include "net/crypto/internal/RsaKey.h"

namespace RSAHelper {

using namespace BraskClient::Net::crypto;
using namespace engine;

namespace {

constexpr size_t kLineLength = 76;

RsaKey LoadKey(std::string_view setting, std::string_view fallback = {}) {
    const std::string xml = Settings::GetString(setting, fallback);
    if (xml.empty()) {
        throw Error("The setting \"{}\" holds no key.", setting);
    }
    return RsaKey::FromXml(xml);
}

std::string ToBase64Lines(std::string_view bytes) {
    const std::string text = Base64::Encode(bytes);
    std::string lines;
    // A 128-byte block makes 172 characters, so the lines have 76, 76 and 20. The break goes
    // before each line but the first, so none ends the text.
    for (size_t start = 0; start < text.size(); start += kLineLength) {
        lines.append(start == 0 ? "" : "\r\n").append(text, start, kLineLength);
    }
    return lines;
}

}  // namespace

std::string RSAEncrypt(std::string_view text) {
    return ToBase64Lines(LoadKey("rsa.publicKeyA", DevelopmentKeys::kPublicKeyA).Encrypt(text));
}

std::string RSAEncrypt2(std::string_view text) {
    return ToBase64Lines(LoadKey("rsa.publicKeyB", DevelopmentKeys::kPublicKeyB).Encrypt(text));
}

std::string RSADecrypt(std::string_view base64) {
    std::string text = LoadKey("rsa.privateKeyB").Decrypt(Base64::Decode(base64));
    // The byte is taken as unsigned, since a signed one beyond ASCII would be negative and stay
    // unreplaced. A UTF-8 character of two bytes becomes two marks.
    std::ranges::replace_if(text, [](unsigned char byte) { return byte > 0x7F; }, '?');
    return text;
}

}  // namespace RSAHelper
