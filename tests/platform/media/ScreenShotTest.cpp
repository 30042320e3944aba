/*
 * Checks how ScreenShot writes pictures, scales them, opens them and loads them for the album,
 * mostly by the Lua calls that follow. Files are read and written on other threads, so a test
 * starts something and then lets CallsAfterFrames run frames until a call is recorded. The
 * persistent folder is the meeting place: tests put pictures there and look at what the component
 * has left. A load and a shot influence each other, so the order of the calls on the component
 * matters in the album tests.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "engine/base/Files.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "platform/media/ScreenShot.h"
#include "tests/platform/media/MediaFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Screenshots : public MediaFixture {
protected:
    Screenshots() {
        RawImage& image = AddFullScreenImage();
        // A plain colour over the whole screen makes a pixel of the shot predictable.
        image.SetColor(Color::Red());
        shot = GameObject::Create("Photos")->AddComponent<ScreenShot>();
    }

    /// Runs frames until the scripts have been called, or else until `isDone` holds, as files are read and written on
    /// other threads, which a busy machine may hold up for long. Gives up after a minute of wall time.
    std::vector<std::string> CallsAfterFrames(const std::function<bool()>& isDone = [] { return false; }) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            RunFrame();
            // The calls are taken before isDone is asked, so an empty list comes back only if the
            // condition held without a call. Cases that expect no call need such a condition, or
            // they would wait out the minute.
            if (std::vector<std::string> calls = lua.TakeCalls(); !calls.empty() || isDone()) {
                return calls;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Records the failure without leaving the test, so the caller goes on with an empty list.
        ADD_FAILURE() << "Nothing came of it within a minute.";
        return {};
    }

    /// The pictures there; the log lies beside them.
    std::vector<std::string> PersistentFiles() const {
        std::vector<std::string> files = Files::ListFiles(Application::PersistentDataPath());
        std::erase_if(files, [](const std::string& file) { return !file.ends_with(".png"); });
        return files;
    }

    std::string WritePng(std::string_view name, const Color& color) const {
        Texture2D picture(4, 2, TextureFormat::RGBA32, false);
        // The picture is 4 x 2, hence the 8 colours. PNG data is written whatever ending the name
        // has.
        picture.SetPixels(std::vector<Color>(8, color));
        return Files::Write(Persistent(name), picture.EncodeToPNG()), Persistent(name);
    }

    Handle<ScreenShot> shot;
};

TEST_F(Screenshots, AFullShotWritesThePictureAndAJpegThumbnailAndOpensTheShareScreen) {
    shot->DoScreenShot("123");
    const std::vector<std::string> calls = CallsAfterFrames();
    const std::vector<std::string> files = PersistentFiles();
    ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
    // The file name is the given text, a fixed middle part and a stamp of 9 to 14 digits that
    // begins with 20.
    const std::regex pattern(R"((small_)?123_TRVK_20\d{7,12}\.png)");
    EXPECT_TRUE(std::regex_match(files[0], pattern)) << files[0];
    // The thumbnail has the same stamp, so its name can be derived from the picture's. The order
    // relies on digits being listed before letters.
    EXPECT_EQ(files[1], "small_" + files[0]);
    EXPECT_THAT(calls, ElementsAre(testing::HasSubstr(", " + files[0] + ")")));
    EXPECT_TRUE(calls[0].starts_with("PhotoModel.OpenPhotoShare("));

    Texture2D full;
    ASSERT_TRUE(full.LoadImage(Files::Read(Persistent(files[0]))));
    EXPECT_EQ(full.Width(), kWidth);
    EXPECT_EQ(full.GetPixel(5, 5), Color::Red());
    const std::string thumbnail = Files::Read(Persistent(files[1]));
    EXPECT_TRUE(thumbnail.starts_with("\xFF\xD8")) << "JPEG data, whatever the name says";
    Texture2D small;
    ASSERT_TRUE(small.LoadImage(thumbnail));
    // A tenth of the screen: 320 x 180 becomes 32 x 18.
    EXPECT_EQ(small.Width(), 32);
    EXPECT_EQ(small.Height(), 18);
}

TEST_F(Screenshots, TheFaceEditorsPhotoIsHandedOnOnlyOnceTheNewOneIsWritten) {
    // The old file has the same name but is no picture. If the photo were handed on too early,
    // this text would still be there and LoadImage would fail below.
    Files::Write(Persistent("7_kneadface.png"), "the picture of last time");
    shot->DoScreenShot("7_kneadface.png");
    EXPECT_THAT(CallsAfterFrames(), ElementsAre("KneadFaceSceneModel.SendKneadFacePhotoObjToOSS(7_kneadface.png)"));
    // This name is used as it stands, without a stamp, and no thumbnail is written beside it.
    EXPECT_THAT(PersistentFiles(), ElementsAre("7_kneadface.png"));
    Texture2D photo;
    EXPECT_TRUE(photo.LoadImage(Files::Read(Persistent("7_kneadface.png"))));
}

TEST_F(Screenshots, TextureCutScalesByNearestNeighbour) {
    const Handle<Texture2D> source = CreateObject<Texture2D>(1920, 1080, TextureFormat::RGBA32, false);
    // At a scale of 0.1 the target pixel (191, 107) reads the source at (1910, 1070). Only that
    // one pixel is blue, so averaging the neighbours would give a different colour.
    source->SetPixel(1910, 1070, Color::Blue());
    const Handle<Texture2D> small = ScreenShot::TextureCut(source, 0.1f, true);
    EXPECT_EQ(small->Width(), 192);
    EXPECT_EQ(small->Height(), 108);
    EXPECT_EQ(small->GetPixel(191, 107), Color::Blue());
    EXPECT_EQ(small->GetPixel(190, 107), Color::Clear());
    EXPECT_EQ(ScreenShot::TextureCut(source, 0.1f, false)->Format(), TextureFormat::RGB24);
    // Scales of 1 and 0 return the very same texture and not a copy, so a caller that destroys the
    // result would destroy its source too.
    EXPECT_EQ(ScreenShot::TextureCut(source, 1, true), source);
    EXPECT_EQ(ScreenShot::TextureCut(source, 0, true), source);
    EXPECT_FALSE(ScreenShot::TextureCut({}, 0.5f, true));
}

TEST_F(Screenshots, OnlyJpegAndPngPicturesFromOutsideOpen) {
    const std::string png = WritePng("Holiday.png", Color::Green());
    // The ending is in capitals and the data is still PNG, so the ending is matched without regard
    // to case and does not have to fit the content.
    Files::Move(png, Persistent("HOLIDAY.JPG"));
    // The data could be decoded, so it is the ending that keeps this file out.
    WritePng("anim.gif", Color::Green());
    shot->OpenOtherPhoto(Persistent("anim.gif"));
    shot->OpenOtherPhoto(Persistent("missing.png"));
    shot->OpenOtherPhoto("");
    // No frame is run, because an accepted picture is handed to the scripts within the call
    // itself, as the last case shows.
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    shot->OpenOtherPhoto(Persistent("HOLIDAY.JPG"));
    EXPECT_THAT(lua.TakeCalls(), ElementsAre(testing::HasSubstr("HOLIDAY.JPG, true, true)")));
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(Screenshots, AlbumPhotosLoadOneAtATime) {
    WritePng("a.png", Color::Green());
    shot->LoadPhoto(5, "a.png");
    // Dropped and not queued: the album has to ask again once the first load has finished.
    shot->LoadSmallPhoto(6, "a.png");
    EXPECT_THAT(CallsAfterFrames(), ElementsAre(testing::StartsWith("PhotoModel.SetAlbumTex(5, ")));
    RunFrame();
    EXPECT_THAT(lua.TakeCalls(), IsEmpty()) << "The second load was asked for while the first ran.";

    shot->LoadSmallPhoto(6, "a.png");
    EXPECT_THAT(CallsAfterFrames(), ElementsAre(testing::StartsWith("PhotoModel.SetSmallAlbumTex(6, ")));
}

TEST_F(Screenshots, AnAbandonedOrFailedLoadLetsTheNextOneRun) {
    WritePng("a.png", Color::Green());
    shot->LoadPhoto(5, "a.png");
    // The shot comes while photo 5 is loading. The abandoned load must not leave the component
    // busy, or photo 8 would be dropped.
    shot->DoScreenShot("abandon");
    lua.TakeCalls();
    shot->LoadPhoto(8, "a.png");
    // Contains allows other calls to arrive in the same frame.
    EXPECT_THAT(CallsAfterFrames(), testing::Contains(testing::StartsWith("PhotoModel.SetAlbumTex(8, ")));

    // A folder of that name exists but cannot be read as a file. It is handed on for upload, while
    // a missing file and a path that leads out of the folder are not.
    Files::MakeFolders(Persistent("broken.png"));
    const LogCapture errors;
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"broken.png", {"PhotoModel.UploadPhoto(broken.png)"}},
        {"missing.png", {}},
        {"../outside.png", {}},
    };
    int errorsSoFar = 0;
    for (const auto& [name, expected] : cases) {
        shot->LoadPhoto(9, name);
        // Each of these loads ends in an error in the game log, whether or not it hands anything on.
        ++errorsSoFar;
        // The count covers the whole test, so the limit rises by one with each case. Without it,
        // the two cases that make no call would run into the timeout.
        EXPECT_EQ(CallsAfterFrames([&] { return log.Count("Error\t") >= errorsSoFar; }), expected) << name;
    }
    EXPECT_EQ(errors.Count("Error"), 0) << "Debugger lines go to the game log";
    EXPECT_EQ(log.Count("Error\t"), 3) << log.Text();
    // After three failures a good load still runs, so a failed one does not leave the component
    // busy either.
    shot->LoadPhoto(10, "a.png");
    EXPECT_THAT(CallsAfterFrames(), ElementsAre(testing::StartsWith("PhotoModel.SetAlbumTex(10, ")));
}

}  // namespace
}  // namespace test
