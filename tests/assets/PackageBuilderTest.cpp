/*
 * Packs small inline source trees into real packages and checks them from the client's side: which
 * files stand in the streaming folder, what names and bundles the resources get, what a second
 * pack rewrites, and which sources are refused. A test fills a PackedPackage, calls Pack, or
 * Install where the engine must also run on the result, and reads the output back through Bundle,
 * ZipReader and Files. The suite's set-up has to run first, since the sources refer to the Note
 * class and the ".book" importer that it registers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/BundleAssetInfo.h"
#include "assets/BundleManifest.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/base/Zip.h"
#include "engine/content/Bundle.h"
#include "engine/content/Importer.h"
#include "engine/content/Package.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/LuaState.h"
#include "tests/assets/support/PackedPackage.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// An asset whose one saved handle lets a source file depend on another. The handle is of the base
// type Object, so it can point at a text file as well as at another Note.
class Note : public DataAsset {
    BRASK_CLASS(Note, DataAsset)

public:
    Handle<Object> about;
};

void Note::Describe(ClassBuilder<Note>& type) {
    type.Name("Note").Field("about", &Note::about, Saved);
}

class Packaging : public test::FreshSceneTest {
protected:
    static void SetUpTestSuite() {
        Register<Note>();
        // A ".book" file yields a main asset and two sub-assets of different classes. The name
        // test asks for sub-assets of class TextAsset, so there "Preface" gets a name and
        // "Margin", a Note, gets none.
        Importers::Add(".book", [](Import& import) {
            import.AddMain("Note");
            import.Add("Preface", "TextAsset");
            import.Add("Margin", "Note");
        });
    }

    // Maps the path of a file within the package to the MD5 of its content. Two packages thus
    // compare equal only if they hold the same files with the same content, and a leftover file
    // shows up as an extra key.
    static std::map<std::string, std::string> FilesOf(const test::PackedPackage& package) {
        std::map<std::string, std::string> files;
        for (const std::string& name : Files::ListFiles(package.PackageFolder(), Files::Depth::All)) {
            files[name] = Md5::HexOfFile(Files::Join(package.PackageFolder(), name));
        }
        return files;
    }

    test::PackedPackage m_package;
};

TEST_F(Packaging, BuiltInContentAndFilesAreWhereTheClientLooks) {
    m_package
        .Add("package.json", R"({"version": "1.2.3.4", "versionType": "internal", "layers": {"Player": 8},
                                 "scenes": ["Scenes/Logo.scene"], "settings": {"game": {"speed": 3}}})")
        .Add("Scenes/Logo.scene", R"({"objects": [{"name": "Mascot", "layer": "Player"}]})")
        .Add("Resources/Help.asset", R"({"class": "Note", "about": "Texts/Rules.txt"})")
        .Add("Texts/Rules.txt", "be kind")
        .Add("Luas/Logic/Main.lua", "return 1")
        .Add("Luas/Protocol/login.pb", "messages")
        .Add("TableCfgs/items.db", "rows")
        .Add("StreamingAssets/Video/intro.mp4", "frames");
    // Packing alone would not do here: FirstScene, Settings and Resources below read from the
    // package that is open, and Install opens it.
    m_package.Install();

    test::RunFramesUntilDone(*SceneManager::LoadSceneAsync(Package::FirstScene()));
    // The scene names its layer as text, and the "layers" table of package.json turns "Player"
    // into 8.
    EXPECT_EQ(GameObject::Find("Mascot")->Layer(), 8);
    // Nested settings are read by a dotted path, so {"game": {"speed": 3}} answers to
    // "game.speed".
    EXPECT_EQ(Settings::GetInt("game.speed"), 3);
    // The handle was written as a source path and comes back as the loaded text asset, across two
    // bundles.
    EXPECT_EQ(Resources::Load<Note>("Help")->about.As<TextAsset>()->Bytes(), "be kind");

    const auto read = [&](std::string_view name) { return Files::Read(m_package.StreamingFile(name)); };
    EXPECT_EQ(read("VersionType.txt"), "internal");
    EXPECT_EQ(read("Android/version.txt"), "1.2.3.4");
    EXPECT_EQ(read("Video/intro.mp4"), "frames");
    EXPECT_EQ(ZipReader::FromBytes(read("Luas.zip")).Read("Luas/Protocol/login.pb"), "messages");
    EXPECT_EQ(ZipReader::FromBytes(read("TableArchive.zip")).Read("items.db"), "rows");
    // A bundle without a name of its own is called after its source path in lower case, with "/"
    // turned into "_" and "." into "___": Texts/Rules.txt becomes texts_rules___txt.ab.
    const std::string digits = Md5::Hex(read("Android/AllResources/texts_rules___txt.ab"));
    // The list shortens the 32 hex digits of the MD5 to the first four and the last four. The line
    // breaks on both sides make sure that the whole line matches, not a part of a longer one.
    EXPECT_THAT(read("md5ab.conf"),
                HasSubstr("\ntexts_rules___txt.ab=" + digits.substr(0, 4) + digits.substr(28) + "\n"));

    const auto scripts = Bundle::LoadFromMemory(read("lua"));
    EXPECT_EQ(scripts->LoadAsset<TextAsset>("Assets/Lua/Luas/Logic/Main.lua.bytes")->Bytes(), "return 1");
    EXPECT_TRUE(scripts->Contains("Assets/Lua/Luas/Protocol/login.pb.bytes"));
    // No source above supplies this script, so the packer has to bring the base scripts along
    // itself.
    EXPECT_TRUE(scripts->Contains("Assets/Lua/BaseLuas/socket.lua.bytes"));
    // Scripts also come compiled, for the client to skip compiling them; data files do not.
    EXPECT_EQ(scripts->LoadAsset<TextAsset>("Assets/Lua/Compiled/Luas/Logic/Main.lua.bytes")->Bytes(),
              LuaState::Compile("return 1", "Luas/Logic/Main.lua"));
    EXPECT_TRUE(scripts->Contains("Assets/Lua/Compiled/BaseLuas/socket.lua.bytes"));
    EXPECT_FALSE(scripts->Contains("Assets/Lua/Compiled/Luas/Protocol/login.pb.bytes"));
}

// Three files share the stem "Hero", and the expected names tell them apart: "Hero", then
// "Hero.txt" with the extension, then "UIX/Hero.txt" with the folder. UIX/Hero.txt also shows that
// the rule for "UI" covers that folder and not whatever begins with the same letters, as its type
// is Default. Art/include.glsl gets no name.
TEST_F(Packaging, ResourcesGetNamesBundlesAndDependencies) {
    m_package
        .Add("package.json", R"({"resources": [
            {"path": "UI", "ui": true}, {"path": "UI/Icons/", "name": "Atlas", "downloadWindow": true},
            {"path": "Maps", "bundle": "Maps"}, {"path": "Guide.book", "subAssets": "TextAsset"}]})")
        .Add("UI/Hero.prefab", "{}")
        .Add("UI/Icons/a.txt", "")
        .Add("UI/Icons/b.txt", "")
        .Add("Art/Hero.txt", "")
        .Add("UIX/Hero.txt", "")
        .Add("Maps/Town.scene", "{}")
        .Add("Maps/Sign.asset", R"({"class": "Note", "about": "UI/Icons/b.txt"})")
        .Add("Guide.book", "")
        .Add("Art/include.glsl", "");
    m_package.Pack();

    const auto map = Bundle::LoadFromFile(m_package.BundleFile("namemap.ab"))->LoadAsset<NameMap>("NameMap");
    std::vector<std::string> names;
    for (const NameMap::LoadNameInfo& info : map->Names()) {
        names.push_back(
            Text::Join(std::vector{info.LoadName, info.BundleName, info.LoadPath, EnumName(info.ResourceType)}, " ") +
            (info.DWindow ? " window" : ""));
    }
    // Town.scene has a bundle to itself although its folder is assigned to "Maps", while
    // Sign.asset beside it goes into maps.ab. The named folder "Atlas" is one resource, which
    // loads its first file, a.txt; b.txt has no entry.
    EXPECT_THAT(
        names,
        testing::UnorderedElementsAre(
            "Hero ui_hero___prefab.ab UI/Hero.prefab UI", "Atlas atlas.ab UI/Icons/a.txt UI window",
            "Hero.txt art_hero___txt.ab Art/Hero.txt Default", "UIX/Hero.txt uix_hero___txt.ab UIX/Hero.txt Default",
            "Town maps_town___kelda.ab Maps/Town.scene Scene", "Sign maps.ab Maps/Sign.asset Default",
            "Guide guide___book.ab Guide.book Default", "Preface guide___book.ab Guide.book#Preface Default"));

    const auto lists = Bundle::LoadFromFile(m_package.BundleFile("AllResources.ab"));
    const auto manifest = lists->LoadAsset<BundleManifest>("BundleManifest");
    // Seven bundles for eight names, because "Guide" and its sub-asset "Preface" share
    // guide___book.ab.
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), 7u);
    // Sign.asset in maps.ab refers to UI/Icons/b.txt, which was packed into atlas.ab.
    EXPECT_THAT(manifest->GetDirectDependencies("maps.ab"), ElementsAre("atlas.ab"));
    EXPECT_EQ(lists->LoadAsset<BundleAssetInfo>("BundleAssetInfo")->GetAllAssetBundles(),
              manifest->GetAllAssetBundles());
    // Without any table sources the archive is still written, with no entries, so a client can
    // open it in either case.
    EXPECT_THAT(ZipReader::FromFile(m_package.StreamingFile("TableArchive.zip")).Entries(), IsEmpty());
}

TEST_F(Packaging, RepackingTouchesOnlyWhatChangedAndMatchesAFreshPackage) {
    // Its compiled table of names comes out in the same bytes whichever seed the compiling state had.
    const std::string rules = "return {alpha = 1, beta = 2, gamma = 3, delta = 4, epsilon = 5, zeta = 6, eta = 7}";
    m_package.Add("A.txt", "a").Add("B.txt", "b").Add("Old.txt", "").Add("StreamingAssets/old.bin", "");
    m_package.Add("Luas/Rules.lua", rules).Pack();
    // Packing again over unchanged sources must report nothing as rewritten.
    EXPECT_THAT(m_package.Pack().repacked, IsEmpty());
    // New content under an old name touches that bundle alone. The two lists stay as they are,
    // since no resource came or went.
    EXPECT_THAT(m_package.Add("B.txt", "better").Pack().repacked, ElementsAre("b___txt.ab"));

    Files::Remove(m_package.SourceFolder() + "/Old.txt");
    Files::Remove(m_package.SourceFolder() + "/StreamingAssets/old.bin");
    // Removing Old.txt changes both lists, so these are rewritten. The removed streaming file does
    // not appear in this report; the comparison at the end proves that it has left the package.
    EXPECT_THAT(m_package.Pack().repacked, ElementsAre("AllResources.ab", "namemap.ab"));

    // The sources are given in another order than above, so equal packages also show that the
    // order of adding leaves no trace in the output.
    test::PackedPackage fresh({{"B.txt", "better"}, {"A.txt", "a"}, {"Luas/Rules.lua", rules}});
    fresh.Pack();
    EXPECT_EQ(FilesOf(m_package), FilesOf(fresh));
}

// Each case adds one file to a sound set of sources, or replaces one of them, and expects Pack to
// throw with a message that names the culprit.
TEST_F(Packaging, WhatTheClientCouldNotUseIsRefused) {
    const char* cases[][3] = {
        {"package.json", R"({"verison": "2"})", "package.json: unknown key 'verison'"},
        {"package.json", R"({"resources": [{"path": "Gone"}]})", "there is no resource at 'Gone'"},
        {"package.json", R"({"resources": [{"path": "A.asset", "bundle": "NameMap"}]})", "reserved"},
        {"package.json", R"({"scenes": ["Gone.scene"]})", "Gone.scene"},
        {"Old/panel.prefab", "{}", "'Old/panel.prefab' and 'Panel.prefab' would both be the resource"},
        {"B.asset", R"({"class": "Note", "about": "A.asset"})", "a___asset.ab, b___asset.ab need each other"},
        {"StreamingAssets/VersionType.txt", "st", "The packer makes 'VersionType.txt' itself"},
    };
    // The case's file comes last in the list, so it overwrites a base file of the same path. That
    // is how B.asset comes to point back at A.asset, which already points at B.asset, and closes
    // the circle.
    for (const auto& [path, content, message] : cases) {
        test::PackedPackage package({{"Panel.prefab", "{}"},
                                     {"A.asset", R"({"class": "Note", "about": "B.asset"})"},
                                     {"B.asset", R"({"class": "Note"})"},
                                     {path, content}});
        // The package is built outside the lambda, so that an error while writing the sources
        // cannot pass for the refusal that is expected from Pack.
        EXPECT_THAT([&] { package.Pack(); }, testing::ThrowsMessage<std::exception>(HasSubstr(message)));
    }
}

}  // namespace
