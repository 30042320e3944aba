#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text files of the persistent folder.
namespace BraskClient {

/// A crash leaves either the old text or the new.
void SaveContentToUserPath(std::string_view fileName, std::string_view content);
/// Nothing when the file is absent.
std::optional<std::string> GetUserPathFileContent(std::string_view fileName);
bool HasUserFile(std::string_view fileName);
/// False when there was none.
bool RemoveUserFile(std::string_view fileName);

/// Reads any file, and makes it when it is absent. A failure is logged, and gives the empty text.
std::string ReadFileInfo(const std::string& filePath);

}  // namespace BraskClient
