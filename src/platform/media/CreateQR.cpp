/*
 * Turns a text into black and white pixels with libqrencode and shows them in a raw image. Both
 * drawing calls go through Render: the plain one refills the texture made in Awake, the one with
 * an icon builds a second texture of the same size and lays the icon over its middle. Awake must
 * therefore have run before either. The component owns both textures and destroys them in
 * OnDestroy.
 */
#include "platform/media/CreateQR.h"

#include "engine/base/Error.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kEncodedSize = 256;
/// The encoder's own defaults: a quiet zone of four modules, and the lowest error correction.
constexpr int kDefaultMargin = 4;
constexpr int kIconMargin = 1;
constexpr Color32 kBlack(0, 0, 0, 255);
constexpr Color32 kWhite(255, 255, 255, 255);

/// Renders the code of `text` over width x height pixels, bottom row first.
std::vector<Color32> Render(const std::string& text, int width, int height, int margin, QRecLevel level) {
    if (width <= 0 || height <= 0) {
        throw Error("A QR code needs a positive size, not {} x {}.", width, height);
    }
    // Version 0 lets the library choose the smallest code that holds the text. The text goes in as
    // a C string, so it ends at its first zero byte.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, level),
                                                               &QRcode_free);
    if (!code) {
        throw Error("The text of {} bytes cannot be put into a QR code.", text.size());
    }
    const int modules = code->width + 2 * margin;
    // The largest whole number of pixels per module that fits, so that all modules come out
    // equally wide. A code of 21 modules with a margin of 4 takes 29; over 256 pixels that gives a
    // scale of 8, 232 pixels drawn and 12 left over on each side.
    const int scale = std::max(1, std::min(width, height) / modules);
    const int left = (width - modules * scale) / 2;
    const int top = (height - modules * scale) / 2;
    std::vector<Color32> colors(static_cast<size_t>(width) * height, kWhite);
    for (int row = 0; row < height; ++row) {
        const int moduleRow = (row - top) / scale - margin;
        for (int column = 0; column < width; ++column) {
            const int moduleColumn = (column - left) / scale - margin;
            const bool inside = row >= top && column >= left && moduleRow >= 0 && moduleColumn >= 0 &&
                                moduleRow < code->width && moduleColumn < code->width;
            // Bit 0 of a module's byte is its colour; the higher bits only tell its role in the
            // code and must be masked off.
            if (inside && (code->data[moduleRow * code->width + moduleColumn] & 1) != 0) {
                colors[static_cast<size_t>(height - 1 - row) * width + column] = kBlack;
            }
        }
    }
    return colors;
}

/// A copy that can be read, made through the GPU so that any texture will do.
Handle<Texture2D> ReadableCopy(Texture& icon) {
    const Handle<RenderTexture> temporary = RenderTexture::GetTemporary(icon.Width(), icon.Height(), 32);
    const Handle<RenderTexture> before = RenderTexture::Active();
    Graphics::Blit(&icon, temporary);
    RenderTexture::SetActive(temporary);
    const Handle<Texture2D> copy = CreateObject<Texture2D>(icon.Width(), icon.Height(), TextureFormat::RGBA32, false);
    copy->ReadPixels(Rect(0, 0, static_cast<float>(icon.Width()), static_cast<float>(icon.Height())), 0, 0);
    copy->Apply();
    // The earlier target comes back before the temporary one is released, so that a released
    // texture does not stay active.
    RenderTexture::SetActive(before);
    RenderTexture::ReleaseTemporary(temporary);
    return copy;
}

}  // namespace

std::vector<Color32> CreateQR::Encode(const std::string& text, int width, int height) {
    return Render(text, width, height, kDefaultMargin, QR_ECLEVEL_L);
}

void CreateQR::Awake() {
    encoded = CreateObject<Texture2D>(kEncodedSize, kEncodedSize, TextureFormat::RGBA32, false);
}

void CreateQR::OnDestroy() {
    // `m_iconCode` is null until a code with an icon has been drawn.
    for (const Handle<Texture2D>& texture : {encoded, m_iconCode}) {
        if (texture) {
            DestroyImmediate(texture.Get());
        }
    }
}

void CreateQR::CreatQr(const std::string& text) {
    encoded->SetPixels32(Encode(text, encoded->Width(), encoded->Height()));
    encoded->Apply();
    if (image) {
        image->SetTexture(encoded);
    }
}

void CreateQR::CreatQr(const std::string& text, Handle<Texture> centerIcon) {
    if (!centerIcon) {
        return CreatQr(text);
    }
    const Handle<Texture2D> icon = ReadableCopy(*centerIcon);
    const int size = encoded->Width();
    const Handle<Texture2D> code = CreateObject<Texture2D>(size, encoded->Height(), TextureFormat::RGBA32, false);
    code->SetPixels32(Render(text, size, encoded->Height(), kIconMargin, QR_ECLEVEL_H));
    // The icon's centre lies on the code's; an icon larger than the code is cut to it.
    const int width = std::min(icon->Width(), code->Width());
    const int height = std::min(icon->Height(), code->Height());
    // With a code of 256 pixels, an icon of 64 lands at 96 and is read from 0; one of 300 is cut
    // to 256, lands at 0 and is read from 22.
    const int codeLeft = code->Width() / 2 - width / 2;
    const int codeBottom = code->Height() / 2 - height / 2;
    const int iconLeft = icon->Width() / 2 - width / 2;
    const int iconBottom = icon->Height() / 2 - height / 2;
    code->SetPixels(codeLeft, codeBottom, width, height, icon->GetPixels(iconLeft, iconBottom, width, height));
    code->Apply();
    DestroyImmediate(icon.Get());
    // Destroyed only now: a text that makes Render throw leaves the earlier code intact and on
    // show.
    if (m_iconCode) {
        DestroyImmediate(m_iconCode.Get());
    }
    m_iconCode = code;
    if (image) {
        image->SetTexture(code);
    }
}

void CreateQR::Describe(ClassBuilder<CreateQR>& type) {
    using Self = CreateQR;
    type.Field("image", &Self::image, Saved | Scripted)
        .Method("CreatQr", Overload<const std::string&>(&Self::CreatQr), Scripted)
        .Method("CreatQr", Overload<const std::string&, Handle<Texture>>(&Self::CreatQr), Scripted)
        .Method("Encode", &Self::Encode, Scripted);
}

}  // namespace BraskClient
