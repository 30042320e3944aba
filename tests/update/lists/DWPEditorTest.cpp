/*
 * Builds small projects in a temporary folder and checks how DWPEditor spreads built files over
 * the lists P1, P2 and P3, using usage logs, time limits and a size limit. The fixture writes the
 * bundles and then the catalogue made from them; a test adds logs or settings, runs a command and
 * compares names and their order. DWPEditor is set up through static members, so the fixture
 * points these at its own folder before anything else.
 */
#include "update/lists/DWPEditor.h"

#include <gmock/gmock.h>

#include "update/lists/DWPEditorUtil.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tests/assets/support/PackedPackage.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace testing;

// Keeps the first column of each line in file order, because the order of the lists matters as
// much as their content.
DWPEditor::Names NamesIn(const std::string& path) {
    DWPEditor::Names names;
    for (const std::string& line : ContentList::ReadLines(path)) {
        names.push_back(ContentList::FirstPiece(line));
    }
    return names;
}

/// Built bundles a to e of 1 MiB each, one that is just small, and one that the package must hold.
class DWPEditorTest : public Test {
protected:
    DWPEditorTest() {
        DWPEditor::ProjectFolder = project.Path();
        DWPEditor::AB_BASE_PATH_NAME = "built/";
        for (const std::string name : {"a", "b", "c", "d", "e"}) {
            project.Write("built/" + name + ".ab", std::string(1 << 20, name[0]));
        }
        project.Write("built/a.ab.manifest", "");
        // The two sizes sit on either side of the limit: 20480 bytes, or 20 KiB, still count as
        // small, and one byte more does not.
        project.Write("built/small.ab", std::string(20480, 's'));
        project.Write("built/uipnlmain.ab", std::string(20481, 'u'));
        DWPEditor::MakeAllFilesList();
    }

    // Each list is written to the project and to the package's streaming assets, and both copies
    // must be the same.
    DWPEditor::Names List(const std::string& name) const {
        EXPECT_EQ(project.Read("DWPList/" + name), application.package.Read("Data/StreamingAssets/" + name));
        return NamesIn(project / ("DWPList/" + name));
    }

    // Counted from the first line, d.ab is used at 0 seconds, b.ab at 100 across midnight, d.ab
    // again at 120 and e.ab at 600. The second run holds only c.ab.
    void WriteUsage() const {
        project.Write("AssetUsageTimeLog.log",
                      "#Start new usage\nd.ab\t2024-01-01 23:59:00\nb.ab\t2024-01-02 00:00:40\n"
                      "d.ab\t2024-01-02 00:01:00\ne.ab\t2024-01-02 00:09:00\n"
                      "#Start new usage\nc.ab\t2024-03-01 10:00:00\n");
    }

    test::TestApplication application;
    test::TempFolder project;
    test::GameLog log;
};

TEST_F(DWPEditorTest, TheFullPackageHoldsTheWholeCatalogue) {
    DWPRuntime::package_version = "1.2";
    DWPEditor::CommandMakeFullP1Lists();
    EXPECT_THAT(List("P1.txt"), ElementsAre("a.ab", "b.ab", "c.ab", "d.ab", "e.ab", "small.ab", "uipnlmain.ab"));
    EXPECT_THAT(List("P3.txt"), IsEmpty());
    EXPECT_THAT(project.Read("DWPList/P1.txt"), StartsWith("a.ab\t1,048,576\t7202826a7791073fe2787f0c94603278\n"));
    EXPECT_EQ(project.Read("DWPList/Version.txt"), "1.2");
}

TEST_F(DWPEditorTest, TheMinimalPackageHoldsSmallFilesAndTheRestFollowsTheRunsInTurn) {
    // The two runs are merged by taking one name from each in turn: e, d, b, then the clip and c,
    // with the second b skipped as a repeat. The line "bad" adds nothing, and bundles that no run
    // names follow at the end.
    project.Write("AssetUsageTimeLog_Long.log",
                  "#\ne.ab\tt\nb.ab\tt\nclip.mp4\tt\nc.ab\tt\n#\nd.ab\tt\nb.ab\tt\nbad\n");
    DWPEditor::AddP3FileNotAB("StreamingAssets/clip.mp4", 5, "m");
    const auto downloads = DWPEditor::MakeFileLists(DWPEditor::kMinimal, 0, 0);

    EXPECT_THAT(List("P1.txt"), ElementsAre("small.ab"));
    EXPECT_THAT(List("P3.txt"),
                ElementsAre("e.ab", "d.ab", "b.ab", "StreamingAssets/clip.mp4", "c.ab", "a.ab", "uipnlmain.ab"));
    EXPECT_THAT(downloads, SizeIs(6));

    DWPEditor::CopyP1List();
    EXPECT_THAT(Files::ListFiles(application.package / "Data!assets/Android/AllResources"), ElementsAre("small.ab"));
}

TEST_F(DWPEditorTest, ThePlayTimeEndsTheFirstListAtTheFirstLateFile) {
    WriteUsage();
    // e.ab is used exactly 600 seconds in, which the first limit no longer covers, so it goes to
    // P2, whose limit is 700.
    DWPEditor::MakeFileLists(600, 700, 0);
    EXPECT_THAT(List("P1.txt"), ElementsAre("uipnlmain.ab", "d.ab", "b.ab", "small.ab"));
    EXPECT_THAT(List("P2.txt"), ElementsAre("e.ab"));
    EXPECT_THAT(List("P3.txt"), ElementsAre("a.ab", "c.ab"));
    EXPECT_TRUE(log.Contains("cannot find file: "));
}

