/*
 * Checks where the manager finds a bundle: in the package, in the download folder, or nowhere for
 * a name that points outside. The fixture offers one packaged text, and tests add downloaded files
 * beside it to see which source answers. Once its index is ready, the manager asks that instead of
 * the disk.
 */
#include "assets/AssetBundleFileManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Files.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "tests/assets/support/PackedPackage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using Manager = BraskEngine::AssetBundleFileManager;
using testing::EndsWith;

class BundleLocations : public test::FreshSceneTest {
protected:
    static constexpr char kBundle[] = "news___txt.ab";

    // Dereferences the bundle without a check, so it suits only names that the manager can open.
    static std::string News() { return Manager::LoadAssetBundle(kBundle)->LoadAsset<TextAsset>("News")->Bytes(); }

    static bool IsDownloaded(std::string_view name) {
        std::string path;
        return Manager::CheckBundleFileExists(name, path);
    }

    static void Download(const std::string& name) { Files::Write(Manager::GetDownloadPath() + name, ""); }

    test::PackedPackage m_package = {{"News.txt", "packaged"}};
};

TEST_F(BundleLocations, EveryPlatformFindsThePackagedFileAndADownloadedOneWins) {
    const std::pair<RuntimePlatform, std::string> platforms[] = {
        {RuntimePlatform::Android, "/Data!assets/"},
        {RuntimePlatform::IPhonePlayer, "/Data/Raw/"},
        {RuntimePlatform::WindowsPlayer, "/Data/StreamingAssets/"}};
    for (const auto& [platform, folder] : platforms) {
        m_package.Install(platform);
        EXPECT_THAT(Manager::GetBundlePath(kBundle), EndsWith(folder + "Android/AllResources/" + kBundle));
        EXPECT_EQ(News(), "packaged");
    }

    // Packed but not installed: only the one bundle file is copied to the download folder, under
    // the packaged name, so the changed text shows which copy was read.
    test::PackedPackage update({{"News.txt", "downloaded"}});
    update.Pack();
    Files::Copy(update.BundleFile(kBundle), Manager::GetDownloadPath() + kBundle);
    EXPECT_EQ(News(), "downloaded");
}

TEST_F(BundleLocations, AReadyIndexAnswersInPlaceOfTheFileSystem) {
    m_package.Install();
    Manager::InitAbHashSet();
    EXPECT_FALSE(Manager::IsIndexReady()) << "there is no folder to list";

    Download("listed");
    Download("below/hidden.ab");
    Manager::InitAbHashSet();
    // Added while the listing may still be running; the entry has to be there when the index
    // becomes ready.
    Manager::AddHashSet("added.ab");
    while (!Manager::IsIndexReady()) {
        std::this_thread::yield();
    }
    // Written after the listing ended, so the index does not know it. `CheckFileExist` still finds
    // it below, because that call looks past the index.
    Download("late.ab");

    EXPECT_TRUE(IsDownloaded("listed"));
    EXPECT_TRUE(IsDownloaded("added.ab"));
    EXPECT_FALSE(IsDownloaded("below/hidden.ab"));
    EXPECT_FALSE(IsDownloaded("late.ab"));
    EXPECT_TRUE(Manager::CheckFileExist("late.ab"));

    // A listing that is cut short must not leave a half-filled index in force.
    Manager::InitAbHashSet();
    Manager::Reset();
    // Gives the listing that was cut short time to end, so that a late result would show itself as
    // a ready index.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Manager::IsIndexReady());
    EXPECT_TRUE(IsDownloaded("late.ab"));
}

TEST_F(BundleLocations, ANameCannotLeaveItsFolder) {
    m_package.Install();
    // The file is really written outside the folder, so the refusals below cannot come from its
    // absence.
    Download("../outside.ab");
    test::LogCapture log;

    for (const std::string& name :
         {std::string("../outside.ab"), std::string("../../lua"), m_package.BundleFile(kBundle)}) {
        EXPECT_FALSE(IsDownloaded(name));
        EXPECT_FALSE(Manager::CheckFileExist(name));
        EXPECT_EQ(Manager::GetInPackagePath(name), "");
        EXPECT_EQ(Manager::LoadAssetBundle(name), nullptr);
    }
}

}  // namespace
