#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/Folders.h"

namespace {

using testing::HasSubstr;

TEST(PackCommand, PacksAddedFoldersAndReportsAFaultWithItsExitCode) {
    const test::TempFolder folder;
    const auto pack = [&] {
        const std::string command = fmt::format("cd '{}' && '{}' package --add Art=art -v source package >output 2>&1",
                                                folder.Path(), test::ProgramPath("brask-pack"));
        const int status = std::system(command.c_str());
        return WEXITSTATUS(status);
    };
    folder.Write("source/package.json", "{}");
    folder.Write("source/Yard.scene", R"({"objects": [{"template": "Art/Tree.prefab"}]})");
    folder.Write("art/Tree.prefab", "{}");

    EXPECT_EQ(pack(), 0) << folder.Read("output");
    EXPECT_TRUE(folder.Has("package/Data!assets/Android/AllResources/art_tree___prefab.ab"));

    folder.Write("art/Tree.prefab", R"({"name": "Oak"})");
    EXPECT_EQ(pack(), 0);
    EXPECT_THAT(folder.Read("output"), HasSubstr("art_tree___prefab.ab\nyard___kelda.ab\nPacked 2 of 6 bundles"));

    folder.Write("art/Tree.prefab", R"({"components": {"Leaves": {}}})");
    EXPECT_EQ(pack(), 1);
    EXPECT_THAT(folder.Read("output"), HasSubstr("Art/Tree.prefab: /Tree: unknown class 'Leaves'"));
}

}  // namespace
