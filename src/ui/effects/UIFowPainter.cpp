/*
 * Keeps a map of explored tiles around the player and draws it as fog of war. `InitFow` must
 * succeed first: it sets `bUpdate`, which the other steps test. From then on `Update` marks the
 * tiles near the player in `colorBuffer`, uploads that to `texBuffer` when something changed, and
 * blends it through `nextTexture` into `curTexture`, which the view material shows. `tiles` lists
 * the same explored tiles by index, so that they can be saved as text, restored and reset.
 */
#include "ui/effects/UIFowPainter.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"

using namespace engine;

namespace {

constexpr int kMaxTilesAcross = 4096;

// Also rejects the infinity or NaN of a division by a zero tile size, since NaN fails both
// comparisons. The upper limit keeps width times height within an int: 4096 * 4096 = 16,777,216.
bool IsTileCount(float count) {
    return count >= 1 && count <= kMaxTilesAcross;
}

/// A copy from an earlier start is kept, as the map is drawn with it.
void ReplaceByCopy(Handle<Material>& material, Handle<Material>& copy) {
    // The textures are set on a copy, so the assigned material is not altered. As the field then
    // holds the copy, a second start finds the two equal and keeps it. A newly assigned material
    // gets a fresh copy, and the old one is destroyed.
    if (material != copy) {
        Destroy(std::exchange(copy, &material->Copy()));
        material = copy;
    }
}

}  // namespace

void UIFowPainter::InitFow() {
    if (!fowViewMat || !fowMaskMat) {
        Log::Error("材质不能为空！");
        return;
    }
    const Vector2 counts = fogSize / mapTileSize;
    if (!IsTileCount(counts.x) || !IsTileCount(counts.y)) {
        Log::Error(Format("A fog of {0} x {1} cannot be cut into tiles of {2}.", fogSize.x, fogSize.y, mapTileSize));
        return;
    }
    // Comes after the checks, so a rejected start leaves a running fog as it was.
    ReleaseTextures();
    mapWidth = Mathf::ToInt(counts.x);
    mapHeight = Mathf::ToInt(counts.y);
    CreateTextures();

    ReplaceByCopy(fowViewMat, m_viewCopy);
    ReplaceByCopy(fowMaskMat, m_maskCopy);
    fowViewMat->SetTexture("_MaskTex", curTexture);
    fowMaskMat->SetTexture("_LastTex", curTexture);
    m_fogOffset = (fogSize - kStandardSize) / 2;
    // Counted in tiles from here on: a range of 30 with tiles of 5 is 6.
    m_playerRange = playerRange / mapTileSize;
    // Set last, once the textures and materials that `Update` uses exist.
    bUpdate = true;
}

void UIFowPainter::ResetFow() {
    if (!bUpdate) {
        return;
    }
    // `Explore` records each tile it marks, so clearing the listed ones empties the whole map. The
    // list must be cleared only afterwards.
    for (const int tile : tiles) {
        colorBuffer[tile].r = 0;
    }
    tiles.clear();
    Upload();
    // Hands the material the cleared map in place of `curTexture`, which still holds what was
    // drawn before the reset.
    fowMaskMat->SetTexture("_LastTex", texBuffer);
    Blend();
}

std::string UIFowPainter::GetFowIndices() const {
    std::string text;
    for (const int tile : tiles) {
        // Gives text such as "5,17", which `ReComputeFow` reads back. The numbers fit only a map
        // of the same width: 17 is column 7 of row 1 at width 10, but column 5 at width 12.
        text += Concat(text.empty() ? "" : ",", tile);
    }
    return text;
}

void UIFowPainter::ReComputeFow(std::string_view savedTiles) {
    if (savedTiles.empty()) {
        Log::Error("savedTiles 为空！");
        return;
    }
    if (!bUpdate) {
        Log::Error("The explored tiles cannot be restored before InitFow.");
        return;
    }
    for (const std::string& part : Text::Split(savedTiles, ',')) {
        // `Explore` indexes the buffer unchecked, so tiles outside the current map are dropped
        // here. Restored tiles are added to those already explored.
        if (const int tile = Text::Parse<int>(part); tile >= 0 && tile < mapWidth * mapHeight) {
            Explore(tile);
        }
    }
    Upload();
    // What was explored long ago does not fade in.
    Graphics::Blit(texBuffer, curTexture);
    fowMaskMat->SetTexture("_LastTex", curTexture);
    Blend();
}

void UIFowPainter::Awake() {
    DontDestroyOnLoad(this);
}

void UIFowPainter::Update() {
    if (!bUpdate || !player) {
        return;
    }
    const Vector3 position = player->GetTransform()->Position();
    // The ground plane is x and z, so the world's z becomes the map's y.
    ExploreAround(m_fogOffset + sceneOrigin + Vector2(position.x, position.z) * plottingScale);
    if (m_needsUpload) {
        Upload();
    }
    // Runs even when nothing was uploaded, so a fade can go on while the player stands still.
    Blend();
}

