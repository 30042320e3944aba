#pragma once

#include <vector>

namespace BraskClient {

/// The numbers from 0 to `size` - 1, in an order drawn from the system's cryptographic source.
std::vector<int> ShufflePro(int size);

}  // namespace BraskClient
