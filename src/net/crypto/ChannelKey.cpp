/*
 * Makes, keeps and applies the one AES key of the channel. Renew builds a key, wraps it with RSA
 * for the host and stores it; Encrypt and Decrypt then fetch it with Get and pass it to
 * AESEncrypt. The mutex guards only the stored string, so the cipher runs on a copy and outside
 * the lock.
 */
#include "net/crypto/ChannelKey.h"

#include <openssl/rand.h>

#include <mutex>

#include "core/Debugger.h"
#include "engine/base/Base64.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "net/crypto/AESEncrypt.h"
#include "net/crypto/internal/DevelopmentKeys.h"
#include "net/crypto/internal/RsaKey.h"

namespace BraskClient::Net {

using namespace crypto;
using namespace engine;

namespace {

/// The key is the first half of the digits of a random (version 4) GUID: 8 bytes, whose seventh carries the version
/// in its high half, so that the key's thirteenth digit is always "4".
constexpr int kRandomBytes = 8;
constexpr size_t kVersionByte = 6;
constexpr unsigned char kVersion4 = 0x40;

std::mutex s_mutex;
std::string s_aesCode;

std::string Vector() {
    return Settings::GetString("pcChannel.vector", DevelopmentKeys::kVector);
}

}  // namespace

std::string ChannelKey::Get() {
    const std::lock_guard lock(s_mutex);
    return s_aesCode;
}

void ChannelKey::Set(std::string key) {
    const std::lock_guard lock(s_mutex);
    s_aesCode = std::move(key);
}

std::string ChannelKey::Renew() {
    try {
        std::string random(kRandomBytes, '\0');
        // RAND_bytes can return -1, which would count as true without the comparison.
        Check(RAND_bytes(RoomOf(random), kRandomBytes) == 1, "make a random key");
        // Keeps the low half and sets the high one: 0xAB becomes 0x0B | 0x40 = 0x4B.
        random[kVersionByte] = static_cast<char>((random[kVersionByte] & 0x0F) | kVersion4);
        // The 8 bytes become 16 hex digits, and AESEncrypt takes a text of that length as an
        // AES-128 key.
        const std::string key = Text::ToHex(random);
        const std::string hostKey = Settings::GetString("pcChannel.hostPublicKey", DevelopmentKeys::kHostPublicKey);
        const std::string wrapped = RsaKey::FromPublicPem(hostKey).Encrypt(key);
        // Stored only once the wrapping has succeeded, so a host key that cannot be read does not
        // replace a working key.
        Set(key);
        return Base64::Encode(wrapped);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        throw;
    }
}

std::string ChannelKey::Encrypt(std::string_view body) {
    return AESEncrypt::EncryptRJ128Byte(Get(), Vector(), body);
}

std::string ChannelKey::Decrypt(std::string_view body) {
    return AESEncrypt::DecryptRJ128Byte(Get(), Vector(), body);
}

}  // namespace BraskClient::Net
