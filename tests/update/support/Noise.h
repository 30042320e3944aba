#pragma once

#include <random>
#include <string>

namespace test {

/// Bytes that never repeat, so that a misplaced range shows, and that do not compress.
inline std::string Noise(size_t size, unsigned seed = 1) {
    std::minstd_rand random(seed);
    std::string bytes(size, 0);
    for (char& byte : bytes) {
        byte = static_cast<char>(random() >> 8);
    }
    return bytes;
}

}  // namespace test
