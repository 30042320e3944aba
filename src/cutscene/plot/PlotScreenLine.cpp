/*
 * Turns a reference size into an aspect ratio, compares it with the screen's and caches the two
 * rectangles that the GUI pass draws. Init creates the shared instance on demand and hands over to
 * SetData, which stores the ratio and tints a 1x1 texture. Refresh computes the rectangles, from
 * SetData and again from Update whenever the screen's size has changed, so OnGUI does no
 * arithmetic.
 */
#include "cutscene/plot/PlotScreenLine.h"

#include "core/Debugger.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "engine/gui/Gui.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace PlotEditor {

void PlotScreenLine::Init(const Vector2& size, const Color& color) {
    if (!line) {
        line = GameObject::Create("Line")->AddComponent<PlotScreenLine>();
    }
    line->SetData(size, color);
}

void PlotScreenLine::Awake() {
    width = Screen::Width();
    height = Screen::Height();
    if (!t) {
        t = CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    }
    GetGameObject()->SetHideFlags(HideFlags::HideAndDontSave);
}

void PlotScreenLine::SetData(const Vector2& size, const Color& color) {
    // The ratio divides by the height, so a zero height is refused before anything changes: the
    // former ratio, colour and rectangles stay in use.
    if (size.y == 0) {
        Debugger::LogError("size.y == 0");
        return;
    }
    aspect = size.x / size.y;
    if (t) {
        t->SetPixel(0, 0, color);
        t->Apply();
    }
    Refresh();
}

void PlotScreenLine::Update() {
    if (Screen::Width() != width || Screen::Height() != height) {
        width = Screen::Width();
        height = Screen::Height();
        Refresh();
    }
}

void PlotScreenLine::Refresh() {
    if (height == 0) {
        Debugger::LogError("height == 0");
        return;
    }
    if (aspect == 0) {
        Debugger::LogError("aspect == 0");
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // On a 2000x1000 screen with aspect 1.5 the picture is 1500 wide, so offset is 250 and the
    // columns stand at x = 250 and x = 1750.
    if (aspect < w / h) {
        drawLine = true;
        const float offset = (w - aspect * h) * 0.5f;
        rect1 = Rect(offset, 0, 1, h);
        // On a 1000x1000 screen with aspect 2 the picture is 500 high, so the rows lie at y = 250
        // and y = 750.
        rect2 = Rect(w - offset, 0, 1, h);
    } else if (aspect > w / h) {
        drawLine = true;
        const float offset = (h - w / aspect) * 0.5f;
        rect1 = Rect(0, offset, w, 1);
        rect2 = Rect(0, h - offset, w, 1);
    } else {
        drawLine = false;
    }
}

void PlotScreenLine::OnGUI() {
    if (drawLine && t) {
        Gui::DrawTexture(rect1, t);
        Gui::DrawTexture(rect2, t);
    }
}

void PlotScreenLine::Describe(ClassBuilder<PlotScreenLine>& type) {
    using Self = PlotScreenLine;
    type.Field("width", &Self::width, ByName)
        .Field("height", &Self::height, ByName)
        .Field("aspect", &Self::aspect, ByName)
        .Field("drawLine", &Self::drawLine, ByName)
        .Method("Init", &Self::Init, ByName)
        .Method("SetData", &Self::SetData, ByName);
}

}  // namespace PlotEditor
