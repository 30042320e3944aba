#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace BraskClient {

/// The numbers from 0 to `size` - 1, in an order drawn from the system's cryptographic source. Each place in turn is
/// swapped with one drawn for it, so that not every order is equally likely, which matters little for the short lists
/// of servers that it orders.
std::vector<int> ShufflePro(int size);
/// The same with the bytes from `nonZeroByte`, which never gives 0.
std::vector<int> ShufflePro(int size, const std::function<uint8_t()>& nonZeroByte);

}  // namespace BraskClient
