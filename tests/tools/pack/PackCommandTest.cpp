/*
 * Runs the built packer through the shell and checks its exit code, its printed text and the files
 * it leaves behind. The tests share one pattern: a TempFolder holds the input, the command changes
 * into that folder, and both output streams go to the file "output" there. A later run overwrites
 * that file, so its text has to be read before the packer is started again. Where a test packs
 * twice into the same package folder, the second run also shows how the packer treats what the
 * first one left.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Json.h"
#include "tests/support/Folders.h"

namespace {

using testing::HasSubstr;
using testing::Not;

TEST(PackCommand, PacksAddedFoldersAndReportsAFaultWithItsExitCode) {
    const test::TempFolder folder;
    const auto pack = [&] {
        // The relative names in the command, and the file "output", depend on the cd before them.
        // The single quotes keep a path with spaces in one piece.
        const std::string command = fmt::format("cd '{}' && '{}' package --add Art=art -v source package >output 2>&1",
                                                folder.Path(), test::ProgramPath("brask-pack"));
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
        // and the macro takes the 1 out of it.
        return WEXITSTATUS(status);
    };
    folder.Write("source/package.json", "{}");
    folder.Write("source/Yard.scene", R"({"objects": [{"template": "Art/Tree.prefab"}]})");
    folder.Write("art/Tree.prefab", "{}");

    EXPECT_EQ(pack(), 0) << folder.Read("output");
    EXPECT_TRUE(folder.Has("package/Data!assets/Android/AllResources/art_tree___prefab.ab"));

    // Only the tree changes between the two runs, yet two bundles are expected in the output: the
    // tree's own and that of the scene which uses it as a template. The other four of the six stay
    // as they were.
    folder.Write("art/Tree.prefab", R"({"name": "Oak"})");
    EXPECT_EQ(pack(), 0);
    EXPECT_THAT(folder.Read("output"), HasSubstr("art_tree___prefab.ab\nyard___kelda.ab\nPacked 2 of 6 bundles"));

    // The packer has to name the prefab by the path it has in the package, with the "Art" that
    // --add gave it, and not by the folder "art" on disk.
    folder.Write("art/Tree.prefab", R"({"components": {"Leaves": {}}})");
    EXPECT_EQ(pack(), 1);
    EXPECT_THAT(folder.Read("output"), HasSubstr("Art/Tree.prefab: /Tree: unknown class 'Leaves'"));
}

TEST(PackCommand, WarnsOfAScriptThatDoesNotCompileAndPacksItAllTheSame) {
    const test::TempFolder folder;
    folder.Write("source/package.json", "{}");
    folder.Write("source/Luas/Main.lua", "return 1");
    folder.Write("scripts/Logic/Hud.lua", "local ping = 1\nlocal broken = (\n");
    const std::string command = fmt::format("cd '{}' && '{}' package --add Luas=scripts source package >output 2>&1",
                                            folder.Path(), test::ProgramPath("brask-pack"));
    // A script that does not compile is a warning and no error, so the exit code stays 0 and the
    // package is still made.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << folder.Read("output");
    EXPECT_THAT(folder.Read("output"),
                HasSubstr("brask-pack: warning: scripts/Logic/Hud.lua:3: unexpected symbol near '<eof>'. The client "
                          "stops when it loads this script."));
    // The sound script must go unmentioned, so the warning is tied to the broken one.
    EXPECT_THAT(folder.Read("output"), Not(HasSubstr("Main.lua")));
    EXPECT_TRUE(folder.Has("package/Data/StreamingAssets/lua"));
}

TEST(PackCommand, CopiesLooseFilesIntoTheDataFolderAndRefusesOnesThatWouldReplaceItsOwn) {
    const test::TempFolder folder;
    const auto pack = [&] {
        const std::string command = fmt::format("cd '{}' && '{}' package source package >output 2>&1", folder.Path(),
                                                test::ProgramPath("brask-pack"));
        return WEXITSTATUS(std::system(command.c_str()));
    };
    folder.Write("source/package.json", "{}");
    folder.Write("source/.data/TestUIList/Lua/TestList.lua", "TestListRuns = 1\n");
    ASSERT_EQ(pack(), 0) << folder.Read("output");
    EXPECT_EQ(folder.Read("package/Data/TestUIList/Lua/TestList.lua"), "TestListRuns = 1\n");
    // This is the name that the file would have as a bundle. A loose file is copied as it is and
    // must not be bundled as well.
    EXPECT_FALSE(folder.Has("package/Data!assets/Android/AllResources/_data_testuilist_lua_testlist___lua.ab"));

    // The package already holds the first copy, so this run shows that a changed loose file
    // replaces the copy of an earlier run.
    folder.Write("source/.data/TestUIList/Lua/TestList.lua", "TestListRuns = 2\n");
    ASSERT_EQ(pack(), 0) << folder.Read("output");
    EXPECT_EQ(folder.Read("package/Data/TestUIList/Lua/TestList.lua"), "TestListRuns = 2\n");

    // One name lies in a subfolder of the data folder and the other directly in it. Both belong to
    // files that the packer writes itself.
    for (const char* name : {"StreamingAssets/VersionType.txt", "builtin.ab"}) {
        SCOPED_TRACE(name);
        // Taken before the clash is set up, so that the comparison below can show that the refused
        // run left the packer's own file alone.
        const std::string versionType = folder.Read("package/Data/StreamingAssets/VersionType.txt");
        folder.Write(fmt::format("source/.data/{}", name), "mine");
        EXPECT_EQ(pack(), 1);
        EXPECT_THAT(
            folder.Read("output"),
            HasSubstr(fmt::format("The loose file '.data/{}' would replace one that the package makes.", name)));
        EXPECT_EQ(folder.Read("package/Data/StreamingAssets/VersionType.txt"), versionType);
        EXPECT_NE(folder.Read("package/Data/builtin.ab"), "mine");
        // Without this the first clashing file would still be there in the second round, and that
        // run could fail over the wrong name.
        std::filesystem::remove(fmt::format("{}/source/.data/{}", folder.Path(), name));
    }
}

TEST(PackCommand, AMissingOrUnknownCommandIsNamedWithTheCommandsThereAre) {
    const test::TempFolder folder;
    const struct {
        std::string arguments;
        std::string problem;
    } rows[] = {{"", "give a command"}, {"pack", "there is no command 'pack'"}, {"-x", "there is no option '-x'"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        const std::string command = fmt::format("cd '{}' && '{}' {} >output 2>&1", folder.Path(),
                                                test::ProgramPath("brask-pack"), row.arguments);
        EXPECT_NE(WEXITSTATUS(std::system(command.c_str())), 0);
        // The whole output is compared, so nothing else may be printed before or after this one
        // sentence.
        EXPECT_EQ(folder.Read("output"), "brask-pack: " + row.problem +
                                             ". The commands are package, bake, publish, lists; brask-pack --help says "
                                             "more.\n");
    }
}

TEST(PackCommand, BakesAModelsAnimationsBesideItForThePackerToTakeIn) {
    const test::TempFolder folder;
    const auto run = [&](const std::string& arguments) {
        const std::string command =
            fmt::format("cd '{}' && '{}' {} >output 2>&1", folder.Path(), test::ProgramPath("brask-pack"), arguments);
        return WEXITSTATUS(std::system(command.c_str()));
    };
    // The script writes the hero's files into the source folder. -B keeps Python from leaving its
    // bytecode cache in the checkout.
    const std::string generate =
        fmt::format("python3 -B '{}' '{}/source/Art'", test::SourcePath("sample/art/humanoid.py"), folder.Path());
    ASSERT_EQ(std::system(generate.c_str()), 0);
    folder.Write("source/package.json", "{}");
    folder.Write("source/Art/hero.controller", R"({"layers": [{"states": [
        {"name": "Idle", "clip": "./hero.glb#hero^idle"}, {"name": "Walk", "clip": "./hero.glb#hero^walk"}]}]})");
    folder.Write("source/Art/hero.prefab", R"({"template": "./hero.glb",
        "components": {"Animator": {"runtimeAnimatorController": "./hero.controller"}}})");

    // The last name, "crowd", is the stem of the two files that appear beside the prefab:
    // crowd_info.asset and crowd_bytes.bytes.
    ASSERT_EQ(run("bake source Art/hero.prefab crowd --fps 10"), 0) << folder.Read("output");
    const engine::Json info = engine::Json::Parse(folder.Read("source/Art/crowd_info.asset"));
    const int frames = info.At("totalAnimationFrameCount").AsInt();
    const int bones = info.At("boneCount").AsInt();
    EXPECT_EQ(info.At("boneAnimationArray").AsArray().size(), 2u);
    EXPECT_GT(bones, 10) << "the skeleton of the hero";
    // A column for each frame, four rows for each bone and 8 bytes for each texel. With 20 frames
    // and 15 bones that makes 20 * 4 * 15 * 8 = 9600 bytes.
    EXPECT_EQ(folder.Read("source/Art/crowd_bytes.bytes").size(), static_cast<size_t>(frames * 4 * bones * 8));
    // The baked files now lie in the source folder, so this run shows that the packer accepts them
    // as content.
    EXPECT_EQ(run("package source package"), 0) << folder.Read("output");

    // The bare model fails for want of an animator although the joint is missing too, so that
    // check comes first. The prefab in the next run has an animator and gets as far as the joint.
    EXPECT_EQ(run("bake source Art/hero.glb crowd --joint Nowhere"), 1);
    EXPECT_THAT(folder.Read("output"), HasSubstr("has no animator whose controller has states to bake"));
    EXPECT_EQ(run("bake source Art/hero.prefab crowd --joint Nowhere"), 1);
    EXPECT_THAT(folder.Read("output"), HasSubstr("has no joint 'Nowhere'"));
}

}  // namespace
