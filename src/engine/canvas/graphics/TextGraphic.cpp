/*
 * Lays out a string with a cached `TextGenerator` and copies the resulting quads into the canvas
 * mesh. Drawing and measuring both start from `GetGenerationSettings`, which completes the stored
 * style with what belongs to the object: shown font, colour, pivot and scale. The generator's
 * results are in pixels, so sizes and positions are brought back to canvas units by the scale
 * factor. When a font's texture is rebuilt, `OnFontTextureRebuilt` queues the texts that show it.
 */
#include "engine/canvas/graphics/TextGraphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/Font.h"

namespace engine {

void TextGraphic::SetText(std::string_view whole) {
    // What no widget can show is not kept either, so that a text from a peer costs only what it shows.
    const std::string_view text = TextGenerator::Shown(whole);
    // Compares the cut text with the stored one, so setting the same overlong text again does not
    // warn again.
    if (text.size() < whole.size() && m_text != text) {
        TextGenerator::WarnOfCut(whole.size());
    }
    if (m_text != text) {
        m_text = text;
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void TextGraphic::SetFont(Handle<Font> font) {
    if (std::exchange(m_style.font, font) != font) {
        SetAllDirty();
    }
}

Font& TextGraphic::ShownFont() const {
    return m_style.font ? *m_style.font : Font::Default();
}

float TextGraphic::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1;
}

TextGenerationSettings TextGraphic::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings = m_style;
    // Replaced in the copy only; `m_style.font` stays empty, and the text goes on following the
    // default font.
    settings.font = &ShownFont();
    settings.color = GetColor();
    settings.generationExtents = extents;
    settings.pivot = GetRectTransform()->Pivot();
    settings.scaleFactor = PixelsPerUnit();
    return settings;
}

float TextGraphic::PreferredWidth() {
    // The width is asked for without regard to the present rectangle, hence the zero extents.
    const TextGenerationSettings settings = GetGenerationSettings(Vector2::Zero());
    return TextGenerator::PreferredWidth(m_text, settings) / settings.scaleFactor;
}

float TextGraphic::PreferredHeight() {
    const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
    // At a scale factor of 1.5, a height of 150 pixels is 100 units.
    return TextGenerator::PreferredHeight(m_text, settings) / settings.scaleFactor;
}

Handle<Texture> TextGraphic::MainTexture() const {
    return ShownFont().GetTexture();
}

void TextGraphic::OnFontTextureRebuilt(Font& font) {
    for (const Handle<TextGraphic> text : FindObjectsOfType<TextGraphic>()) {
        // Compares the shown fonts, so texts without a font of their own are found when the
        // default one is rebuilt.
        if (&text->ShownFont() == &font) {
            text->Graphic::SetVerticesDirty();
            text->SetMaterialDirty();
        }
    }
}

void TextGraphic::AddText(VertexHelper& mesh, std::string_view text) {
    const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
    m_generator.Populate(text, settings);

    // Glyphs lie on whole pixels from the pivot, so snapping the pivot snaps them all.
    const Vector3 snap(PixelAdjustPoint(Vector2::Zero()));
    // At a scale factor of 2 a corner at pixel 30 lands on unit 15. The snap is added after the
    // scaling, so it is not scaled itself.
    const float unitsPerPixel = 1 / settings.scaleFactor;
    const std::span<const UIVertex> vertices = m_generator.Vertices();
    // Counted on top of what the mesh already holds, with six indices for every four vertices.
    mesh.Reserve(mesh.Vertices().size() + vertices.size(), mesh.Indices().size() + vertices.size() / 4 * 6);
    for (size_t first = 0; first + 4 < vertices.size(); first += 4) {
        mesh.AddUIVertexQuad(vertices.subspan(first).first<4>());
        // Changes the mesh's own corners; the cached generator keeps its layout in pixels.
        for (UIVertex& corner : mesh.Vertices().last<4>()) {
            corner.position = corner.position * unitsPerPixel + snap;
        }
    }
}

void TextGraphic::Describe(ClassBuilder<TextGraphic>& type) {
    using Self = TextGraphic;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // "text" is listed twice: scripts go through `SetText`, with its cut and its dirtying, while
    // the saved value is the field itself.
    type.Name("Engine.Text")
        .Property("text", &Self::GetText, &Self::SetText, Scripted)
        .Field("text", &Self::m_text, Saved)
        .Property("font", &Self::GetFont, &Self::SetFont, kOpen)
        .Property("fontSize", &Self::FontSize, &Self::SetFontSize, kOpen)
        .Property("fontStyle", &Self::GetFontStyle, &Self::SetFontStyle, kOpen)
        .Property("alignment", &Self::Alignment, &Self::SetAlignment, kOpen)
        .Property("lineSpacing", &Self::LineSpacing, &Self::SetLineSpacing, kOpen)
        .Property("supportRichText", &Self::SupportRichText, &Self::SetSupportRichText, kOpen)
        .Property("horizontalOverflow", &Self::HorizontalOverflow, &Self::SetHorizontalOverflow, kOpen)
        .Property("verticalOverflow", &Self::VerticalOverflow, &Self::SetVerticalOverflow, kOpen)
        .Property("resizeTextForBestFit", &Self::ResizeTextForBestFit, &Self::SetResizeTextForBestFit, kOpen)
        .Property("resizeTextMinSize", &Self::ResizeTextMinSize, &Self::SetResizeTextMinSize, kOpen)
        .Property("resizeTextMaxSize", &Self::ResizeTextMaxSize, &Self::SetResizeTextMaxSize, kOpen)
        .Property("pixelsPerUnit", &Self::PixelsPerUnit, Scripted)
        .Property("preferredWidth", &Self::PreferredWidth, Scripted)
        .Property("preferredHeight", &Self::PreferredHeight, Scripted);
}

}  // namespace engine
