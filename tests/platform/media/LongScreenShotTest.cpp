/*
 * Takes pictures of a strip that may be wider than the screen and checks that the joined picture
 * shows it whole. AddRuler builds a strip whose colours tell each place from its neighbours,
 * TakeShot starts the shot from Lua and runs frames until the callback comes, and WrongColumns
 * compares the result with the colours that the ruler should have. The strip has to be set as
 * mImgTrans before each shot. The saved file and the case without a camera are checked as well.
 */
#include "engine/base/Files.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture2D.h"
#include "platform/media/ScreenShotLongPicture.h"
#include "tests/platform/media/MediaFixture.h"

#include <algorithm>
#include <cstdlib>

namespace test {
namespace {

using namespace BraskClient;
using namespace engine;

// The widths in the tests are multiples of this, so the last bar ends with the strip.
constexpr int kBar = 20;
// The colours repeat every 6 * 20 = 120 units, and the screen's 320 is no multiple of that. A
// piece that is repeated or off by one screen therefore shows wrong colours.
const Color kPalette[] = {Color::Red(),    Color::Green(),   Color::Blue(),
                          Color::Yellow(), Color::Magenta(), Color::Cyan()};

/// A ruler on a strip: bars of six colours along the top half, grey below.
class LongPictures : public MediaFixture {
protected:
    LongPictures() {
        camera = GameObject::Create("UICamera")->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Black is neither a bar's colour nor the grey below, so a gap in the picture counts as
        // wrong.
        camera->SetBackgroundColor(Color::Black());
        root = GameObject::Create("UIManager")->AddComponent<Canvas>();
        root->SetRenderMode(RenderMode::ScreenSpaceCamera);
        root->SetWorldCamera(camera);
        // The component reads the root's width when it is made, as the game's screens have it laid out by then.
        RunFrame();
        shot = root->GetGameObject()->AddComponent<ScreenShotLongPicture>();
        lua.SetGlobal("shot", shot);
        lua.SetGlobal("camera", camera);
    }

    /// A strip `width` units wide whose left edge is `inset` units right of the screen's.
    RectTransform& AddRuler(int width, int inset) const {
        RectTransform& strip = *GameObject::Create("Strip")->AddComponent<RectTransform>();
        strip.SetParent(root->GetTransform(), false);
        strip.SetAnchorMin({0.5f, 0.5f});
        strip.SetAnchorMax({0.5f, 0.5f});
        // With the pivot on the left edge and the anchors at the screen's centre, x is the place
        // of the left edge. An inset of 50 gives 50 - 160 = -110, which is 50 units right of the
        // screen's edge at -160.
        strip.SetPivot({0, 0.5f});
        strip.SetSizeDelta({static_cast<float>(width), kHeight});
        strip.SetAnchoredPosition({static_cast<float>(inset - kWidth / 2), 0});
        for (int left = 0; left < width; left += kBar) {
            // The bar at left = 140 is number 7 and takes colour 7 % 6 = 1, green. WrongColumns
            // works out the colour in the same way, so the two must change together.
            Add(strip, {static_cast<float>(left), kHeight / 2, kBar, kHeight / 2}, kPalette[left / kBar % 6]);
        }
        Add(strip, {0, 0, static_cast<float>(width), kHeight / 2}, Color::Gray());
        return strip;
    }

    static void Add(RectTransform& strip, const Rect& area, const Color& color) {
        Image& image = *GameObject::Create("Bar")->AddComponent<Image>();
        RectTransform& rect = *image.GetRectTransform();
        rect.SetParent(&strip, false);
        // Both anchors are at the strip's lower left corner, so the offsets are the area's own
        // corners measured from there.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetOffsets(area.Min(), area.Max());
        image.SetColor(color);
    }

    /// Takes the shot and gives the joined picture, once the script has it.
    Handle<Texture2D> TakeShot() {
        lua.Run(R"(shot:DoScreenShot("ruler", camera, {name = "shot"}, function(t, texture, name)
            result = texture
            Note("done", t, name)
        end))");
        // TakeCalls empties the record, so the call that ends this loop is not seen again by the
        // next shot. After 200 frames the wait ends without one.
        for (int frame = 0; frame < 200 && lua.TakeCalls().empty(); ++frame) {
            RunFrame();
        }
        return lua.Eval<Handle<Texture2D>>("result");
    }

