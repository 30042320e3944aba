#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/LayoutInterfaces.h"
#include "engine/text/TextGenerator.h"

namespace engine {

/// Shows a text; scripts and content know it as "Text". Its mesh has one quad for each UTF-16 unit, in order. Without
/// a font of its own it is drawn in the default font.
class TextGraphic : public MaskableGraphic, public ILayoutElement {
    BRASK_CLASS(TextGraphic, MaskableGraphic)

public:
    virtual const std::string& GetText() const { return m_text; }
    /// Dirties only when the text differs. Keeps only what `TextGenerator::Shown` lays out, and warns of a cut.
    /// Loading and copying do not come through here.
    virtual void SetText(std::string_view text);

    Handle<Font> GetFont() const { return m_style.font; }
    void SetFont(Handle<Font> font);
    int FontSize() const { return m_style.fontSize; }
    void SetFontSize(int size) { ChangeShape(m_style.fontSize, size); }
    FontStyle GetFontStyle() const { return m_style.fontStyle; }
    void SetFontStyle(FontStyle style) { ChangeShape(m_style.fontStyle, style); }
    TextAnchor Alignment() const { return m_style.textAnchor; }
    void SetAlignment(TextAnchor alignment) { ChangeMesh(m_style.textAnchor, alignment); }
    float LineSpacing() const { return m_style.lineSpacing; }
    void SetLineSpacing(float spacing) { ChangeShape(m_style.lineSpacing, spacing); }
    bool SupportRichText() const { return m_style.richText; }
    void SetSupportRichText(bool support) { ChangeShape(m_style.richText, support); }
    HorizontalWrapMode HorizontalOverflow() const { return m_style.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { ChangeShape(m_style.horizontalOverflow, mode); }
    VerticalWrapMode VerticalOverflow() const { return m_style.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { ChangeMesh(m_style.verticalOverflow, mode); }
    bool ResizeTextForBestFit() const { return m_style.resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool resize) { ChangeMesh(m_style.resizeTextForBestFit, resize); }
    int ResizeTextMinSize() const { return m_style.resizeTextMinSize; }
    void SetResizeTextMinSize(int size) { ChangeMesh(m_style.resizeTextMinSize, size); }
    int ResizeTextMaxSize() const { return m_style.resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size) { ChangeMesh(m_style.resizeTextMaxSize, size); }

    /// Its own font, or else the default one.
    Font& ShownFont() const;
    /// The generator's pixels per canvas unit.
    float PixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    /// Holds the layout of the last mesh, unless someone has populated it since.
    TextGenerator& CachedTextGenerator() { return m_generator; }

    /// Right at once after any change. The height is for the rectangle's present width.
    float PreferredWidth() override;
    float PreferredHeight() override;
    Handle<Texture> MainTexture() const override;

    /// Queues the texts in that font, past any override of `SetVerticesDirty`. One that is being built is built again.
    static void OnFontTextureRebuilt(Font& font);

protected:
    void OnPopulateMesh(VertexHelper& mesh) override { AddText(mesh, m_text); }
    /// Lays any text out in the rectangle with the cached generator, and adds its quads.
    void AddText(VertexHelper& mesh, std::string_view text);

private:
    /// For what the preferred size depends on.
    template <class T>
    void ChangeShape(T& member, const T& value) {
        if (ChangeMesh(member, value)) {
            SetLayoutDirty();
        }
    }

    std::string m_text;
    TextGenerationSettings m_style;
    TextGenerator m_generator;
};

}  // namespace engine
