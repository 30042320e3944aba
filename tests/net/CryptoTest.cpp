/*
 * Pins down the formats and failures of the AES and RSA helpers and of the channel key built on
 * them. Sizes are checked exactly, since padding, block size and Base64 line breaks all show in
 * them. RSA keys are read from settings, which the tests replace to reach the failing paths.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/base/Base64.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "net/crypto/AESEncrypt.h"
#include "net/crypto/ChannelKey.h"
#include "net/crypto/RSAHelper.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"

namespace {

using namespace AESEncrypt;
using namespace RSAHelper;
using namespace engine;

constexpr std::string_view kKey = "0123456789abcdef";
constexpr std::string_view kVector = "fedcba9876543210";

TEST(AESEncrypt, PadsWithZerosAndOnlyTheBytesVariantCutsThem) {
    const test::FreshScene fresh;
    // Zero padding fills up the last block only: 16 bytes stay 16 without an extra block, 17
    // become 32, and nothing stays nothing.
    for (const auto [plain, encrypted] : {std::pair<size_t, size_t>{0, 0}, {1, 16}, {16, 16}, {17, 32}}) {
        EXPECT_EQ(EncryptRJ128Byte(kKey, kVector, std::string(plain, 'x')).size(), encrypted);
    }
    const std::string encrypted = EncryptRJ128(kKey, kVector, "abc");
    // Only the first 16 bytes of the vector count, so the longer text equals kVector.
    EXPECT_EQ(DecryptRJ128Byte(kKey, "fedcba9876543210 and more", encrypted), "abc");
    // This variant takes Base64 and keeps the padding: 3 bytes of text and 13 zeros.
    EXPECT_EQ(DecryptRJ128(kKey, kVector, Base64::Encode(encrypted)), "abc" + std::string(13, '\0'));

    EXPECT_THROW(EncryptRJ128Byte("short", kVector, "abc"), Error);
    EXPECT_THROW(EncryptRJ128Byte(kKey, "short", "abc"), Error);
    // Three bytes are not a whole cipher block.
    EXPECT_THROW(DecryptRJ128Byte(kKey, kVector, "abc"), Error);
}

TEST(RSAHelper, EncryptsOneBlockIntoLinesAndDecryptsToAscii) {
    const test::FreshScene fresh;
    // No private key has been set yet.
    EXPECT_THROW(RSADecrypt(RSAEncrypt2("abc")), Error);
    Settings::Set("rsa.privateKeyB", Files::Read(test::SourcePath("tests/net/keys/b.xml")));

    // A 128-byte block loses 11 bytes to PKCS#1 padding, which leaves 117.
    const std::string longest(117, 'x');
    const std::string lines = RSAEncrypt2(longest);
    // 128 bytes make 172 Base64 characters, broken after each 76 into 76 + 76 + 20 by two line
    // breaks of two characters.
    EXPECT_EQ(lines.size(), 172u + 2 * 2);
    EXPECT_EQ(lines.substr(76, 2), "\r\n");
    EXPECT_EQ(RSADecrypt(lines), longest);
    // The accented letter is two bytes in UTF-8, and each turns into a question mark.
    EXPECT_EQ(RSADecrypt(RSAEncrypt2("café")), "caf??");

    EXPECT_THROW(RSAEncrypt2(longest + "x"), Error);
    EXPECT_THROW(RSADecrypt(RSAEncrypt("for key A")), Error);
    Settings::Set("rsa.publicKeyA", "<RSAKeyValue/>");
    EXPECT_THROW(RSAEncrypt("abc"), Error);
}

TEST(ChannelKey, IsTheFirstHalfOfAFreshRandomGuid) {
    const test::FreshScene fresh;
    std::set<std::string> keys;
    for (int renewal = 0; renewal < 8; ++renewal) {
        const std::string wrapped = BraskClient::Net::ChannelKey::Renew();
        // 256 encrypted bytes make 344 Base64 characters, here on a single line.
        EXPECT_EQ(wrapped.size(), 344u);
        EXPECT_EQ(wrapped.find_first_of("\r\n"), std::string::npos);
        keys.insert(BraskClient::Net::ChannelKey::Get());
    }
    EXPECT_EQ(keys.size(), 8u);
    // The thirteenth digit of a random GUID is its version, 4, and falls within the first 16
    // digits.
    EXPECT_THAT(keys, testing::Each(testing::MatchesRegex("[0-9a-f]{12}4[0-9a-f]{3}")));
}

TEST(ChannelKey, AKeyThatCannotBeWrappedIsLoggedAndNotTaken) {
    const test::FreshScene fresh;
    const test::GameLog log;
    BraskClient::Net::ChannelKey::Set("0123456789abcdef");
    Settings::Set("pcChannel.hostPublicKey", "-----BEGIN RSA PUBLIC KEY-----\nbroken\n-----END RSA PUBLIC KEY-----\n");
    // The wrapping fails before the new key is stored, so the earlier key stays in use.
    EXPECT_THROW(BraskClient::Net::ChannelKey::Renew(), Error);
    EXPECT_TRUE(log.Contains("Cannot read the text as an RSA public key in PEM"));
    EXPECT_EQ(BraskClient::Net::ChannelKey::Get(), "0123456789abcdef");
}

}  // namespace
