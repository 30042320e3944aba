#pragma once

#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// Conversion between UTF-8 and code page 936, the Simplified Chinese page (GB2312 and its GBK extension) that old
/// tools and tables use. Any thread may call it.
class CodePage936 {
    BRASK_CLASS(CodePage936)

public:
    /// The page's bytes for the text. A character that the page lacks, or a byte that is no UTF-8, becomes "?".
    static std::string FromUtf8(std::string_view text);
    /// The text that the page's bytes spell. A byte sequence that the page does not know becomes U+FFFD.
    static std::string ToUtf8(std::string_view bytes);
};

}  // namespace engine
