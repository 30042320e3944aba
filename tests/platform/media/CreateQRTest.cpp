/*
 * Makes QR codes with CreateQR and checks them in two ways. The code is drawn on the small test
 * screen, saved as a PNG and read back by the external zbarimg tool, which proves that a scanner
 * can read it. Single pixels of the texture, or of the array that Encode returns, show where the
 * icon and the modules lie.
 */
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector2Int.h"
#include "platform/media/CreateQR.h"
#include "tests/platform/media/MediaFixture.h"
#include "tests/support/Folders.h"

#include <cstdlib>

namespace test {
namespace {

using namespace BraskClient;
using namespace engine;

class QrCodes : public MediaFixture {
protected:
    // Both anchors sit at the centre, so the size delta is the size itself: 170 x 170 on a screen
    // 180 high, which leaves 5 pixels above and below. The component draws into this image, so it
    // is set before a test calls CreatQr.
    QrCodes() {
        RawImage& image = AddFullScreenImage();
        RectTransform& rect = *image.GetRectTransform();
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta({170, 170});
        qr = image.GetGameObject()->AddComponent<CreateQR>();
        qr->image = &image;
    }

    /// What zbarimg reads from a screenshot of the frame.
    std::string ReadScreen() const {
        // The new texture has to be drawn before the back buffer is saved.
        RunFrame();
        const std::string path = m_folder / "screen.png";
        BackBuffer::SavePng(path);
        // The temporary folder belongs to the test, so a copy for looking at goes elsewhere. Each
        // call overwrites the last one.
        if (const char* folder = std::getenv("BRASK_SCREENSHOTS")) {
            BackBuffer::SavePng(std::string(folder) + "/qr.png");
        }
        // The tool ends its output with a newline, which the tests add to the expected text. If
        // the tool is not installed, the output is empty and the comparison fails.
        return Output("zbarimg --quiet --raw " + path + " 2>/dev/null");
    }

    Texture2D& Shown() const { return *qr->image->GetTexture().As<Texture2D>(); }

    static Handle<Texture2D> SolidIcon(int size, const Color& color) {
        const Handle<Texture2D> icon = CreateObject<Texture2D>(size, size, TextureFormat::RGBA32, false);
        icon->SetPixels(std::vector<Color>(static_cast<size_t>(size) * size, color));
        icon->Apply();
        return icon;
    }

    TempFolder m_folder;
    Handle<CreateQR> qr;
};

TEST_F(QrCodes, AScreenshotOfTheCodeReadsAsItsText) {
    // The second text has characters outside ASCII, so its encoding must survive the way to the
    // screen and back.
    for (const std::string text : {"https://brask.test/invite?code=42", "Ann 的邀请码 7"}) {
        qr->CreatQr(text);
        EXPECT_EQ(Shown().Width(), 256);
        EXPECT_EQ(ReadScreen(), text + "\n");
    }
}

TEST_F(QrCodes, TheIconCoversTheCentreAndTheCodeStillReads) {
    const std::string text = "https://brask.test/room/12";
    qr->CreatQr(text, SolidIcon(64, Color::Red()));
    const Texture2D& code = Shown();
    ASSERT_EQ(code.Width(), 256);
    // The icon starts at (256 - 64) / 2 = 96 and ends at 96 + 63 = 159. The cases take the pixels
    // just inside and just outside these bounds.
    const std::pair<Vector2Int, bool> cases[] = {
        {{128, 128}, true},  {{96, 96}, true},   {{159, 159}, true},  {{95, 128}, false},
        {{160, 128}, false}, {{128, 95}, false}, {{128, 160}, false},
    };
    for (const auto& [pixel, isIcon] : cases) {
        EXPECT_EQ(code.GetPixel(pixel.x, pixel.y) == Color::Red(), isIcon) << pixel.x << ", " << pixel.y;
    }
    EXPECT_EQ(ReadScreen(), text + "\n");

    // An icon larger than the 256 pixels of the code covers it from corner to corner instead of
    // writing outside it.
    qr->CreatQr(text, SolidIcon(300, Color::Green()));
    EXPECT_EQ(Shown().GetPixel(0, 0), Color::Green());
    EXPECT_EQ(Shown().GetPixel(255, 255), Color::Green());
}

TEST_F(QrCodes, EncodeScalesWholeModulesIntoTheMiddle) {
    // Version 1 has 21 modules, and the quiet zone 4 on each side: 29 modules of 3 pixels, 6 pixels left over at
    // either side. The outer corners of the three finders are black, the quiet zone white.
    const std::vector<Color32> colors = CreateQR::Encode("x", 100, 100);
    // The rows run from the bottom up, so yFromTop 0 is row 99 of the array.
    const auto at = [&](int x, int yFromTop) { return colors[static_cast<size_t>(99 - yFromTop) * 100 + x]; };
    // The margin of 6 and the quiet zone of 4 * 3 = 12 pixels put the first finder pixel at 18; 17
    // is still white.
    EXPECT_EQ(at(6 + 12, 6 + 12).r, 0);
    EXPECT_EQ(at(6 + 11, 6 + 12).r, 255);
    // The last of the 21 modules is number 4 + 20 = 24 and covers offsets 72 to 74, so 75 is in
    // the quiet zone again.
    EXPECT_EQ(at(6 + 72, 6 + 12).r, 0);
    EXPECT_EQ(at(6 + 75, 6 + 12).r, 255);
    EXPECT_EQ(at(6 + 12, 6 + 72).r, 0);
    // The largest QR code holds fewer than 3000 bytes, so this text cannot be encoded and Encode
    // has to throw.
    EXPECT_THROW(CreateQR::Encode(std::string(8000, 'a'), 100, 100), std::exception);
}

}  // namespace
}  // namespace test
