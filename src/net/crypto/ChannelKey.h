#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BraskClient::Net {

/// The key of this run's PC SDK channel, and the encryption of bodies with it. Any thread may use it.
/// It reads the settings "pcChannel.vector" and "pcChannel.hostPublicKey" (PEM).
class ChannelKey {
public:
    /// Empty until a key is made or set. Scripts know it as `PCSDKNetworkManager.m_aesCode`.
    static std::string Get();
    static void Set(std::string key);
    /// Makes a new key, and returns it as the host takes it: encrypted with the host's public key, in Base64.
    /// A failure is logged, and leaves the old key.
    static std::string Renew();

    /// Whether the client encrypts the bodies of this opcode.
    static bool Covers(uint32_t opcode) { return opcode >= 2 && opcode <= 99; }
    /// Both throw without a key.
    static std::string Encrypt(std::string_view body);
    static std::string Decrypt(std::string_view body);
};

}  // namespace BraskClient::Net
