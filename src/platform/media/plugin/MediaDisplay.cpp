/*
 * Caches the player's texture and its size, and marks the graphic dirty when that cache changes.
 * `LateUpdate` is the cache's one writer; `MainTexture` and `OnPopulateMesh` read it, so material
 * and geometry describe the same picture. Scaling either shrinks the quad or narrows its texture
 * coordinates, never both.
 */
#include "platform/media/plugin/MediaDisplay.h"

#include "core/GameState.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"
#include "platform/media/plugin/MediaPlayer.h"

namespace BraskClient {

using namespace engine;

// White stands in while there is no picture, so that the black quad from `OnPopulateMesh` keeps
// its own colour.
Handle<Texture> MediaDisplay::MainTexture() const {
    return m_shown ? m_shown : Handle<Texture>(&Texture2D::WhiteTexture());
}

void MediaDisplay::LateUpdate() {
    const Handle<Texture> texture = m_MediaPlayer ? m_MediaPlayer->GetTexture() : Handle<Texture>();
    const int width = texture ? texture->Width() : 0;
    const int height = texture ? texture->Height() : 0;
    // The size is compared as well as the handle, because the same texture may change its
    // dimensions and the scale modes depend on them. A missing player or texture counts as 0 by 0.
    if (texture != m_shown || width != m_shownWidth || height != m_shownHeight) {
        m_shown = texture;
        m_shownWidth = width;
        m_shownHeight = height;
        SetMaterialDirty();
        SetVerticesDirty();
    }
}

void MediaDisplay::OnPopulateMesh(VertexHelper& mesh) {
    if (GameState::IsEditor && !m_DisplayInEditor) {
        return;
    }
    // From here on the rectangle is in pixels of the display, while `uv` runs from 0 to 1 across
    // the picture.
    const Rect area = GetPixelAdjustedRect();
    if (!m_shown) {
        if (!m_NoDefaultDisplay) {
            mesh.AddQuad(area, Color32(0, 0, 0, 255), Rect(0, 0, 1, 1));
        }
        return;
    }
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would
    // give 1. The lower bounds here and on the next line prevent a division by zero.
    const float picture = static_cast<float>(m_shownWidth) / static_cast<float>(std::max(m_shownHeight, 1));
    const float box = area.width / std::max(area.height, 1e-6f);
    Rect drawn = area;
    Rect uv(0, 0, 1, 1);
    if (m_ScaleMode == ScaleMode::ScaleToFit) {
        // A picture wider than the box keeps the full width: 16:9 in a 400 by 400 area is drawn
        // 225 high and moved by 87.5. Otherwise the height is kept: a 1:2 picture there is 200
        // wide and moved by 100.
        if (picture > box) {
            drawn.height = area.width / picture;
            drawn.y += (area.height - drawn.height) / 2;
        } else {
            drawn.width = area.height * picture;
            drawn.x += (area.width - drawn.width) / 2;
        }
    } else if (m_ScaleMode == ScaleMode::ScaleAndCrop) {
        // The quad keeps the whole area and the picture loses its excess equally on two sides. For
        // 16:9 in a square, `uv.width` is 0.5625 and `uv.x` 0.21875; for 1:2, `uv.height` is 0.5
        // and `uv.y` 0.25.
        if (picture > box) {
            uv.width = box / picture;
            uv.x = (1 - uv.width) / 2;
        } else {
            uv.height = picture / box;
            uv.y = (1 - uv.height) / 2;
        }
    }
    mesh.AddQuad(drawn, GetColor(), uv);
}

// The cached texture and size are not registered, since `LateUpdate` derives them from the player.
void MediaDisplay::Describe(ClassBuilder<MediaDisplay>& type) {
    BRASK_ENUM(ScaleMode, StretchToFill, ScaleAndCrop, ScaleToFit);
    using Self = MediaDisplay;
    type.Field("m_MediaPlayer", &Self::m_MediaPlayer, Saved | Scripted)
        .Field("m_ScaleMode", &Self::m_ScaleMode, Saved | Scripted)
        .Field("m_NoDefaultDisplay", &Self::m_NoDefaultDisplay, Saved | Scripted)
        .Field("m_DisplayInEditor", &Self::m_DisplayInEditor, Saved | Scripted);
}

}  // namespace BraskClient
