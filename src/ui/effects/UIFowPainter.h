#pragma once

#include "engine/base/OrderedSet.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class RenderTexture;
class Texture2D;
}  // namespace engine

/// Paints a map's fog of war. It marks the tiles around the player as explored, and blends them into the texture that
/// the view material uses as its mask (shaders/game/ui/FogOfWar*.shader). A tile's index is x + y * the map's width.
class UIFowPainter : public engine::Behaviour {
    BRASK_CLASS(UIFowPainter, engine::Behaviour)

public:
    /// Starts with all unexplored, and replaces both materials by copies. Until then the others do nothing.
    void InitFow();
    void ResetFow();
    /// The explored tiles, with commas between them, in the order they were found.
    std::string GetFowIndices() const;
    /// Adds the tiles of such a text. Throws at a part that is no number.
    void ReComputeFow(std::string_view savedTiles);

    engine::Vector2 fogSize = kStandardSize;  ///< In map units, like the next two.
    float mapTileSize = 40;
    float playerRange = 40;
    float rtScale = 2;        ///< Texels of the mask for a tile.
    float plottingScale = 5;  ///< Map units for a world unit.
    engine::Vector2 sceneOrigin;
    engine::Handle<engine::Material> fowViewMat;
    engine::Handle<engine::Material> fowMaskMat;
    engine::Handle<engine::GameObject> player;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr engine::Vector2 kStandardSize{1920, 1080};

    void CreateTextures();
    void ReleaseTextures();
    void ExploreAround(engine::Vector2 mapPosition);
    void Explore(int tile);
    void Upload();
    void Blend();

    bool bUpdate = false;
    engine::Vector2 m_fogOffset;
    float m_playerRange = 0;  ///< In tiles.
    int mapWidth = 0;
    int mapHeight = 0;
    engine::OrderedSet<int> tiles;
    std::vector<engine::Color32> colorBuffer;  ///< Red where explored.
    bool m_needsUpload = false;

    engine::Handle<engine::Texture2D> texBuffer;
    engine::Handle<engine::RenderTexture> nextTexture;
    engine::Handle<engine::RenderTexture> curTexture;
    engine::Handle<engine::Material> m_viewCopy;
    engine::Handle<engine::Material> m_maskCopy;
};
