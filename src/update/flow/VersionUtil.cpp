/*
 * Parses, compares and converts four-part versions, written with dots in text and with underscores
 * in folder names. Parse does the checking for both forms, and malformed text ends as zeros or an
 * empty string instead of an error.
 */
#include "update/flow/VersionUtil.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient::VersionUtil {
namespace {

using Components = std::array<uint32_t, 4>;

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kPatchSuffix = "-Update";
constexpr std::string_view kPackagePrefix = "NewPackage-";

// The last component takes all that remains, so "1.2.3.4.5" fails on "4.5", and "1.2.3" fails
// because no separator follows the 3.
std::optional<Components> Parse(std::string_view text, char separator) {
    Components components{};
    for (uint32_t& component : components) {
        const bool isLast = &component == &components.back();
        const size_t end = isLast ? text.size() : text.find(separator);
        const std::string_view digits = text.substr(0, end);
        if (end == text.npos || digits.empty() || digits.find_first_not_of(kDigits) != digits.npos) {
            return std::nullopt;
        }
        // The digits are already checked, so parsing can fail only by overflow: 4294967296 becomes
        // 4294967295.
        component = Text::TryParse<uint32_t>(digits).value_or(std::numeric_limits<uint32_t>::max());
        // After the last component end + 1 would lie past the text, which remove_prefix does not
        // allow.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return components;
}

bool IsEncoded(std::string_view text) {
    return Parse(text, '_').has_value();
}

struct Patch {
    std::string source;
    std::string target;
};

/// Empty versions for a name that is no patch folder's.
Patch ReadPatchName(std::string_view name) {
    if (!name.ends_with(kPatchSuffix)) {
        return {};
    }
    name.remove_suffix(kPatchSuffix.size());
    const auto versions = Text::Split(name, '-');
    const bool isPatch = versions.size() == 2 && std::ranges::all_of(versions, IsEncoded);
    return isPatch ? Patch{Decode(versions[0]), Decode(versions[1])} : Patch{};
}

}  // namespace

std::string Zero() {
    return "0.0.0.0";
}

std::array<uint32_t, 4> Decomp(std::string_view inVersion) {
    return Parse(inVersion, '.').value_or(Components{});
}

int Compare(std::string_view inVer0, std::string_view inVer1) {
    const auto order = Decomp(inVer0) <=> Decomp(inVer1);
    return (order > 0) - (order < 0);
}

bool IsValid(std::string_view inVersion) {
    for (size_t start = 0; start < inVersion.size(); ++start) {
        if (Parse(inVersion.substr(start), '.')) {
            return true;
        }
    }
    return false;
}

std::string Encode(std::string_view version) {
    return Text::Replace(version, ".", "_");
}

std::string Decode(std::string_view version) {
    return Text::Replace(version, "_", ".");
}

std::string DecodePackageVersion(std::string_view folderName) {
    if (!folderName.starts_with(kPackagePrefix)) {
        return ReadPatchName(folderName).target;
    }
    folderName.remove_prefix(kPackagePrefix.size());
    return IsEncoded(folderName) ? Decode(folderName) : std::string();
}

// Empty for a "NewPackage-" folder, which has no source version.
std::string DecodePatchSrcVersion(std::string_view folderName) {
    return ReadPatchName(folderName).source;
}

}  // namespace BraskClient::VersionUtil
