/*
 * Reads and writes small text files, by bare name in the user data folder or, in ReadFileInfo, by
 * full path. Only ReadFileInfo catches an Error; from the others it reaches the caller.
 */
#include "update/flow/UserFiles.h"

#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

using namespace engine;

namespace BraskClient {

void SaveContentToUserPath(std::string_view fileName, std::string_view content) {
    Files::Replace(Define::InUserData(fileName), content);
}

std::optional<std::string> GetUserPathFileContent(std::string_view fileName) {
    return HasUserFile(fileName) ? std::optional(Files::ReadText(Define::InUserData(fileName))) : std::nullopt;
}

bool HasUserFile(std::string_view fileName) {
    return Files::IsFile(Define::InUserData(fileName));
}

bool RemoveUserFile(std::string_view fileName) {
    return Files::Remove(Define::InUserData(fileName));
}

std::string ReadFileInfo(const std::string& filePath) {
    try {
        // Appending nothing makes an absent file and leaves the content of an existing one alone,
        // so the read finds a file.
        Files::Append(filePath, "");
        return Files::ReadText(filePath);
    } catch (const Error& error) {
        Log::Error(Concat("ReadFileInfo error:", error.what()));
        return {};
    }
}

}  // namespace BraskClient
