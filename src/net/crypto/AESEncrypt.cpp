/*
 * Encrypts and decrypts byte strings with AES in CBC mode through OpenSSL. The encrypting and
 * decrypting functions all end in Transform, which picks the cipher by the key's length, checks
 * the sizes and overwrites the buffer it was handed. Padding is left to its callers: encryption
 * fills up with zeros beforehand, and decryption cuts at a zero or leaves them. No state outlives
 * a call.
 */
#include "net/crypto/AESEncrypt.h"

#include <openssl/evp.h>

#include "engine/base/Base64.h"
#include "engine/base/Text.h"
#include "net/crypto/internal/CryptoLibrary.h"

namespace AESEncrypt {

using namespace BraskClient::Net::crypto;
using namespace engine;

namespace {

constexpr size_t kBlockSize = 16;

enum class Direction { Decrypt = 0, Encrypt = 1 };

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw Error("An AES key has 16, 24 or 32 bytes, not {}.", key.size());
    }
}

std::string Transform(Direction direction, std::string_view key, std::string_view vector, std::string blocks) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (vector.size() < kBlockSize) {
        throw Error("An AES vector needs {} bytes, not {}.", kBlockSize, vector.size());
    }
    if (blocks.size() % kBlockSize != 0) {
        throw Error("{} bytes are no whole number of AES blocks.", blocks.size());
    }
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    int written = 0;
    // Padding is turned off after the init, which resets the context. With whole blocks and no
    // padding nothing stays buffered, so no final call is needed, and the output has the input's
    // length and can replace it in place.
    Check(
        context && EVP_CipherInit(context.get(), cipher, BytesOf(key), BytesOf(vector), static_cast<int>(direction)) &&
            EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
            EVP_CipherUpdate(context.get(), RoomOf(blocks), &written, BytesOf(blocks), static_cast<int>(blocks.size())),
        "run the AES cipher");
    return blocks;
}

}  // namespace

std::string EncryptRJ128Byte(std::string_view key, std::string_view vector, std::string_view plain) {
    std::string padded(plain);
    // Rounds up to whole blocks: 20 bytes give (20 + 15) / 16 * 16 = 32, while 16 stay 16 and 0
    // stay 0.
    padded.resize((plain.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
    return Transform(Direction::Encrypt, key, vector, std::move(padded));
}

std::string DecryptRJ128Byte(std::string_view key, std::string_view vector, std::string_view encrypted) {
    // The view from RemoveDirtyData points into a temporary, so it is copied before that is
    // destroyed.
    return std::string(RemoveDirtyData(Transform(Direction::Decrypt, key, vector, std::string(encrypted))));
}

std::string DecryptRJ128ByteFromBase64(std::string_view key, std::string_view vector, std::string_view base64) {
    return Transform(Direction::Decrypt, key, vector, Base64::Decode(base64));
}

std::string DecryptRJ128(std::string_view key, std::string_view vector, std::string_view base64) {
    return Text::Sanitize(DecryptRJ128ByteFromBase64(key, vector, base64));
}

}  // namespace AESEncrypt
