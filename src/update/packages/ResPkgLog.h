#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/base/OrderedSet.h"

namespace Assets::Scripts::AssetDepot {

/// A developer's record of the resources and atlases that the base package uses. The client records nothing by itself:
/// a tool fills the collections, and saves them.
class ResPkgLog {
public:
    using NameSet = engine::OrderedSet<std::string>;
    using NamesByAtlas = engine::OrderedMap<std::string, NameSet>;

    static constexpr char CAN_RESPKG_RECORD[] = "CAN_RESPKG_RECORD";
    static constexpr char AndriodFolder[] = "Andriod";
    static constexpr char IOSFolder[] = "IOS";
    static constexpr char LebianPrefix[] = "Lebian";

    /// Below the application's data path: "{0}" is `LebianPrefix` or nothing, "{1}" a platform's folder.
    static constexpr char ExportFolder[] = "/ArtRes/{0}BasePkgLoad/record/{1}";
    static constexpr char ExportFolderSecondPkg[] = "/ArtRes/{0}BasePkgLoad/record_second/{1}";
    static constexpr char AtlasFolder[] = "/ArtRes/{0}BasePkgLoad/atlas/{1}";
    static constexpr char AtlasLoadFolder[] = "/ArtRes/{0}BasePkgLoad/atlas_load/{1}";
    static constexpr char MergFolder[] = "/ArtRes/{0}BasePkgLoad/mergeRecord";
    static constexpr char MergFolderSecond[] = "/ArtRes/{0}BasePkgLoad/mergeRecord_Second";

    static inline NameSet basePkgSet;
    static inline NamesByAtlas basePkgAtlasDic;
    static inline NamesByAtlas basePkgAtlasLoadDic;
    static inline std::string ExportPathPrefix;
    static inline bool canRecordPkgEditorConfig = false;

    static bool DebugResPkgLoadState() { return debugResPkgLoadState && canRecordPkgEditorConfig; }
    /// Switching it off saves the resources, and empties the record.
    static void SetDebugResPkgLoadState(bool value);
    static void SceneLoadDebugResPkgLoadState(bool value) { debugResPkgLoadState = value; }

    static void SaveResPkgTxt();
    static void SaveAtlasTxt(std::string_view atlasFolder, std::string_view atlasLoadFolder);
    /// Writes a file for each key, merged with the one that is there.
    static void ExportTxtToTargetFolder(std::string_view folder, NamesByAtlas& record);

private:
    static inline bool debugResPkgLoadState = true;
};

}  // namespace Assets::Scripts::AssetDepot
