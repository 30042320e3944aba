#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace BraskClient {

class MediaPlayer;

/// How a picture fills a rectangle: stretched, covering it with its sides cut off, or inside it with bars.
enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

/// The media-player plug-in's UI display: shows its player's picture in its rectangle under a scale mode. Without a
/// picture it draws black, or nothing with `m_NoDefaultDisplay`.
class MediaDisplay : public engine::MaskableGraphic {
    BRASK_CLASS(MediaDisplay, engine::MaskableGraphic)

public:
    engine::Handle<engine::Texture> MainTexture() const override;

    engine::Handle<MediaPlayer> m_MediaPlayer;
    ScaleMode m_ScaleMode = ScaleMode::ScaleToFit;
    bool m_NoDefaultDisplay = false;
    /// Whether it draws in the editor.
    bool m_DisplayInEditor = true;

protected:
    void LateUpdate() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    engine::Handle<engine::Texture> m_shown;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
};

}  // namespace BraskClient
