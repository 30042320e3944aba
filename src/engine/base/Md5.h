#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// An MD5 digest, of bytes given at once or piece by piece.
class Md5 {
public:
    /// 32 lower-case hexadecimal digits.
    static std::string Hex(std::string_view bytes);
    static std::string HexOfFile(std::string_view path);
    /// The first four and the last four of the 32 digits.
    static std::string Shorten(const std::string& hex) { return hex.substr(0, 4) + hex.substr(28); }
    /// The 16 bytes.
    static std::string Digest(std::string_view bytes);

    Md5();
    ~Md5();

    void Add(std::string_view bytes);
    /// Returns the 16 bytes, and starts afresh.
    std::string Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
