/*
 * Checks the build helpers from both sides: the Lua test uses the message capture, the clipboard
 * and the build mode through their script names, and the C++ test edits property lists in
 * temporary folders. Each file case gets a folder of its own and compares the text on disk
 * afterwards.
 */
#include "devtools/misc/IosPostBuild.h"
#include "devtools/misc/PlistFile.h"
#include "engine/base/Files.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

using namespace BraskEngine;

namespace {

using DevtoolsScriptTest = test::LuaFixture;

// Brackets become braces and spaces become commas, so "[1 2 [3 4]]" is stored as "{1,2,{3,4}}",
// which load can read back. Once the stop flag is set, "[5]" is not added and the list stays at
// one entry.
TEST_F(DevtoolsScriptTest, CapturedMessagesReadAsLuaTablesUntilTheCaptureStops) {
    Run(R"(
        local Down, Up = BraskEngine.SendProtoResult, BraskEngine.SendProtoUpStrokeResult
        assert(Down.New() and Up.New())
        Down.ProtoResult("[1 2 [3 4]]")
        Up.SendProtoUpStroke("[name [x y]]")
        Down.m_isStopAddList = true
        Down.ProtoResult("[5]")
        assert(#Down.m_downResultList == 1 and Down.m_downResultList[1] == "{1,2,{3,4}}")
        assert(load("return " .. Down.m_downResultList[1])()[3][2] == 4)
        assert(#Up.m_upResultList == 1 and Up.m_upResultList[1] == "{name,{x,y}}")

        BraskEngine.EditorBoard.SetText("复制 this")
        assert(BraskEngine.EditorBoard.GetText() == "复制 this")

        local Build = BraskEngine.IosPostBuild
        for mode, internal in pairs({internal = true, internal_qa = true, release = false, [""] = false}) do
            Build.buildMode = mode
            assert(Build.isBuildInternal() == internal, mode)
        end
    )");
}

TEST(IosPostBuildTest, KeysGoBeforeTheClosingLinesAndAMissingListIsNotMade) {
    const test::FreshScene fresh;
    const test::TempFolder project;
    const std::string kHead = "<?xml version=\"1.0\"?>\n<plist>\n<dict>\n<key>A</key>\n";
    project.Write("Info.plist", kHead + "</dict>\n</plist>\n");
    // The flag is static, so it stays set for the later calls too.
    IosPostBuild::isVQSDK = true;
    IosPostBuild::EditInfoPlist(project.Path());
    EXPECT_EQ(project.Read("Info.plist"),
              kHead +
                  "\r\n<key>UIFileSharingEnabled</key>\r\n<true/>\n"
                  "\r\n<key>NexoraHideAuthorization</key>\r\n<string>1</string>\n</dict>\n</plist>\n");

    const test::TempFolder oneLine;
    // One line leaves no pair of closing lines to insert before, so the file must come back
    // unchanged.
    oneLine.Write("Info.plist", "<plist/>\n");
    IosPostBuild::EditInfoPlist(oneLine.Path());
    EXPECT_EQ(oneLine.Read("Info.plist"), "<plist/>\n");

    const test::TempFolder empty;
    const test::LogCapture log;
    IosPostBuild::EditInfoPlist(empty.Path());
    EXPECT_TRUE(log.Contains("路径下文件不存在"));
    EXPECT_FALSE(empty.Has("Info.plist"));

    // This works on the file as the first edit left it: the replaced <true/> is the one inserted
    // above.
    PlistFile plist(project.Path());
    plist.ReplaceKey("<true/>", "<false/>");
    plist.Save();
    EXPECT_NE(project.Read("Info.plist").find("<false/>"), std::string::npos);
}

}  // namespace
