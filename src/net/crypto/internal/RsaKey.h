#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

#include "net/crypto/internal/CryptoLibrary.h"

namespace BraskClient::Net::crypto {

/// An RSA key, for single blocks with PKCS#1 v1.5 padding. Failures throw.
class RsaKey {
public:
    static RsaKey FromPublicPem(std::string_view pem);
    /// An `RSAKeyValue` element, with or without the private numbers.
    static RsaKey FromXml(std::string_view xml);

    std::string Encrypt(std::string_view plain) const;
    std::string Decrypt(std::string_view block) const;

private:
    explicit RsaKey(EVP_PKEY* key) : m_key(key) {}

    Owned<EVP_PKEY, EVP_PKEY_free> m_key;
};

}  // namespace BraskClient::Net::crypto
