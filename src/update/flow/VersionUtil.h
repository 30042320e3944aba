#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Versions of four decimal components, such as "1.0.12.3". Any other text counts as "0.0.0.0".
namespace BraskClient::VersionUtil {

std::string Zero();
/// A component that exceeds 32 bits counts as the largest.
std::array<uint32_t, 4> Decomp(std::string_view inVersion);
/// 1 when the first is newer, -1 when it is older, else 0.
int Compare(std::string_view inVer0, std::string_view inVer1);
/// Whether the text ends with a version.
bool IsValid(std::string_view inVersion);

/// In folder names, underscores stand for the dots.
std::string Encode(std::string_view version);
std::string Decode(std::string_view version);
/// The version that "1_0_0_0-1_0_0_1-Update" or "NewPackage-1_0_0_1" leads to; empty for any other name.
std::string DecodePackageVersion(std::string_view folderName);
/// The version that a patch folder starts from.
std::string DecodePatchSrcVersion(std::string_view folderName);

}  // namespace BraskClient::VersionUtil
