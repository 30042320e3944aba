#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What the update and the scripts' utility library both ask of the device's storage. Failures throw.
namespace BraskClient::Storage {

/// Decides which build of the scripts the process takes.
constexpr bool Is64Bit() {
    return sizeof(void*) == 8;
}

int64_t GetAvailableSpace();
/// Whether strictly more than that is free.
bool IsEnoughSpace(int64_t bytes);

/// On Android `fromFile` names a packaged asset, which the activity copies; elsewhere it is a path.
void CopyAssetsFile(const std::string& fromFile, const std::string& toFile, int lengthEachTime);
/// Empties a folder, which itself stays.
void DeleteDir(std::string_view folder);

/// The eight digits by which lists and stores know a file's content. Any thread may ask.
std::string GetMD5HashFromFileShort(std::string_view path);

/// Writes every entry of the archive into the folder, over what is there, naming each in the log. Skips entries that
/// would leave the folder.
void UnZip(std::string_view archive, std::string_view folder);

}  // namespace BraskClient::Storage
