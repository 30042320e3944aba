#pragma once

#include <openssl/err.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Error.h"

namespace BraskClient::Net::crypto {

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

/// Owns an object of the library.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

inline const unsigned char* BytesOf(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* RoomOf(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// Leaves no error queued on this thread, where the HTTP client would find it.
inline void Check(bool succeeded, std::string_view action) {
    if (!succeeded) {
        ERR_clear_error();
        throw engine::Error("Cannot {}.", action);
    }
}

}  // namespace BraskClient::Net::crypto
