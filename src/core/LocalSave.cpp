/*
 * Keeps small values in the engine's preferences and small files on disk, and offers both to
 * scripts. Typed getters and setters pass straight to the preferences, with booleans stored as
 * integers. SaveFilePersist and GetFileByBytesPersist turn a name into a path in the user data and
 * hand it to the full-path methods. Exceptions from reading and writing end in Attempt, so callers
 * test the result instead of catching.
 */
#include "core/LocalSave.h"

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/Preferences.h"

using namespace engine;
using BraskClient::Define;

namespace BraskEngine {
namespace {

constexpr std::string_view kSaveFailure = "saveFile fail";
constexpr std::string_view kReadFailure = "GetFile fail";

/// A failure is logged, and gives the result's zero.
template <class Function>
auto Attempt(std::string_view failure, Function function) -> decltype(function()) {
    // Both ways out share the function's own result type, so the empty braces below mean false, no
    // value or the empty text, depending on the caller.
    try {
        return function();
    } catch (const std::exception& error) {
        Log::Error(Concat(failure, error.what()));
        return {};
    }
}

}  // namespace

bool LocalSave::HasKey(std::string_view key) {
    return Preferences::HasKey(key);
}

void LocalSave::DeleteKey(std::string_view key) {
    Preferences::DeleteKey(key);
}

void LocalSave::Clear() {
    Preferences::DeleteAll();
}

// No setter here calls this, so a caller that wants its changes written at a certain moment must
// ask for it.
void LocalSave::Save() {
    Preferences::Save();
}

std::string LocalSave::GetString(std::string_view key) {
    return Preferences::GetString(key);
}

int LocalSave::GetInt(std::string_view key) {
    return Preferences::GetInt(key, -1);
}

float LocalSave::GetFloat(std::string_view key) {
    return Preferences::GetFloat(key, -1);
}

bool LocalSave::GetBool(std::string_view key) {
    // Only a stored 1 is true. A missing key reads as -1 and so gives false, as does any other
    // number.
    return GetInt(key) == 1;
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

void LocalSave::SetInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
}

void LocalSave::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void LocalSave::SetSoundOpen(int value) {
    // Stored as given, without a range check. Until the first call, GetInt on this key gives -1,
    // which tells "never set" from 0.
    SetInt("SOUND_OPEN", value);
}

bool LocalSave::MakeSureDir(std::string_view filePath) {
    try {
        // Makes the folder that holds the file, not the path itself: for "/d/a/b.txt" that is
        // "/d/a".
        Files::MakeFolders(Files::FolderOf(Files::FullPath(filePath)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalSave::SaveFile(std::string_view filePath, std::string_view bytes) {
    // The folder must exist before the write. If it cannot be made, the write is not tried and the
    // result is false.
    return MakeSureDir(filePath) && Attempt(kSaveFailure, [&] {
               Files::Replace(filePath, bytes);
               return true;
           });
}

std::optional<std::string> LocalSave::GetFileByBytes(std::string_view filePath) {
    // A missing file is an ordinary answer and is not logged; only a failing read of an existing
    // file is.
    if (!Files::IsFile(filePath)) {
        return std::nullopt;
    }
    return Attempt(kReadFailure, [&] { return std::optional(Files::Read(filePath)); });
}

std::string LocalSave::GetLocalPath() {
    return Define::UserDataPath() + "/";
}

bool LocalSave::ExistFile(std::string_view fileName) {
    // The name is judged without its leading slashes, so "/a.txt" passes as "a.txt" does. The
    // check comes first, so the disk is not asked about a name that fails it.
    return Files::IsSafeName(Text::TrimStart(fileName, "/")) && Files::IsFile(Define::InUserData(fileName));
}

bool LocalSave::SaveFilePersist(std::string_view fileName, std::string_view bytes) {
    // SaveFile catches its own write errors; this outer Attempt also covers an exception from
    // building the path, which happens before SaveFile runs.
    return Attempt(kSaveFailure, [&] { return SaveFile(Define::InUserData(fileName), bytes); });
}

std::optional<std::string> LocalSave::GetFileByBytesPersist(std::string_view fileName) {
    return Attempt(kReadFailure, [&] { return GetFileByBytes(Define::InUserData(fileName)); });
}

std::string LocalSave::GetFilePersist(std::string_view fileName) {
    // A failed read gives the empty text, the same as an empty file. Callers that must tell them
    // apart use GetFileByBytesPersist.
    return Attempt(kReadFailure, [&] { return Files::ReadText(Define::InUserData(fileName)); });
}

void LocalSave::Describe(ClassBuilder<LocalSave>& type) {
    type.Method("HasKey", &HasKey, Scripted)
        .Method("DeleteKey", &DeleteKey, Scripted)
        .Method("Clear", &Clear, Scripted)
        .Method("Save", &Save, Scripted)
        .Method("GetString", &GetString, Scripted)
        .Method("GetInt", &GetInt, Scripted)
        .Method("GetFloat", &GetFloat, Scripted)
        .Method("GetBool", &GetBool, Scripted)
        .Method("SetString", &SetString, Scripted)
        .Method("SetInt", &SetInt, Scripted)
        .Method("SetFloat", &SetFloat, Scripted)
        .Method("SetBool", &SetBool, Scripted)
        .Method("SetSoundOpen", &SetSoundOpen, Scripted)
        .Method("MakeSureDir", &MakeSureDir, Scripted)
        .Method("SaveFile", &SaveFile, Scripted)
        .Method("GetFileByBytes", &GetFileByBytes, Scripted)
        .Method("GetLocalPath", &GetLocalPath, Scripted)
        .Method("ExistFile", &ExistFile, Scripted)
        .Method("SaveFilePersist", &SaveFilePersist, Scripted)
        .Method("GetFileByBytesPersist", &GetFileByBytesPersist, Scripted)
        .Method("GetFilePersist", &GetFilePersist, Scripted);
}

}  // namespace BraskEngine
