/*
 * Shuffles the numbers below a size by swapping each place with a drawn one; one overload supplies
 * random bytes, the other does the work.
 */
#include "core/ShufflePro.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <utility>

namespace BraskClient {

std::vector<int> ShufflePro(int size) {
    std::random_device source("/dev/urandom");
    return ShufflePro(size, [&source] {
        for (;;) {
            if (const auto byte = static_cast<uint8_t>(source())) {
                return byte;
            }
        }
    });
}

std::vector<int> ShufflePro(int size, const std::function<uint8_t()>& nonZeroByte) {
    // A negative size gives an empty list, and the loop below does not run.
    std::vector<int> numbers(static_cast<size_t>(std::max(size, 0)));
    std::iota(numbers.begin(), numbers.end(), 0);
    for (int place = 0; place < size; ++place) {
        uint32_t word = 0;
        for (int byte = 0; byte < 4; ++byte) {
            word = word << 8 | nonZeroByte();
        }
        // Read as a signed number, whose remainder keeps its sign.
        const int other = std::abs(static_cast<int32_t>(word) % size);
        // With size 5, four bytes of FF read as -1, which gives place 1.
        std::swap(numbers[place], numbers[other]);
    }
    return numbers;
}

}  // namespace BraskClient
