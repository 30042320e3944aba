#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "world/streaming/pvs/TileGroup.h"

/// A singleton made on first use, which `Release` forgets.
template <class T>
class PvsSingleton {
public:
    virtual ~PvsSingleton() = default;

    static T& Instance() {
        if (!s_instance) {
            s_instance = std::make_unique<T>();
            s_instance->Init();
        }
        return *s_instance;
    }
    static void Release() { s_instance.reset(); }

    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    static inline std::unique_ptr<T> s_instance;
};

class Player;

/// The tile-based visible set: an item shows only while the viewer stands in one of its tiles. Portals inside a tile,
/// each with the cells visible from it, come from one XML text resource per tile. Main thread only.
class PoteniallyVisibleSetData : public PvsSingleton<PoteniallyVisibleSetData> {
public:
    using PortalMap = std::vector<std::pair<engine::Rect, std::vector<int>>>;

    engine::Handle<TileGroup> tileGroup;
    const MapTile* currentMapTile = nullptr;
    PortalMap currentTilePortalMap;
    /// Stays empty: a cell item's visibility is read from the portal lists.
    std::unordered_map<int, bool> currentCellItemVisibleSetMap;
    std::vector<int> currentTilePortalVisibleCellList;
    std::vector<engine::Rect> tileList;
    int currentTileIndex = 0;  ///< 1-based; 0 before the viewer first stood in a tile.
    engine::Rect currentPortalIndex;

    /// Takes the tiles from the resource "TileGroup". Throws when there is none.
    void InitializePVSData();
    /// Finds the tile and the portal that hold the viewer.
    void Update(Player& player);
    void Update(const engine::Vector2& position, Player* player = nullptr);
    bool CheckVisible(const std::vector<int>& tiles) const;
    bool CheckVisible(int cellId) const;
    /// Reads the portals of tile `index` (1-based) from the text resource of that decimal name.
    void LoadCellItemVisibleSetMapXml(int index);
    /// Reads the portals from XML text; two portals of one rectangle are refused with an error.
    void ParsePortals(std::string_view xml);
    static bool TryParseInt(std::string_view text, int& value);

    void Dispose() override;
};
