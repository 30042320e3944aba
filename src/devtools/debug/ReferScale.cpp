/*
 * Builds a numbered ruler grid out of line renderers and world-space text, all held under one root
 * object. A redraw throws the old root away and makes everything again, so nothing is updated in
 * place and changed lengths, widths or colours show only after the next redraw. Each numbered line
 * parents its own label and half mark, which lets destroying the root remove the whole grid.
 */
#include "devtools/debug/ReferScale.h"

#include "engine/base/Format.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Font.h"

#include <algorithm>

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kNumberScale = 0.2f;
constexpr float kNumberOffset = -0.5f;
constexpr float kHalf = 0.5f;
constexpr float kUnitsPerFontPixel = 0.1f;

/// Unlit white, so that the lines show their own colour, where the scene gives no material.
Handle<Material> DefaultLineMaterial() {
    // One material shared by all grids that have none of their own, made on first use and again if
    // the handle has become empty.
    static Handle<Material> material;
    if (!material) {
        material = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    }
    return material;
}

std::string AxisName(ReferScale::DIRECTION direction) {
    // Indexed by the enum's value, so the order here must match DIRECTION: X is 0 and gives
    // "xLine".
    constexpr const char* kNames[] = {"x", "y", "z"};
    return std::string(kNames[static_cast<int>(direction)]) + "Line";
}

}  // namespace

void ReferScale::ReDraw() {
    // Destroyed at once, so that the old and new grids never stand together. The handle is a saved
    // field, so it can already be set before the first call here.
    if (objMain) {
        DestroyImmediate(objMain);
    }
    objMain = GameObject::Create("WorkScale");
    objMain->GetTransform()->SetParent(GetTransform(), false);
    // The clamped values are written back to the fields. MinLength must not exceed MaxLength,
    // since std::clamp is undefined otherwise.
    xLength = std::clamp(xLength, MinLength, MaxLength);
    yLength = std::clamp(yLength, MinLength, MaxLength);
    zLength = std::clamp(zLength, MinLength, MaxLength);

    const std::string xName = AxisName(DIRECTION::X);
    // Both ends are included: a zLength of 10 gives eleven lines, numbered 0 to 10, and a zLength
    // of 0 still gives the line at zero.
    for (int k = 0; k <= zLength; ++k) {
        const auto z = static_cast<float>(k);
        const Handle<GameObject> line = AddLine(objMain, xName, {0, 0, z}, {static_cast<float>(xLength), 0, z});
        AddNumber(line, k, {kNumberOffset, 0, z});
        // Half marks lie between lines, so the last line has none. With a zLength of 10 they run
        // from z = 0.5 to z = 9.5, each half a unit long.
        if (k < zLength) {
            AddLine(line, xName + "_half", {0, 0, z + kHalf}, {kHalf, 0, z + kHalf});
        }
    }
    AddLine(objMain, AxisName(DIRECTION::Y), Vector3::Zero(), {0, static_cast<float>(yLength), 0});
    const std::string zName = AxisName(DIRECTION::Z);
    // The same pattern turned by a quarter: these lines run along z, are counted along x, and have
    // their numbers half a unit before z = 0.
    for (int k = 0; k <= xLength; ++k) {
        const auto x = static_cast<float>(k);
        const Handle<GameObject> line = AddLine(objMain, zName, {x, 0, 0}, {x, 0, static_cast<float>(zLength)});
        AddNumber(line, k, {x, 0, kNumberOffset});
        if (k < xLength) {
            AddLine(line, zName + "_half", {x + kHalf, 0, 0}, {x + kHalf, 0, kHalf});
        }
    }
}

Handle<GameObject> ReferScale::AddLine(Handle<GameObject> parent, const std::string& name, const Vector3& from,
                                       const Vector3& to) const {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    const Handle<LineRenderer> line = object->AddComponent<LineRenderer>();
    // The ends are world coordinates, so the parent given above only groups the objects and does
    // not move the line.
    line->SetUseWorldSpace(true);
    line->SetPositions({from, to});
    line->SetStartWidth(lineWidth);
    line->SetEndWidth(lineWidth);
    line->SetStartColor(lineColor);
    line->SetEndColor(lineColor);
    line->SetSharedMaterial(lineMaterial ? lineMaterial : DefaultLineMaterial());
    return object;
}

void ReferScale::AddNumber(Handle<GameObject> parent, int number, const Vector3& at) const {
    const Handle<GameObject> object = GameObject::Create(Format("{0}", number));
    Transform& transform = *object->GetTransform();
    transform.SetParent(parent->GetTransform(), false);
    // Set after parenting and in world space, so the number lands beside its line's end whatever
    // the parent's transform is.
    transform.SetPosition(at);
    // Turned a quarter about x so that the text lies flat in the grid's plane.
    transform.SetRotation(Quaternion::Euler(90, 0, 0));
    transform.SetLocalScale(Vector3::One() * kNumberScale);
    // World-space text at ten font pixels a unit, before the number's own scale.
    const Handle<GameObject> label = GameObject::Create("Text");
    label->GetTransform()->SetParent(object->GetTransform(), false);
    const Handle<Canvas> canvas = label->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    // Made as a screen canvas, it was moved to the screen's middle.
    label->GetTransform()->SetLocalPosition(Vector3::Zero());
    const auto size = static_cast<float>(std::max(fontSize, 1));
    // Multiplies with the number's scale of 0.2. At a font size of 30 the text is 30 * 0.1 * 0.2 =
    // 0.6 units high, if the parents are unscaled.
    label->GetTransform()->SetLocalScale(Vector3::One() * kUnitsPerFontPixel);
    // The box is held to a size of at least one pixel. A font size of 30 gives 120 by 45 pixels,
    // and the glyphs' box below matches it so that centring works on the same area.
    label->GetComponent<RectTransform>()->SetSizeDelta({size * 4, size * 1.5f});
    const Handle<GameObject> glyphs = GameObject::Create("Label");
    glyphs->GetTransform()->SetParent(label->GetTransform(), false);
    const Handle<TextGraphic> text = glyphs->AddComponent<TextGraphic>();
    glyphs->GetComponent<RectTransform>()->SetSizeDelta({size * 4, size * 1.5f});
    text->SetFont(&Font::Default());
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(fontColor);
    text->SetText(Format("{0}", number));
}

void ReferScale::Describe(ClassBuilder<ReferScale>& type) {
    BRASK_ENUM(DIRECTION, X, Y, Z);
    // The two limits are static, shared by all grids, and so are offered to scripts but not saved
    // with an object.
    type.Field("MaxLength", &MaxLength, Scripted)
        .Field("MinLength", &MinLength, Scripted)
        .Field("xLength", &ReferScale::xLength, Saved | Scripted)
        .Field("yLength", &ReferScale::yLength, Saved | Scripted)
        .Field("zLength", &ReferScale::zLength, Saved | Scripted)
        .Field("lineWidth", &ReferScale::lineWidth, Saved | Scripted)
        .Field("fontSize", &ReferScale::fontSize, Saved | Scripted)
        .Field("lineColor", &ReferScale::lineColor, Saved | Scripted)
        .Field("fontColor", &ReferScale::fontColor, Saved | Scripted)
        .Field("lineMaterial", &ReferScale::lineMaterial, Saved | Scripted)
        .Field("objMain", &ReferScale::objMain, Saved | Scripted)
        .Method("ReDraw", &ReferScale::ReDraw, Scripted);
}

}  // namespace BraskClient
