#pragma once

#include <string>
#include <string_view>

/// AES in CBC mode with zero padding. The key is a text of 16, 24 or 32 bytes, and of the vector the first 16 count.
/// Bad input throws, with a message that never shows the key. Any thread may use it.
namespace AESEncrypt {

std::string EncryptRJ128Byte(std::string_view key, std::string_view vector, std::string_view plain);

inline std::string EncryptRJ128(std::string_view key, std::string_view vector, std::string_view text) {
    return EncryptRJ128Byte(key, vector, text);
}

/// Cut at the first zero byte, so a message cannot hold one.
std::string DecryptRJ128Byte(std::string_view key, std::string_view vector, std::string_view encrypted);
/// These two take Base64, and keep the padding. The second gives valid UTF-8.
std::string DecryptRJ128ByteFromBase64(std::string_view key, std::string_view vector, std::string_view base64);
std::string DecryptRJ128(std::string_view key, std::string_view vector, std::string_view base64);

/// The bytes before the first zero.
inline std::string_view RemoveDirtyData(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

}  // namespace AESEncrypt
