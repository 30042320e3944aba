/*
 * Supplies the fallback texts that ChannelKey and RSAHelper pass to Settings::GetString. Each has
 * to suit the reader behind it: the host key is PEM for RsaKey::FromPublicPem, and the A and B
 * keys are XML for RsaKey::FromXml.
 */
#pragma once

#include <string_view>

/// The defaults of the key settings. The private halves that the tests need lie in tests/net/keys, so these protect
/// nothing: a release sets its own.
namespace BraskClient::Net::crypto::DevelopmentKeys {

// Has 16 characters, the least that AESEncrypt accepts. Both ends need the same vector: under CBC
// a different one garbles the first 16 bytes of a decrypted body.
constexpr std::string_view kVector = "Lm4Rt8Wq2Zx6Nb9K";

constexpr std::string_view kHostPublicKey = R"(-----BEGIN RSA PUBLIC KEY-----
MIIBCgKCAQEAvCBTQLrQITqdoOt1TZKVblctfxPKuW93y01gATMSRGKLZtFUWdlg
/X0SLcyKlJK7Fs3meFWDj/LB1uXk3UlG5+68xNeDIoLDXqgt+PaAKUNvYKjiVyQ9
W2yrKPPpWN8us9nohBj540JS3yecFYjSWmLpvvRkSBYrf6CoETgnEL0neS9MZf8w
Q/fJY+McR89iGhXOZ7LFKEbTHISJCKqwZTTN5OxwTNXn1I3Tc40K/8F+c+NPs/YV
eC/l13cKZhGtuZSKoRF37KyU6rn9NeXIVwzY1zRQNsM/ygHrbnT7nlbzFfSydtxY
PkdBw0jEv71pN+wVA8sKo5+tfL/m55FRiQIDAQAB
-----END RSA PUBLIC KEY-----
)";

// Holds Modulus and Exponent alone, which is enough to encrypt but not to decrypt.
constexpr std::string_view kPublicKeyA =
    "<RSAKeyValue><Modulus>ogb/ZIsUAdbOcbatOJdaPgdGd+NXI3LTtcx3herIgARGrD0sOE5ImY9BokceW62DeMkGbZfWl6q2r0itz2ICtld8"
    "FcHS/23tnie0P04SQj9+APON2AkGRhp0qP94QRCDL/1WhQUV6/T+EgbzASEzJUJtMptgTWOCozRk1sa4xFipODQfp86cj4RY51Xcrie094V0AI"
    "Kvd7cfydtd++5oiqKSUT+5hkuT3cuNErfkSTXo7ZmI0rvIY3TbYFGV0x6/TcTiBtbgfmrtLdY6YC1Ov50XUw2sEejUjUgWORKNMY0eVR+JTL9z"
    "n8YlYf3YW41fFtVxTvIj8XX5DbcZf/b7Kw==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";

// RSADecrypt can read a text from RSAEncrypt2 only if "rsa.privateKeyB" is the other half of this
// key, so the two are changed together.
constexpr std::string_view kPublicKeyB =
    "<RSAKeyValue><Modulus>qk2y9cjLZrRNDu8Ms+uRwkoOB+I110LdFlnqYMDCsSgxR6dVnesVkAnhlvc77HukgO5T8XAYUYxsEuNunr3oh+nO"
    "ZiCrsYHeeAdj9bvUlhLvzqI7uU1Wki2Qxe5Ib3AOKrksuj0MJVnAt2sXTuaCVU9+UO8PZ1wa4UNKjQYlepk=</Modulus><Exponent>AQAB</"
    "Exponent></RSAKeyValue>";

}  // namespace BraskClient::Net::crypto::DevelopmentKeys
