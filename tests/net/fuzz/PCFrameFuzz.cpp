/*
 * Fuzzes the PC SDK's frame parser in the same way, after setting a fixed channel key for each
 * input.
 */
#include "net/crypto/ChannelKey.h"
#include "net/wire/PCSDKNetworkPacketParser.h"
#include "tests/net/fuzz/FrameFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BraskClient::Net::ChannelKey::Set("0123456789abcdef");
    test::FuzzFrames<BraskClient::Net::PCSDKNetworkPacketParser>(data, size);
    return 0;
}
