#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Image;
class TextGraphic;
class Texture2D;
class Transform;
}  // namespace engine

enum class ReportEvent;

namespace BraskClient {

/// The scripts' utility library. What lower folders need of it lives there, and is only described here. Failures are
/// thrown unless a member says otherwise. A file's name, unlike its path, lies in the persistent folder and cannot
/// leave it. Main thread only.
class BKUtil {
    BRASK_CLASS(BKUtil)

public:
    using FileMap = engine::OrderedMap<std::string, std::string>;

    static inline bool ShowLuaLog = true;
    static inline bool TestSDK = false;
    /// Reads the switches that the player's preferences keep. Called where the start-up first uses this class.
    static void LoadSwitches();
    static inline bool IsEnterScene = false;
    static inline bool IsYunGame = false;

    // Lua, the log, and the returns to earlier stages (BKUtil.cpp).
    static void CallMethod(std::string_view module, std::string_view function);
    static void ClearMemory();
    static std::optional<std::string> ReadFileWithLuaLoader(std::string_view fileName);
    static std::string LuaPath(std::string_view moduleName);
    static void TurnToLogin();
    static void TurnToUpdate();
    static void ReconnectClear();
    /// Both ask the player first. The second keeps the saved settings, and records `msg`.
    static void RepairGame(std::string_view msg);
    static void RepairGameTwo(const std::string& msg);

    // The game manager's screenshot component, when there is one (BKUtilDevice.cpp).
    static void DoScreenShot(const std::string& uid);
    static void LoadPhoto(int id, const std::string& fileName);
    static void LoadSmallPhoto(int id, const std::string& fileName);
    static void SetScreenShotSmallRatio(float ratio);

    // Files (BKUtilFiles.cpp).
    /// Empty when there is none.
    static std::string ReadFile(std::string_view fileName);
    static void WriteFile(std::string_view fileName, std::string_view text);
    static bool FileExists(std::string_view fileName);
    static void FileDelete(std::string_view fileName);
    static void FileDeleteByPath(std::string_view path);
    static void FileCopy(std::string_view source, std::string_view target, bool overwrite);
    /// These two only log a failure.
    static void WriteFileInfo(std::string_view path, std::string_view text);
    static void DirectoryCopy(const std::string& source, const std::string& target);
    static void DeleteDirectory(std::string_view folder);
    static std::string SystemPathToAsset(std::string_view path);
    static std::string SystemPathToRelative(std::string_view path);
    static std::string AssetPathToSystem(std::string_view path);
    static void Zip(std::string_view archive, const FileMap& files, int level);
    static void ZipByDir(std::string_view archive, const std::string& folder);
    /// The files' names are their paths less `root`, by default the folder itself.
    static void ReadFiles(const std::string& folder, FileMap& files, std::optional<std::string> root = {});

    // Text (BKUtilText.cpp).
    static void Xor(std::string& bytes, int length, std::string_view key);
    /// Leaves spaces as they are.
    static std::string UrlEncode(std::string_view text);
    /// The values come out as they went in.
    static std::string HttpBuildQuery(const std::vector<std::string>& keys, const engine::LuaTable& values);
    /// The same, with the names, which are joined by "|", in a reader's order.
    static std::string GetHttpQueryStr(std::string_view names, const engine::LuaTable& values);
    /// 0 for a good name, and otherwise the id of the complaint.
    static int CheckName(std::string_view text, int min, int max);
    static bool IsOnlyNumber(std::string_view text);
    static bool ContainSymbol(std::string_view text);
    static bool ContainChinese(std::string_view text);
    static bool IsChina(std::string_view text);
    static std::string GetChineseDateTimeStr(int64_t unixSeconds);
    static uint64_t GetGUID();
    static std::string FindCommandLineArgValue(std::string_view name);
    /// The text that the member carries. Throws for a value that has none.
    static std::string GetDescription(ReportEvent event);

    // Scene objects and pictures (BKUtilScene.cpp).
    static int TraceTopLevel(const engine::Transform& transform);
    static bool IsSelfSlow(engine::GameObject& object);
    static bool IsHaveState(engine::Handle<engine::Animator> animator, int stateHash);
    static bool IsHaveParam(engine::Handle<engine::Animator> animator, std::string_view name);
    static bool IsFloatEqual(float a, float b, float step);
    /// Calls back once the image shows the sprite, and never when the atlas lacks it.
    static void SetImage(const std::string& atlasName, const std::string& spriteName,
                         engine::Handle<engine::Image> image,
                         const engine::Action<engine::Handle<engine::Image>>& callback);
    /// Type 1 gives the substring's first corner, and any other its middle.
    static engine::Vector3 GetTextPosition(engine::TextGraphic& text, std::string_view substring, int type);
    static engine::Handle<engine::Texture2D> CameraRTToTex(engine::Camera& camera);
    static void SaveTex(const std::string& fileName, const engine::Texture2D& texture, bool toPNG);

    // The device (BKUtilDevice.cpp).
    static void ForceQuitIOS();
    /// The outcome reaches Lua through `GameManager::OnSaveImage`.
    static void SaveImageToAlbum(std::string_view fileName);

private:
    static void DescribeFiles(engine::ClassBuilder<BKUtil>& type);
    static void DescribeText(engine::ClassBuilder<BKUtil>& type);
    static void DescribeScene(engine::ClassBuilder<BKUtil>& type);
    static void DescribeDevice(engine::ClassBuilder<BKUtil>& type);
};

}  // namespace BraskClient