void UIFowPainter::OnDestroy() {
    ReleaseTextures();
    // The copies outlive `ReleaseTextures`, since a restart reuses them, and so they are destroyed
    // only here.
    Destroy(m_viewCopy);
    Destroy(m_maskCopy);
}

void UIFowPainter::CreateTextures() {
    const auto newMask = [this] {
        // `rtScale` sets the detail of the drawn mask, while `texBuffer` keeps one texel a tile.
        // At least one pixel remains for a very small scale.
        return RenderTexture::GetTemporary(Mathf::Max(1, Mathf::ToInt(rtScale * mapWidth)),
                                           Mathf::Max(1, Mathf::ToInt(rtScale * mapHeight)), 0,
                                           RenderTextureFormat::ARGB32, RenderTextureReadWrite::Linear);
    };
    colorBuffer.assign(mapWidth * mapHeight, Color32());
    texBuffer = CreateObject<Texture2D>(mapWidth, mapHeight, TextureFormat::RGBA32, false, true);
    texBuffer->SetWrapMode(TextureWrapMode::Clamp);
    nextTexture = newMask();
    curTexture = newMask();
    Upload();
    // A pooled texture holds whatever was last drawn into it.
    Graphics::Blit(texBuffer, curTexture);
}

void UIFowPainter::ReleaseTextures() {
    bUpdate = false;
    tiles.clear();
    colorBuffer = {};
    DestroyImmediate(texBuffer);
    RenderTexture::ReleaseTemporary(std::exchange(nextTexture, nullptr));
    RenderTexture::ReleaseTemporary(std::exchange(curTexture, nullptr));
}

void UIFowPainter::ExploreAround(Vector2 mapPosition) {
    const int64_t reach = Mathf::ToInt(m_playerRange);
    // Squared before rounding to a whole number, so fractions of the range count. A range of 2.5
    // gives 6, which takes in the tile 2 across and 1 up, as 4 + 1 = 5.
    const int64_t squaredReach = Mathf::ToInt(m_playerRange * m_playerRange);
    const int64_t centreX = Mathf::ToInt(mapPosition.x / mapTileSize);
    const int64_t centreY = Mathf::ToInt(mapPosition.y / mapTileSize);
    // Clamped to the map, so a player near or beyond its border marks only tiles that exist. The
    // 64-bit type keeps centre plus reach from overflowing.
    for (int64_t x = std::max<int64_t>(centreX - reach, 0); x <= centreX + reach && x < mapWidth; ++x) {
        for (int64_t y = std::max<int64_t>(centreY - reach, 0); y <= centreY + reach && y < mapHeight; ++y) {
            if ((x - centreX) * (x - centreX) + (y - centreY) * (y - centreY) <= squaredReach) {
                Explore(static_cast<int>(x + y * mapWidth));
            }
        }
    }
}

void UIFowPainter::Explore(int tile) {
    // A tile that is already explored requests no upload, so standing still costs none.
    if (colorBuffer[tile].r == 0) {
        colorBuffer[tile].r = 255;
        tiles.insert(tile);
        m_needsUpload = true;
    }
}

void UIFowPainter::Upload() {
    texBuffer->SetPixels32(colorBuffer);
    texBuffer->Apply();
    m_needsUpload = false;
}

void UIFowPainter::Blend() {
    // Goes through `nextTexture` because the material may be reading `curTexture` as `_LastTex`,
    // which must not be the target of the same pass.
    Graphics::Blit(texBuffer, nextTexture, fowMaskMat, 0);
    Graphics::Blit(nextTexture, curTexture, fowMaskMat, 1);
}

void UIFowPainter::Describe(ClassBuilder<UIFowPainter>& type) {
    using Self = UIFowPainter;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("fogSize", &Self::fogSize, kOpen)
        .Field("mapTileSize", &Self::mapTileSize, kOpen)
        .Field("playerRange", &Self::playerRange, kOpen)
        .Field("rtScale", &Self::rtScale, kOpen)
        .Field("plottingScale", &Self::plottingScale, kOpen)
        .Field("sceneOrigin", &Self::sceneOrigin, kOpen)
        .Field("fowViewMat", &Self::fowViewMat, kOpen)
        .Field("fowMaskMat", &Self::fowMaskMat, kOpen)
        .Field("player", &Self::player, kOpen)
        .Method("InitFow", &Self::InitFow, Scripted)
        .Method("ResetFow", &Self::ResetFow, Scripted)
        .Method("GetFowIndices", &Self::GetFowIndices, Scripted)
        .Method("ReComputeFow", &Self::ReComputeFow, Scripted);
}
