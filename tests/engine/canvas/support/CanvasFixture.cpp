/*
 * Sets up the small screen on which canvas tests draw, and turns its pixels into letters that a
 * test can compare as a string. A test adds elements by their area, then calls `Look`, which runs
 * a frame before it reads. `MakeSprite` uses the same letters in the other direction, so a picture
 * can be written and checked in one alphabet.
 */
#include "tests/engine/canvas/support/CanvasFixture.h"

#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/canvas/support/Gestures.h"

using namespace engine;

namespace test {
namespace {

/// Bits 0, 1 and 2 of a letter's place are red, green and blue.
constexpr std::string_view kLetters = "krgybmcw";
// Channels from 4 to 251 are neither off nor full and make the pixel a `?`.
constexpr int kTolerance = 3;

char LetterOf(Color32 color) {
    size_t place = 0;
    // Blue is taken first, so it ends in the highest bit. Yellow, with red and green full, goes 0,
    // 1, 3 and gives `y`. Alpha plays no part.
    for (const int channel : {color.b, color.g, color.r}) {
        if (channel > kTolerance && channel < 255 - kTolerance) {
            return '?';
        }
        place = place * 2 + (channel > kTolerance ? 1 : 0);
    }
    return kLetters[place];
}

Color ColorOf(char letter) {
    const size_t place = kLetters.find(letter);
    // The reverse of `LetterOf`: `c` is at place 6, binary 110, which gives green and blue without
    // red. A letter not in the list becomes transparent.
    return place == kLetters.npos ? Color::Clear() : Color(place & 1, place >> 1 & 1, place >> 2 & 1);
}

}  // namespace

CanvasFixture::CanvasFixture() {
    Screen::SetDisplaySize(100, 100);
    // All of it, whatever share of the display an earlier test in the process chose.
    if (!Window::IsOpen()) {
        Screen::SetResolution(100, 100, false);
    }
    backdrop = GameObject::Create("Backdrop")->AddComponent<Canvas>();
    // Keeps it beneath the test's canvas, so that a pixel nothing covers reads `k`.
    backdrop->SetSortingOrder(-1000);
    Image& black = Attach<Image>(*backdrop);
    black.SetColor(Color::Black());
    // Otherwise the pointer could hit the backdrop.
    black.SetRaycastTarget(false);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
}

void CanvasFixture::TearDown() {
    // A finger left down would still be down for the next test in the process. It is lifted while the test's objects
    // and their listeners still stand.
    for (const Touch& touch : std::vector(Input::Touches())) {
        if (!touch.IsOver()) {
            TouchUp(touch.position, touch.fingerId);
        }
    }
}

RectTransform& CanvasFixture::AddRect(const Rect& area, const Component* parent) {
    RectTransform& rect = *GameObject::Create("Element")->AddComponent<RectTransform>();
    rect.SetParent((parent ? parent : canvas.Get())->GetTransform(), false);
    // Offsets are measured from the anchors, so both anchors go to the parent's lower left corner
    // before the offsets are set.
    rect.SetAnchorMin(Vector2::Zero());
    rect.SetAnchorMax(Vector2::Zero());
    rect.SetOffsets(area.Min(), area.Max());
    return rect;
}

Image& CanvasFixture::AddImage(const Rect& area, const Color& color, const Component* parent) {
    Image& image = Add<Image>(area, parent);
    image.SetColor(color);
    return image;
}

Sprite& CanvasFixture::MakeSprite(std::initializer_list<std::string_view> rows, const Vector4& border) {
    // The first row sets the width. There must be at least one row, and no row may be shorter than
    // the first.
    const int width = static_cast<int>(rows.begin()->size());
    const int height = static_cast<int>(rows.size());
    Texture2D& texture = *CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Texture rows count from the bottom, so y = 0 reads the last row given.
            texture.SetPixel(x, y, ColorOf(rows.begin()[height - 1 - y][x]));
        }
    }
    // Without point filtering, neighbouring texels would blend into colours that read as `?`.
    texture.SetFilterMode(FilterMode::Point);
    texture.Apply();
    return *Sprite::Create(texture, Rect(0, 0, width, height), {0.5f, 0.5f}, 100, border);
}

void CanvasFixture::RunFrame() {
    FrameLoop::RunFrame(0.02);
}

std::string CanvasFixture::Look(std::initializer_list<Vector2> pixels) {
    RunFrame();
    std::string letters;
    for (const Vector2 pixel : pixels) {
        letters += LetterOf(BackBuffer::ReadPixel(Mathf::ToInt(pixel.x), Mathf::ToInt(pixel.y)));
    }
    return letters;
}

}  // namespace test