TEST_F(DWPEditorTest, TheFileThatDoesNotFitBeginsTheSecondList) {
    WriteUsage();
    // With a limit of 2 MiB, uipnlmain.ab and d.ab take 1069057 bytes, and b.ab would raise that
    // to 2117633, above 2097152. The small file still goes into P1 afterwards. A limit of 0, as in
    // the test above, leaves the size unchecked.
    DWPEditor::MakeFileLists(600, 700, 2);
    EXPECT_THAT(List("P1.txt"), ElementsAre("uipnlmain.ab", "d.ab", "small.ab"));
    EXPECT_THAT(List("P2.txt"), ElementsAre("b.ab", "e.ab"));
}

TEST_F(DWPEditorTest, AFileOfTheSecondListTakesNoPlaceFromTheLongLogInTheThird) {
    WriteUsage();
    project.Write("AssetUsageTimeLog.log",
                  project.Read("AssetUsageTimeLog.log") + "Audio/wind.bnk\t2024-03-01 10:11:00\n");
    // The sound file leads the long log, yet in P3 it has to come last, even behind a.ab, which
    // neither log names.
    project.Write("AssetUsageTimeLog_Long.log", "#\nAudio/wind.bnk\tt\nc.ab\tt\n");
    DWPEditor::AddP3FileNotAB("Audio/wind.bnk", 5, "m");
    DWPEditor::MakeFileLists(600, 700, 0);
    EXPECT_THAT(List("P3.txt"), ElementsAre("c.ab", "a.ab", "Audio/wind.bnk"));
}

TEST_F(DWPEditorTest, RecordedAndNeededResourcesArePackedWithTheirDependencies) {
    test::PackedPackage package(
        {{"Used.prefab", R"({"components": {"MeshRenderer": {"sharedMaterials": ["Part.mat"]}}})"},
         {"Part.mat", R"({"shader": "builtin:Engine/Unlit"})"},
         {"Needed.txt", "n"},
         {"Later.txt", "l"}});
    package.Pack();
    DWPEditor::AB_BASE_PATH_NAME = package.BundleFile("");
    std::string catalogue;
    for (const std::string& name : Files::ListFiles(package.BundleFile(""))) {
        // At 30,000 bytes no bundle counts as small, so whatever reaches P1 was recorded, needed,
        // a dependency or added by name.
        catalogue += name + "\t30,000\tm\n";
    }
    project.Write("AllAssetBundles.log", catalogue);
    project.Write("DWPConfig2/AssetUsageTimeLog.log",
                  "used___prefab.ab\t2024-01-01 10:00:00\ngone.ab\t2024-01-01 10:00:01");
    project.Write("DWPConfig2/FirstPackNeedFiles_ios.txt", "Needed\n");
    application.package.Write("Data/P1.txt", "Audio/a.bnk\t1\tm\n");
    DWPEditor::AddP1FileNotAB("Audio/a.bnk", 1, "m");

    // The second run starts with the first one's output in place and must still give the same
    // lists, with no entry doubled.
    DWPEditor::CommandMakeLists();
    DWPEditor::CommandMakeLists();
    EXPECT_THAT(List("P1.txt"), ElementsAre("AllResources.ab", "namemap.ab", "used___prefab.ab", "part___mat.ab",
                                            "Audio/a.bnk", "needed___txt.ab"));
    EXPECT_THAT(List("P3.txt"), ElementsAre("later___txt.ab"));
}

TEST_F(DWPEditorTest, TheTrialOrderAndTheSmallFileCheckReadTheThirdList) {
    project.Write("P1.txt", "b.ab\t1\tm\n");
    // b.ab is dropped because P1 already holds it, c.ab moves to the front because the long log
    // names it, and the others keep their order.
    project.Write("P3.txt", "a.ab\t1\tm\nb.ab\t1\tm\nsmall.ab\t1\tm\nc.ab\t1\tm\n");
    project.Write("DWPConfig2/AssetUsageTimeLog_Long.log", "#\nc.ab\tt\nb.ab\tt\n");
    DWPEditor::TestSortP3List();
    EXPECT_EQ(project.Read("testP3.txt"), "c.ab\na.ab\nsmall.ab\n");

    // Only the first line counts as small: the second is malformed, the third is one byte too
    // large and the last begins with "#". The 7 matches the seven bundles the fixture built, not
    // the lines of this list.
    project.Write("DWPList/P3.txt", "small.ab\t20,480\tm\nbroken\nuipnlmain.ab\t20,481\tm\n#small.ab\t1\tm\n");
    const test::LogCapture console;
    DWPEditorUtil::GetSmallFiles();
    EXPECT_TRUE(console.Contains("\n1/7"));
    EXPECT_TRUE(log.Contains("[DWP]Malformed line: broken in P3.txt"));
}

TEST_F(DWPEditorTest, ACatalogueThatNamesAFileTwiceEndsTheRun) {
    project.Write("AllAssetBundles.log", "a.ab\t1\tm\na.ab\t2\tm\n");
    EXPECT_THROW(DWPEditor::CommandMakeFullP1Lists(), Error);
    // The error has to come before any list is written, so that a bad catalogue leaves no
    // half-made result.
    EXPECT_FALSE(project.Has("DWPList/P1.txt"));
}

}  // namespace
