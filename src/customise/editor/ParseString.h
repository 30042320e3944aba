#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// The name rules that the face editor and the face model share: the prefixes of table names, and which side of the
/// face a bone or control point belongs to.
class ParseString {
    BRASK_CLASS(ParseString)

public:
    /// `s` without its first `n` characters, or `s` itself when it is shorter.
    static std::string RemovePre(const std::string& s, int n);
    /// `s` without its last `n` characters, or `s` itself when it is shorter.
    static std::string RemoveSub(const std::string& s, int n);
    /// The last character, or `s` itself when it has one or none.
    static std::string GetSuffix(const std::string& s);
    static bool IsRightSide(const std::string& name);
    static bool IsLeftSide(const std::string& name);
    static bool IsNotMid(const std::string& name);
};

}  // namespace CharacterCustomize
