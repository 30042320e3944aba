#pragma once

#include <string>
#include <string_view>

/// Encrypts short texts, one RSA block each, into Base64 in lines of 76 characters. Failures throw.
/// The keys are `RSAKeyValue` texts in the settings. Any thread may use it.
namespace RSAHelper {

/// With "rsa.publicKeyA".
std::string RSAEncrypt(std::string_view text);
/// With "rsa.publicKeyB".
std::string RSAEncrypt2(std::string_view text);
/// With "rsa.privateKeyB", which has no default. Bytes beyond ASCII become "?".
std::string RSADecrypt(std::string_view base64);

}  // namespace RSAHelper
