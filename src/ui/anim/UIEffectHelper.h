#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/LuaTable.h"
#include "ui/anim/UIEffectEditorParams.h"

namespace engine {
class GameObject;
}

/// Reads and writes the keyframe animation files of UI templates and their event configuration, and takes event
/// records apart. All static. A load fills containers that its caller owns, after it has returned; the caller's
/// callback then runs on the main thread.
class UIEffectHelper {
    BRASK_CLASS(UIEffectHelper)

public:
    using StrParamDelegate = UIEffectEditorParams::StrParamDelegate;
    using VoidDelegate = UIEffectEditorParams::VoidDelegate;

    static constexpr std::string_view kCommonEffect = "COMMON_FUNC_CommonEffect";

    /// Empties both containers, then loads the animation named `fileName` into them and calls `callback` with the
    /// name. A missing animation leaves them empty and still calls back. A file that cannot be read is logged, and
    /// `failed` runs in place of `callback`.
    static void LoadOutput(const std::string& fileName, const std::shared_ptr<TrackList>& tracks,
                           const std::shared_ptr<EventMap>& events, StrParamDelegate callback,
                           VoidDelegate failed = {});
    /// The reader. Throws for a file that breaks the format; what was read before stays.
    static void HandleLoadedOutput(std::string_view xml, TrackList& tracks, EventMap& events);
    /// Writes to `fileNameOrPath` when it holds a "/", and else where `GetOutputPath` finds it.
    static void SaveOutput(const std::string& fileNameOrPath, const std::optional<TrackList>& tracks,
                           const std::optional<EventMap>& events);
    /// The file of the authoring folder whose name matches the pattern.
    static std::string GetOutputPath(const std::string& fileName);
    static bool IsLoadAssetBundle();
    /// Whether two or more tracks have exactly this path.
    static bool IsContainsPath(const std::optional<TrackList>& tracks, std::string_view path);

    /// Empties the map, then fills it with the event records of the dialog `dlgGoName` and calls `callback`. A
    /// configuration that does not load, or cannot be read, is logged, and `failed` runs in place of `callback`.
    static void LoadEventConfig(const std::shared_ptr<EventRecordMap>& map, const std::string& dlgGoName,
                                VoidDelegate callback, VoidDelegate failed = {});
    static void HandleLoadedEventConfig(std::string_view xml, EventRecordMap& map, std::string_view dlgGoName,
                                        const VoidDelegate& callback);

    static EventRecordMap AnalyEventConfig(std::string_view record);
    static std::string GetMatchStr(std::string_view tag, std::string_view text);
    static std::string CombineEventConfig(const std::vector<std::string>& items);
    static std::vector<std::string> SplitEventConfig(std::string_view text);
    static engine::Handle<engine::GameObject> CloneObj(engine::Handle<engine::GameObject> source);

    // What scripts call: the tables that they pass are filled when the load ends.
    static void LoadOutputInto(const std::string& fileName, const engine::LuaTable& tracks,
                               const engine::LuaTable& events, StrParamDelegate callback);
    static void LoadEventConfigInto(const engine::LuaTable& map, const std::string& dlgGoName, VoidDelegate callback);
};
