#include "customise/editor/ParseString.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// A side letter also counts a little before the end, as in "Morphs_Ear_L_01".
constexpr size_t kShortestMarked = 7;
constexpr size_t kMarkFirst = 6;
constexpr size_t kMarkLast = 2;

bool IsSide(const std::string& name, char side) {
    if (!name.empty() && name.back() == side) {
        return true;
    }
    if (name.size() < kShortestMarked) {
        return false;
    }
    for (size_t back = kMarkFirst; back >= kMarkLast; --back) {
        if (name[name.size() - back] == side) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ParseString::RemovePre(const std::string& s, int n) {
    if (n < 0 || s.size() < static_cast<size_t>(n)) {
        return s;
    }
    return s.substr(static_cast<size_t>(n));
}

std::string ParseString::RemoveSub(const std::string& s, int n) {
    if (n < 0 || s.size() < static_cast<size_t>(n)) {
        return s;
    }
    return s.substr(0, s.size() - static_cast<size_t>(n));
}

std::string ParseString::GetSuffix(const std::string& s) {
    if (s.size() <= 1) {
        return s;
    }
    return s.substr(s.size() - 1);
}

bool ParseString::IsRightSide(const std::string& name) {
    return IsSide(name, 'R');
}

bool ParseString::IsLeftSide(const std::string& name) {
    return IsSide(name, 'L');
}

bool ParseString::IsNotMid(const std::string& name) {
    return IsLeftSide(name) || IsRightSide(name);
}

void ParseString::Describe(ClassBuilder<ParseString>& type) {
    type.Method("RemovePre", &ParseString::RemovePre, Scripted)
        .Method("RemoveSub", &ParseString::RemoveSub, Scripted)
        .Method("GetSuffix", &ParseString::GetSuffix, Scripted)
        .Method("IsRightSide", &ParseString::IsRightSide, Scripted)
        .Method("IsLeftSide", &ParseString::IsLeftSide, Scripted)
        .Method("IsNotMid", &ParseString::IsNotMid, Scripted);
}

}  // namespace CharacterCustomize
