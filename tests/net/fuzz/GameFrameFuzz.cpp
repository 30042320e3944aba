/*
 * Feeds the fuzzer's bytes to the game server's frame parser, cut in two ways.
 */
#include "net/wire/NetworkPacketParser.h"
#include "tests/net/fuzz/FrameFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::FuzzFrames<BraskClient::Net::NetworkPacketParser>(data, size);
    return 0;
}
