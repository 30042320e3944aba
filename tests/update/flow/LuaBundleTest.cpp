/*
 * Runs LuaBundle::ReplaceFromPackage once for each platform row and checks that the packaged
 * bundle ends up at the installed path, and that the deletion is logged only for a Windows player
 * that already had a bundle.
 */
#include <gtest/gtest.h>

#include "core/Define.h"
#include "engine/base/Files.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "update/flow/LuaBundle.h"

namespace {

using namespace BraskClient;
using namespace engine;

constexpr std::string_view kDeleteLine = "pc platform delete lua files before copy";

TEST(LuaBundle, AFirstRunReplacesTheInstalledBundleAndOnWindowsSaysItDeletesItFirst) {
    const test::FreshScene fresh;
    struct Case {
        RuntimePlatform platform;
        bool installed;
        int deleteLines;
    };
    for (const Case& row :
         {Case{RuntimePlatform::WindowsPlayer, true, 1}, Case{RuntimePlatform::WindowsPlayer, false, 0},
          Case{RuntimePlatform::IPhonePlayer, true, 0}}) {
        const test::TestApplication application(row.platform);
        const test::GameLog log;
        application.WriteStreamingAsset(LuaBundle::SourceName(), "packaged");
        // Without this step the row starts with no older bundle written, so the call has nothing
        // to announce as deleted and the expected count is 0 even on Windows.
        if (row.installed) {
            Files::MakeFolders(Define::DownLoadPath());
            Files::Write(LuaBundle::InstalledPath(), "an older bundle");
        }

        LuaBundle::ReplaceFromPackage();
        EXPECT_EQ(Files::Read(LuaBundle::InstalledPath()), "packaged");
        EXPECT_EQ(log.Count(kDeleteLine), row.deleteLines) << log.Text();
    }
}

}  // namespace
