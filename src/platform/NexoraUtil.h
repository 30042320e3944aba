#pragma once

#include <string>
#include <string_view>

#include "engine/base/Md5.h"
#include "engine/object/ClassBuilder.h"

namespace NexoraUtil {

/// The MD5 digest for scripts: at once, or as an object that is fed piece by piece.
class MD5 {
    BRASK_CLASS(MD5)

public:
    /// 32 lower-case hexadecimal digits.
    static std::string GetMd5String(std::string_view text);

    /// Forgets what was fed.
    void Initialize();
    void TransformBlock(std::string_view bytes);
    /// Feeds the last bytes; `Hash` then holds the digest's 16 bytes.
    void TransformFinalBlock(std::string_view bytes);
    std::string ComputeHash(std::string_view bytes);

    std::string Hash;

private:
    engine::Md5 m_digest;
};

class StringUtil {
    BRASK_CLASS(StringUtil)

public:
    static std::string ToBase64String(std::string_view text);
    /// Empty when the text is no Base64.
    static std::string Base64ToCommonString(std::string_view text);
};

class IPManager {
    BRASK_CLASS(IPManager)

public:
    /// The last IPv4 address of this machine; empty without one.
    static std::string GetIP();
};

}  // namespace NexoraUtil
