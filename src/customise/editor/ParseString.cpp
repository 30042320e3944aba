/*
 * Cuts names and tells their side of the face by position alone. Strings are first turned into
 * UTF-16 units, so counts are in units rather than bytes, and a cut result is turned back. The
 * side checks share one helper, and no state is kept between calls.
 */
#include "customise/editor/ParseString.h"

#include "engine/base/Text.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// A side letter also counts a little before the end, as in "Morphs_Ear_L_01".
constexpr size_t kShortestMarked = 7;
constexpr size_t kMarkFirst = 6;
constexpr size_t kMarkLast = 2;

// Names are counted in UTF-16 units, as scripts and tables count them.
bool IsSide(const std::string& name, char16_t side) {
    const std::u16string units = Text::ToUtf16(name);
    if (!units.empty() && units.back() == side) {
        return true;
    }
    if (units.size() < kShortestMarked) {
        return false;
    }
    // Looks from the sixth unit before the end to the second. "Morphs_Ear_L_01" has 15 units with
    // the L at index 11, so it is met at back = 4. The length check above keeps the index at 1 or
    // more.
    for (size_t back = kMarkFirst; back >= kMarkLast; --back) {
        if (units[units.size() - back] == side) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ParseString::RemovePre(const std::string& s, int n) {
    const std::u16string units = Text::ToUtf16(s);
    // substr throws when it starts past the end, so a larger count is caught here. A count equal
    // to the length passes and gives an empty string.
    if (n < 0 || units.size() < static_cast<size_t>(n)) {
        return s;
    }
    return Text::FromUtf16(std::u16string_view(units).substr(static_cast<size_t>(n)));
}

std::string ParseString::RemoveSub(const std::string& s, int n) {
    const std::u16string units = Text::ToUtf16(s);
    // Without this check the unsigned subtraction below would wrap for a count larger than the
    // length.
    if (n < 0 || units.size() < static_cast<size_t>(n)) {
        return s;
    }
    return Text::FromUtf16(std::u16string_view(units).substr(0, units.size() - static_cast<size_t>(n)));
}

std::string ParseString::GetSuffix(const std::string& s) {
    const std::u16string units = Text::ToUtf16(s);
    if (units.size() <= 1) {
        return s;
    }
    return Text::FromUtf16(std::u16string_view(units).substr(units.size() - 1));
}

bool ParseString::IsRightSide(const std::string& name) {
    return IsSide(name, u'R');
}

bool ParseString::IsLeftSide(const std::string& name) {
    return IsSide(name, u'L');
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
