/*
 * Gives a canvas image its own copy of its material and sets shader properties on that copy. Both
 * helpers prepare themselves once, from `Awake` or from the first update, whichever comes first,
 * and record the starting values in their fields. Later updates write to the material and leave
 * those fields as they are.
 */
#include "character/colour/ColorizeImageHelper.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Material.h"

using namespace engine;

namespace {

/// Null without an image.
Handle<Material> GiveImageOwnMaterial(const Component& helper) {
    const Handle<Image> image = helper.GetComponent<Image>();
    if (!image) {
        return nullptr;
    }
    // Changing the copy leaves other images that share the original material as they were.
    const Handle<Material> copy = &image->GetMaterial()->Copy();
    Resources::UnloadWhenUnused(copy);
    image->SetMaterial(copy);
    return copy;
}

}  // namespace

void ColorizeImageHelper::Init() {
    // The flag is set even when no image is found, so the search is not repeated and an image
    // added later is not picked up.
    if (std::exchange(m_init, true)) {
        return;
    }
    m_material = GiveImageOwnMaterial(*this);
    if (m_material) {
        _color = m_material->GetColor("_Color");
        _color1 = m_material->GetColor("_Color1");
        _color2 = m_material->GetColor("_Color2");
    }
}

void ColorizeImageHelper::UpdateColor(const Color& color, const Color& color1, const Color& color2) {
    Init();
    if (m_material) {
        m_material->SetColor("_Color", color);
        m_material->SetColor("_Color1", color1);
        m_material->SetColor("_Color2", color2);
    }
}

void ColorizeSaturationHelper::Init() {
    if (std::exchange(m_init, true)) {
        return;
    }
    m_material = GiveImageOwnMaterial(*this);
    if (m_material) {
        m_H = m_material->GetFloat("_H");
        m_V = m_material->GetFloat("_V");
    }
}

void ColorizeSaturationHelper::UpdateHSV(float h, float v) {
    Init();
    if (m_material) {
        // The shader property is in degrees, rounded up to a whole one: 0.5 gives 180 and 0.501
        // gives 181. The value passes through unchanged.
        m_material->SetFloat("_H", std::ceil(h * 360));
        m_material->SetFloat("_V", v);
    }
}

void ColorizeImageHelper::Describe(ClassBuilder<ColorizeImageHelper>& type) {
    type.Field("_color", &ColorizeImageHelper::_color, Saved | Scripted)
        .Field("_color1", &ColorizeImageHelper::_color1, Saved | Scripted)
        .Field("_color2", &ColorizeImageHelper::_color2, Saved | Scripted)
        .Method("UpdateColor", &ColorizeImageHelper::UpdateColor, Scripted);
}

void ColorizeSaturationHelper::Describe(ClassBuilder<ColorizeSaturationHelper>& type) {
    type.Field("m_H", &ColorizeSaturationHelper::m_H, Saved | Scripted)
        .Field("m_V", &ColorizeSaturationHelper::m_V, Saved | Scripted)
        .Method("UpdateHSV", &ColorizeSaturationHelper::UpdateHSV, Scripted);
}
