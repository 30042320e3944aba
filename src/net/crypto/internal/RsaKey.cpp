/*
 * Turns PEM or XML key texts into OpenSSL keys and runs single RSA blocks with them. Both
 * factories end in an EVP_PKEY that the RsaKey owns and frees. Encrypt and Decrypt share
 * TransformBlock, which makes a fresh context for each call, so the key is the only thing kept
 * between calls.
 */
#include "net/crypto/internal/RsaKey.h"

#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <pugixml.hpp>
#include <vector>

#include "engine/base/Base64.h"

namespace BraskClient::Net::crypto {
namespace {

using Context = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using Parameters = Owned<OSSL_PARAM, OSSL_PARAM_free>;

// The least that PKCS#1 v1.5 adds to an encrypted block: two leading bytes, eight random ones and
// a zero. A 256-byte block thus holds at most 245 bytes of text.
constexpr size_t kPaddingSize = 11;

// Pairs the element names of an RSAKeyValue with OpenSSL's parameter names.
constexpr struct {
    const char* element;
    const char* parameter;
} kNumbers[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    {"D", OSSL_PKEY_PARAM_RSA_D},
};

// Decodes the elements as big-endian numbers and gathers them into a parameter array that the
// caller owns.
Parameters ReadNumbers(const pugi::xml_node& keyValue) {
    const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    // The builder only points at them.
    std::vector<Owned<BIGNUM, BN_clear_free>> numbers;
    for (const auto& [element, parameter] : kNumbers) {
        const std::string bytes = engine::Base64::Decode(keyValue.child_value(element));
        // An absent element reads as empty text and is skipped, which is how a public key gets by
        // with two numbers.
        if (!bytes.empty()) {
            numbers.emplace_back(BN_bin2bn(BytesOf(bytes), static_cast<int>(bytes.size()), nullptr));
            OSSL_PARAM_BLD_push_BN(builder.get(), parameter, numbers.back().get());
        }
    }
    // This copies the numbers into the result, so they must live until here and may be freed on
    // return.
    return Parameters(OSSL_PARAM_BLD_to_param(builder.get()));
}

// The template arguments pick the operation, and must be the init and the run function of the same
// one.
template <auto begin, auto run>
std::string TransformBlock(EVP_PKEY* key, std::string_view input, std::string_view action) {
    const Context context(EVP_PKEY_CTX_new(key, nullptr));
    std::string output(EVP_PKEY_get_size(key), '\0');
    size_t size = output.size();
    // The padding can only be set once the init has chosen the operation. These functions can
    // return negative values on failure, hence the comparisons with 0.
    Check(context && begin(context.get()) > 0 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
              run(context.get(), RoomOf(output), &size, BytesOf(input), input.size()) > 0,
          action);
    // The call has changed size from the room offered to the bytes written, which after decryption
    // is less than a block.
    output.resize(size);
    return output;
}

}  // namespace

RsaKey RsaKey::FromPublicPem(std::string_view pem) {
    EVP_PKEY* key = nullptr;
    const Owned<OSSL_DECODER_CTX, OSSL_DECODER_CTX_free> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
    // The decoder advances the pointer and lowers the size as it reads, so it gets variables of
    // its own.
    const unsigned char* bytes = BytesOf(pem);
    size_t size = pem.size();
    Check(decoder && OSSL_DECODER_from_data(decoder.get(), &bytes, &size), "read the text as an RSA public key in PEM");
    return RsaKey(key);
}

RsaKey RsaKey::FromXml(std::string_view xml) {
    pugi::xml_document document;
    const bool isXml = document.load_buffer(xml.data(), xml.size());
    const Parameters numbers = ReadNumbers(document.child("RSAKeyValue"));
    const Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    // A failed parse is only noticed here, as reading from a missing node gives empty texts.
    // EVP_PKEY_KEYPAIR lets the private numbers in, which Decrypt needs.
    Check(isXml && numbers && context && EVP_PKEY_fromdata_init(context.get()) > 0 &&
              EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_KEYPAIR, numbers.get()) > 0,
          "read the text as an RSAKeyValue");
    return RsaKey(key);
}

std::string RsaKey::Encrypt(std::string_view plain) const {
    const auto blockSize = static_cast<size_t>(EVP_PKEY_get_size(m_key.get()));
    // Tested ahead of the library call so that the message can give both sizes.
    if (plain.size() + kPaddingSize > blockSize) {
        throw engine::Error("{} bytes and their padding do not fit an RSA block of {}.", plain.size(), blockSize);
    }
    return TransformBlock<EVP_PKEY_encrypt_init, EVP_PKEY_encrypt>(m_key.get(), plain, "encrypt with this RSA key");
}

std::string RsaKey::Decrypt(std::string_view block) const {
    return TransformBlock<EVP_PKEY_decrypt_init, EVP_PKEY_decrypt>(m_key.get(), block, "decrypt with this RSA key");
}

}  // namespace BraskClient::Net::crypto
