/*
 * Tracks which tile and portal hold the viewer and answers visibility queries from that.
 * `InitializePVSData` must come first, because it supplies the tile rectangles and the tile data
 * that portal loading needs. `LoadCellItemVisibleSetMapXml` then reads one tile's portals, and
 * `Update` matches a position against both sets. `Update` does not load portals when the tile
 * changes; that takes a separate call.
 */
#include "world/streaming/pvs/PoteniallyVisibleSetData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "world/streaming/pvs/PvsDemo.h"

using namespace engine;

void PoteniallyVisibleSetData::InitializePVSData() {
    const Handle<TileGroup> source = Resources::Load<TileGroup>("TileGroup");
    // Checked before the old copy is destroyed, so a failed load leaves the previous tiles in use.
    if (!source) {
        throw Error("The visible set has no resource 'TileGroup'. Bake the tiles and pack them with the game.");
    }
    // A scene that sets the tiles up again, as each visit to the town does, replaces the copy that the last one made,
    // and the tile read from it.
    Destroy(tileGroup);
    currentMapTile = nullptr;
    tileGroup = Instantiate(source);
    tileList.clear();
    for (const MapTile& tile : tileGroup->tileList) {
        // The rectangle lies on the ground plane, with world z as its y. A tile at x 20, z 40 of
        // size 10 spans 20 to 30 and 40 to 50, so positions passed to `Update` must be (x, z) as
        // well.
        tileList.emplace_back(static_cast<float>(tile.x), static_cast<float>(tile.z), static_cast<float>(tile.tileSize),
                              static_cast<float>(tile.tileSize));
    }
}

void PoteniallyVisibleSetData::Update(Player& player) {
    Update(player.playerPosition, &player);
}

void PoteniallyVisibleSetData::Update(const Vector2& position, Player* player) {
    // The first tile that contains the position wins. Outside all tiles nothing is written, and
    // the last tile stays current.
    for (size_t index = 0; index < tileList.size(); ++index) {
        if (tileList[index].Contains(position)) {
            // Shifted by one so that 0 can mean "no tile yet": the first entry is tile 1.
            const int tile = static_cast<int>(index) + 1;
            if (tile != currentTileIndex) {
                currentTileIndex = tile;
                if (player) {
                    player->currentTileIndex = tile;
                }
            }
            break;
        }
    }
    for (const auto& [portal, cells] : currentTilePortalMap) {
        if (portal.Contains(position)) {
            // The rectangle itself identifies the portal, so the cell lists are copied only on
            // entering a different one. Between portals the last list stays in force.
            if (!(portal == currentPortalIndex)) {
                currentPortalIndex = portal;
                currentTilePortalVisibleCellList = cells;
                if (player) {
                    player->currentPortalIndex = portal;
                    player->currentTilePortalVisibleCellList = cells;
                }
            }
            break;
        }
    }
}

bool PoteniallyVisibleSetData::CheckVisible(const std::vector<int>& tiles) const {
    // An empty list is never visible.
    return std::find(tiles.begin(), tiles.end(), currentTileIndex) != tiles.end();
}

bool PoteniallyVisibleSetData::CheckVisible(int cellId) const {
    // Until a first portal has been entered the list is empty, and every cell counts as unseen.
    return std::find(currentTilePortalVisibleCellList.begin(), currentTilePortalVisibleCellList.end(), cellId) !=
           currentTilePortalVisibleCellList.end();
}

bool PoteniallyVisibleSetData::TryParseInt(std::string_view text, int& value) {
    text = Text::Trim(text);
    double number = 0;
    // Parsed as a double, then cut towards zero: "12.7" gives 12 and "1e2" gives 100. The whole
    // text must be used up, so "12a" fails, as does empty text. The range test is negated so that
    // NaN, for which both comparisons are false, is refused too. On failure `value` is 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !(number >= INT32_MIN && number <= INT32_MAX)) {
        value = 0;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

void PoteniallyVisibleSetData::LoadCellItemVisibleSetMapXml(int index) {
    // Cleared ahead of the checks, so a failed load does not leave another tile's portals in the
    // map.
    currentTilePortalMap.clear();
    if (!tileGroup || index < 1 || index > static_cast<int>(tileGroup->tileList.size())) {
        throw Error("The visible set has no tile {}.", index);
    }
    // Must be set before `ParsePortals`, which takes the portal size from it. It points into the
    // tile group's own list, so it is valid only while that list stays in place.
    currentMapTile = &tileGroup->tileList[index - 1];
    const Handle<TextAsset> text = Resources::Load<TextAsset>(std::to_string(index));
    if (!text) {
        throw Error("The visible set has no portal file for tile {}.", index);
    }
    ParsePortals(text->GetText());
}

void PoteniallyVisibleSetData::ParsePortals(std::string_view xml) {
    currentTilePortalMap.clear();
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) {
        throw Error("A portal file of the visible set is not XML.");
    }
    // Finds the first "tile" element at any depth below the root. If there is none, the null node
    // yields no portals and the map stays empty without an error.
    const pugi::xml_node tile =
        document.child("root").find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "tile"; });
    const float portalSize = currentMapTile ? static_cast<float>(currentMapTile->portalSize) : 0;
    const auto integer = [](const pugi::xml_node& node, const char* name) {
        // A missing or unreadable attribute becomes 0, so a portal without "x" is placed at x 0.
        int value = 0;
        TryParseInt(node.attribute(name).value(), value);
        return value;
    };
    for (const pugi::xpath_node& found : tile.select_nodes(".//portal")) {
        const pugi::xml_node portal = found.node();
        const Rect area(static_cast<float>(integer(portal, "x")), static_cast<float>(integer(portal, "z")), portalSize,
                        portalSize);
        // All portals here share one size, so equal rectangles mean equal x and z. They must be
        // unique because `Update` tells portals apart by rectangle alone.
        if (std::any_of(currentTilePortalMap.begin(), currentTilePortalMap.end(),
                        [&](const auto& entry) { return entry.first == area; })) {
            throw Error("Two portals of the visible set stand at ({}, {}).", area.x, area.y);
        }
        std::vector<int> cells;
        for (const pugi::xpath_node& cell : portal.select_nodes(".//cell")) {
            cells.push_back(integer(cell.node(), "id"));
        }
        currentTilePortalMap.emplace_back(area, std::move(cells));
    }
}

void PoteniallyVisibleSetData::Dispose() {
    // `Release` destroys the singleton instead. The next `Instance` call makes an empty one, which
    // needs `InitializePVSData` again.
    throw Error("The visible set's data cannot be disposed of; release it instead.");
}
