#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RawImage;
class Texture;
class Texture2D;
}  // namespace engine

namespace BraskClient {

/// Draws the QR code of a text into a UI raw image, optionally with an icon over its centre.
class CreateQR : public engine::Behaviour {
    BRASK_CLASS(CreateQR, engine::Behaviour)

public:
    /// In `encoded`, with the encoder's defaults.
    void CreatQr(const std::string& text);
    /// In a new texture of `encoded`'s size, with a margin of one module and the highest error correction, so that the
    /// icon (cut to the code where larger) hides nothing that the code needs.
    void CreatQr(const std::string& text, engine::Handle<engine::Texture> centerIcon);

    /// Rows from the bottom up, black modules on white, scaled by whole pixels and centred. Throws for a text that
    /// no QR code can hold.
    static std::vector<engine::Color32> Encode(const std::string& text, int width, int height);

    engine::Handle<engine::RawImage> image;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Texture2D> encoded;
    engine::Handle<engine::Texture2D> m_iconCode;  ///< The last code drawn with an icon.
};

}  // namespace BraskClient