    Handle<Camera> camera;
    Handle<Canvas> root;
    Handle<ScreenShotLongPicture> shot;
};

/// How far the picture's colours stray from the ruler's, column by column, away from the bars' edges.
int WrongColumns(const Texture2D& picture) {
    const int kHeight = picture.Height();
    int wrong = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        // Places 3 to 16 of each 20 pixels are compared; the three at either side may be blended
        // with the next bar.
        const int place = x % kBar;
        if (place < 3 || place > kBar - 4) {
            continue;
        }
        // Three quarters up lies in the middle of the bars, and one quarter up in the middle of
        // the grey. An upside-down picture would fail at both.
        const Color top = picture.GetPixel(x, 3 * kHeight / 4);
        const Color expected = kPalette[x / kBar % 6];
        const Color bottom = picture.GetPixel(x, kHeight / 4);
        const auto near = [](const Color& a, const Color& b) {
            return std::abs(a.r - b.r) < 0.15f && std::abs(a.g - b.g) < 0.15f && std::abs(a.b - b.b) < 0.15f;
        };
        wrong += near(top, expected) && near(bottom, Color::Gray()) ? 0 : 1;
    }
    return wrong;
}

TEST_F(LongPictures, TheJoinedPictureIsTheRulerWithoutSeamsUpright) {
    // The screen is 320 wide, so 800 makes 320 + 320 + 160. With inset 200 the strip would reach
    // 400 and has to move. With inset 60 it would reach 560, so it starts from the left edge and
    // is taken as 320 + 180.
    const std::tuple<int, int, const char*> cases[] = {
        {800, 0, "three pieces, the last a half"},
        {640, 0, "two whole screens"},
        {200, 50, "one piece where it stands"},
        {200, 200, "one piece, slid left to fit"},
        {500, 60, "slid to the left edge, then two pieces"},
    };
    for (const auto& [width, inset, what] : cases) {
        RectTransform& strip = AddRuler(width, inset);
        shot->mImgTrans = &strip;
        const Vector3 before = strip.LocalPosition();
        const Handle<Texture2D> picture = TakeShot();
        ASSERT_TRUE(picture) << what;
        if (const char* folder = std::getenv("BRASK_SCREENSHOTS")) {
            Files::Write(Files::Join(folder, "ruler" + std::to_string(width) + ".png"), picture->EncodeToPNG());
        }
        EXPECT_EQ(picture->Width(), width) << what;
        EXPECT_EQ(picture->Height(), kHeight) << what;
        EXPECT_EQ(WrongColumns(*picture), 0) << what;
        // The shot slides the strip along, and has to put it back where it was.
        EXPECT_EQ(strip.LocalPosition(), before) << what;
        // Removed at once, or it would still be drawn together with the next ruler.
        DestroyImmediate(strip.GetGameObject());
    }
    const std::vector<std::string> files = Files::ListFiles(Application::PersistentDataPath());
    const auto shot =
        std::ranges::find_if(files, [](const std::string& file) { return file.starts_with("ruler_TRVK_"); });
    ASSERT_NE(shot, files.end());
    EXPECT_TRUE(shot->ends_with(".png"));
    // The first two bytes are those of a JPEG, although the name ends in .png.
    EXPECT_TRUE(Files::Read(Files::Join(Application::PersistentDataPath(), *shot)).starts_with("\xFF\xD8"));
}

TEST_F(LongPictures, WithoutACameraNothingHappens) {
    AddRuler(400, 0);
    lua.Run(R"(shot:DoScreenShot("ruler", nil, {}, function() Note("done") end))");
    // Gives a late callback time to arrive, so that its absence means something.
    for (int frame = 0; frame < 40; ++frame) {
        RunFrame();
    }
    EXPECT_TRUE(lua.TakeCalls().empty());
    EXPECT_TRUE(log.Contains("ScreenShotLongPicture DoScreenShot(): uiCamera is null"));
}

}  // namespace
}  // namespace test
