#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskClient {

/// Prepares what a scene editor's views use: Lua's "SceneDataMgr.drawSceneBlockLine", which draws the scene's
/// blocks, and the references between UI templates and the folder sizes of the project view.
class DrawSceneBloack : public engine::Behaviour {
    BRASK_CLASS(DrawSceneBloack, engine::Behaviour)

public:
    /// A UI template, and the templates that refer to it.
    struct UIPrefab {
        BRASK_RECORD(UIPrefab)

        /// Counts a template that refers to this one, once, and never this one itself.
        void AddRef(const std::string& source);

        std::string name;
        std::vector<std::string> srcPrefabs;
        int refCount = 0;
    };

    static constexpr std::string_view REMOVE_STR = "Assets";
    static constexpr int mRemoveCount = 6;
    static constexpr std::string_view FILESIZE = "FileSize";

    static inline std::optional<engine::LuaFunction> drawSceneBlockLine;
    static inline engine::OrderedMap<std::string, UIPrefab> uiPrefabDic;
    static inline engine::Color mColor = {0.635f, 0.635f, 0.635f, 1};
    static inline engine::OrderedMap<std::string, std::string> DirSizeDictionary;
    static inline std::vector<std::string> DirList;
    static inline bool isShowSize = true;

    bool startDrawLine = false;
    engine::Color LineColor = engine::Color::Black();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace BraskClient
