#include "core/ShufflePro.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace BraskClient {

std::vector<int> ShufflePro(int size) {
    std::vector<int> numbers(static_cast<size_t>(std::max(size, 0)));
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), std::random_device("/dev/urandom"));
    return numbers;
}

}  // namespace BraskClient
