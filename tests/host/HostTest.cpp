/*
 * Calls the host objects of a desktop run by class and method name and compares the outcome with
 * files, settings and notes. The fixture installs the host before each test and keeps the current
 * activity, which several calls go through or receive. Some answers come back at once, others
 * through a callback object whose methods the test defines. The message plugin calls it from
 * another thread, while the album's results are read once the main thread's posted work has run.
 */
#include <gmock/gmock.h>

#include <future>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/base/Settings.h"
#include "engine/device/Host.h"
#include "host/Install.h"
#include "host/Transcript.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using HostRef = std::shared_ptr<HostObject>;

class DesktopHost : public test::FreshSceneTest {
protected:
    void SetUp() override {
        // The activity is asked for only after Install, which sets up the host that answers.
        brask::host::Install();
        activity = Host::CurrentActivity();
    }

    TestApplication application;
    HostRef activity;
};

TEST_F(DesktopHost, ReadsAndCopiesPackagedFilesAndNothingElse) {
    application.WriteStreamingAsset("a/table", "0123456789");
    // No step of the test makes the folder "new", so the copy has to create it.
    const std::string target = Application::PersistentDataPath() + "/new/table";
    activity->Call("CopyAssetsFile", "a/table", target, "4");
    EXPECT_EQ(Files::Read(target), "0123456789");
    EXPECT_EQ(activity->Call<std::string>("getFromAssets", "a/table"), "0123456789");

    // A missing asset reads as an empty value, whereas a path that climbs out of the packaged
    // files throws.
    EXPECT_TRUE(activity->Call<Value>("getFromAssets", "missing").IsEmpty());
    EXPECT_THROW(activity->Call("getFromAssets", "../../settings.json"), Error);
    // A failed copy must leave the target as the earlier copy wrote it, which the next line
    // checks.
    EXPECT_THROW(activity->Call("CopyAssetsFile", "missing", target, "4"), Error);
    EXPECT_EQ(Files::Read(target), "0123456789");
}

TEST_F(DesktopHost, TellsOfMemoryAndStorageInBytesAndIsNoEmulator) {
    // The setting counts in units of 1,048,576 bytes: 6144 times that is the 6,442,450,944
    // expected below.
    Settings::Set("device.memorySize", 6144);
    const HostRef memory = Host::New("android.app.ActivityManager$MemoryInfo");
    // The answer is written into the object passed in, from which the total is then read.
    activity->Call<HostRef>("getSystemService", "activity")->Call("getMemoryInfo", memory);
    EXPECT_EQ(memory->Get<int64_t>("totalMem"), 6'442'450'944);
    EXPECT_GT(activity->Call<int64_t>("getSDAvailableSize"), 0);

    EXPECT_EQ(activity->Call<std::string>("propFinder", "ro.product.cpu.abi"), "arm64-v8a");
    EXPECT_THAT(activity->Call<std::vector<std::string>>("getABIList"), testing::ElementsAre("arm64-v8a"));
    for (const char* check : {"notHasLightSensorManager", "notHasBlueTooth", "isFeatures"}) {
        EXPECT_FALSE(activity->Call<bool>(check)) << check;
    }
}

TEST_F(DesktopHost, TheSecurityPluginHandsMessagesBackFromAnotherThread) {
    std::string received;
    std::promise<void> last;
    const HostRef callback = HostObject::Create("Callback");
    callback->Define("onSuccess", [&](const HostRef& result) {
        EXPECT_FALSE(MainThread::IsCurrent());
        const Value bytes = result->GetField("Buffer");
        received +=
            fmt::format("{}:{} ", result->Call<int>("getCommand"), bytes.IsEmpty() ? "none" : bytes.As<std::string>());
        // The message without bytes is sent last, so its arrival ends the wait. Since set_value
        // follows the append, the main thread sees the finished text once the wait is over.
        if (bytes.IsEmpty()) {
            last.set_value();
        }
    });
    const HostRef plugin = Host::GetClass("com.zelvane.securitylibrary.Security");
    plugin->Call("SendSecurityMessage", activity, callback, 0, 7, "Name", "bytes");
    plugin->Call("SendSecurityMessage", activity, callback, 0, 8, nullptr);
    last.get_future().wait();
    Application::Shutdown();
    EXPECT_EQ(received, "7:bytes 8:none ");
}

TEST_F(DesktopHost, TheMonitoringSdkNotesEachCall) {
    // Empties the transcript first, so that the exact list below holds this test's calls alone.
    brask::host::Transcript::Take();
    const HostRef sdk = Host::New("com.zelvane.vantor.Vantor");
    sdk->Call("init", "app", "key", "game", 2, "Mesa", "llvmpipe", "3.2");
    sdk->Call("VantorUpdate", int64_t{16});
    sdk->Call("loadLevelAndQuality", "Town", 3);
    EXPECT_THAT(brask::host::Transcript::Take(),
                testing::ElementsAre("Vantor/init app key game 2 Mesa llvmpipe 3.2", "Vantor/VantorUpdate 16",
                                     "Vantor/loadLevelAndQuality Town 3"));
}

TEST_F(DesktopHost, TheAlbumIsAFolderThatNeedsPermission) {
    const LogCapture log;
    const std::string picture = application.WriteStreamingAsset("shot.png", "pixels");
    std::vector<bool> results;
    const HostRef callback = HostObject::Create("Callback");
    callback->Define("onComplete", [&](bool isSaved) { results.push_back(isSaved); });
    const auto save = [&](std::string_view name) {
        return Host::GetClass("com.zelvane.gallery.Gallery")
            ->Call<std::string>("SaveImageToGallery", picture, "Album", name, callback);
    };

    EXPECT_EQ(save("one.png"), "Granted");
    // The returned word tells of the permission, not of the outcome: this name climbs out of the
    // album and is Granted too, yet no file for it is listed at the end.
    EXPECT_EQ(save("../two.png"), "Granted");
    Settings::Set("device.albumPermission", "Denied");
    EXPECT_EQ(save("three.png"), "Denied");
    MainThread::RunPosted();

    EXPECT_THAT(results, testing::ElementsAre(true, false));
    EXPECT_THAT(Files::ListFiles(Application::PersistentDataPath() + "/Albums", Files::Depth::All),
                testing::ElementsAre("Album/one.png"));
}

}  // namespace
}  // namespace test
