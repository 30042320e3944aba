/*
 * Tests that skills survive the trip from memory to a folder tree and back, with the binary row
 * and the JSON text as further stops. SaveSkills and LoadSkills take no arguments: they work on
 * the list and the folder that the DataControl singleton holds, so the fixture points it at a
 * temporary folder and empties it around a test. A test fills the list through AddSkill, saves,
 * and compares the files with bytes built by the small helpers, or compares two ConfigToByte
 * encodings. The tests of failing saves and loads check that the folder or the list stays as it
 * was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <map>

#include "engine/base/Base64.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "skill/editor/ConfigToFiles.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/FilesToConfig.h"
#include "skill/editor/JsonToConfig.h"
#include "skill/format/ConfigToByte.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/plugins/sound/OrvaneAudioPlugin.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/DataRecords.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor::Framework;
using SkillsEditor::Plugin::AutoEventPointPlugin;
using SkillsEditor::Plugin::OrvaneAudioPlugin;

namespace SkillsEditor::Plugin {

/// A plug-in with a field of each kind that both the binary format and the editor's JSON hold.
class ChainPlugin : public Framework::PluginBase {
    // The macro declares the Describe that is defined below the class.
    BRASK_CLASS(ChainPlugin, Framework::PluginBase)

public:
    std::string m_text;
    int m_int = 0;
    int64_t m_long = 0;
    float m_float = 0;
    bool m_bool = false;
    Color m_color;
    Vector2 m_vector2;
    Vector3 m_vector3;
    Vector4 m_vector4;
    Handle<GameObject> m_template;
    AnimationCurve m_curve;
    std::vector<int64_t> m_longs;
    std::vector<int> m_ints;
    std::vector<float> m_floats;
    std::vector<std::string> m_texts;
    std::vector<Handle<GameObject>> m_templates;
    SkillSystemUserType m_kind = SkillSystemUserType::All;
};

// Registers every field of the class as Saved. A new field needs a line here and a value in the
// round-trip test: that test compares two encodings, so a field absent from both would go
// unnoticed.
void ChainPlugin::Describe(ClassBuilder<ChainPlugin>& type) {
    type.Field("m_text", &ChainPlugin::m_text, Saved)
        .Field("m_int", &ChainPlugin::m_int, Saved)
        .Field("m_long", &ChainPlugin::m_long, Saved)
        .Field("m_float", &ChainPlugin::m_float, Saved)
        .Field("m_bool", &ChainPlugin::m_bool, Saved)
        .Field("m_color", &ChainPlugin::m_color, Saved)
        .Field("m_vector2", &ChainPlugin::m_vector2, Saved)
        .Field("m_vector3", &ChainPlugin::m_vector3, Saved)
        .Field("m_vector4", &ChainPlugin::m_vector4, Saved)
        .Field("m_template", &ChainPlugin::m_template, Saved)
        .Field("m_curve", &ChainPlugin::m_curve, Saved)
        .Field("m_longs", &ChainPlugin::m_longs, Saved)
        .Field("m_ints", &ChainPlugin::m_ints, Saved)
        .Field("m_floats", &ChainPlugin::m_floats, Saved)
        .Field("m_texts", &ChainPlugin::m_texts, Saved)
        .Field("m_templates", &ChainPlugin::m_templates, Saved)
        .Field("m_kind", &ChainPlugin::m_kind, Saved);
}

}  // namespace SkillsEditor::Plugin

namespace {

using SkillsEditor::Plugin::ChainPlugin;

// Makes a plug-in of the kind that a save to files leaves out; the index also tells the sounds of
// a test apart.
std::shared_ptr<OrvaneAudioPlugin> Sound(const std::string& index) {
    auto sound = std::make_shared<OrvaneAudioPlugin>();
    sound->SetPlauingIndex(index);
    sound->EventName = "Play_" + index;
    return sound;
}

// Adds a track with one event plug-in. The track's name and the plug-in's index take the first 8
// characters of the event name, so a test can pass a name of 40000 characters and have that bulk
// counted once, in event_name.
std::shared_ptr<TimeData> AddTrack(TimeGroup& group, const std::string& eventName) {
    auto track = std::make_shared<TimeData>();
    track->name = "track " + eventName.substr(0, 8);
    track->m_endFrame = 12;
    auto plugin = std::make_shared<AutoEventPointPlugin>();
    plugin->SetPlauingIndex("id-" + eventName.substr(0, 8));
    plugin->event_name = eventName;
    track->AddPlugin(plugin);
    group.AddTimeData(track);
    return track;
}

// Each pair is a group's number and its count of tracks; a count of 0 gives a group without
// tracks. Numbers are taken as given, duplicates included, which the tests of refused saves rely
// on.
std::shared_ptr<SkillData> AddSkill(int number, const std::vector<std::pair<int, int>>& groups) {
    // The new skill is already in DataControl's list, which is where SaveSkills finds it.
    const auto skill = DataControl::instance().NewSkill();
    skill->number = number;
    skill->name = "x";
    for (const auto& [groupNumber, tracks] : groups) {
        auto group = std::make_shared<TimeGroup>();
        group->name = "g";
        group->number = groupNumber;
        group->m_frameCount = 20;
        skill->AddTimeGroup(group);
        for (int i = 0; i < tracks; ++i) {
            AddTrack(*group, "hit" + std::to_string(i));
        }
    }
    return skill;
}

// The format's pieces, written out from its tables: an entry is 0x63 0x01, the name's length and bytes, a type byte
// and the value; a record is its tag, the payload's length and the payload. Numbers are little-endian.
std::string U16(size_t value) {
    // Low byte first: 300 gives 2C 01. The value must be below 65536, as higher bits are cut off.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
// The length counts the name alone; the value brings its own type byte and, where it has one, its
// own length.
std::string Entry(std::string_view name, const std::string& value) {
    return "\x63\x01" + U16(name.size()) + std::string(name) + value;
}
// The length is in bytes, not characters: a Chinese character takes three in UTF-8, so a text of
// six of them has the length 18, written 12 00.
std::string Text(std::string_view text) {
    return "\x01" + U16(text.size()) + std::string(text);
}
// Gives the type byte 0x02 and four bytes, lowest first: 12 becomes 02 0C 00 00 00. The cast to
// unsigned keeps the shift well defined for negative numbers.
std::string Int(int value) {
    std::string bytes = "\x02";
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
    }
    return bytes;
}
// Copies the floats as they lie in memory, so the result is little-endian on a little-endian
// machine. There is no type byte or count; the caller puts the type in front.
std::string Floats(std::initializer_list<float> values) {
    std::string bytes;
    for (float value : values) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}
// The payload's length has two bytes, which caps a record at 65535 bytes. The tests with two
// tracks of 40000 bytes build on this cap.
std::string Record(uint8_t tag, const std::string& payload) {
    return static_cast<char>(tag) + U16(payload.size()) + payload;
}

// Maps each file's path under the root to its content, so comparing two snapshots finds a file
// that was added, lost, renamed or changed. Empty folders do not show.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const std::string& file : Files::ListFiles(root, Files::Depth::All)) {
        files[file] = Files::Read(Files::Join(root, file));
    }
    return files;
}

// Gives each test an empty skill list and a folder of its own to save into.
class EditorFiles : public test::FreshSceneTest {
protected:
    // DataControl outlives a test, so skills left by an earlier one would otherwise be saved along
    // with this test's.
    void SetUp() override {
        DataControl::instance().DelAllSkill();
        DataControl::instance().m_tableSkillDir = m_folder / "R";
    }
    // Clears the table rows as well as the skills, and the folder setting, which would otherwise
    // name a temporary folder of a finished test.
    void TearDown() override {
        DataControl::instance().DelAllSkill();
        DataControl::instance().DelTableAll();
        DataControl::instance().m_tableSkillDir.clear();
    }
    // One level below the temporary folder, so that the neighbours \"R.saving\" and \"R.old\" also
    // fall inside it.
    std::string Root() const { return m_folder / "R"; }

    test::TempFolder m_folder;
};

// Pins the layout and the exact bytes. A skill's folder is its plain number, while groups, tracks
// and data records have four digits: group 20 of skill 7 lies in 7/0020.
TEST_F(EditorFiles, ASkillBecomesAFolderWithAFilePerRecordAndTrack) {
    const auto skill = AddSkill(7, {{1, 2}, {20, 1}});
    skill->AddDataBase(std::make_shared<SkillsEditor::Plugin::GameSkillData>());
    // A save replaces the whole folder, so this file must be missing from the list below.
    m_folder.Write("R/stray.txt", "left over");

    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    EXPECT_EQ(Files::ListFiles(Root(), Files::Depth::All),
              (std::vector<std::string>{"7/0001/0000.d", "7/0001/0001.d", "7/0001/timeGroup.d", "7/0020/0000.d",
                                        "7/0020/timeGroup.d", "7/data/0000.d", "7/skill.d"}));
    // "name" = "x", "number" = 7; one record named by its class.
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/skill.d")),
              "63 01 04 00 6E 61 6D 65 01 01 00 78 63 01 06 00 6E 75 6D 62 65 72 02 07 00 00 00");
    // Tag 0x65, then the length 0x18 = 24: 8 bytes for the entry's head and \"Name\", 3 for the
    // text's type and length, 13 for \"GameSkillData\".
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/data/0000.d")),
              "65 18 00 63 01 04 00 4E 61 6D 65 01 0D 00 47 61 6D 65 53 6B 69 6C 6C 44 61 74 61");
    // "name" = "g", "number" = 20, "m_frameCount" = 20, "m_forever" = false.
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/0020/timeGroup.d")),
              "63 01 04 00 6E 61 6D 65 01 01 00 67 63 01 06 00 6E 75 6D 62 65 72 02 14 00 00 00 63 01 0C 00 6D 5F 66 "
              "72 61 6D 65 43 6F 75 6E 74 02 14 00 00 00 63 01 09 00 6D 5F 66 6F 72 65 76 65 72 08");
    // The second track of group 1: its fields, then one plug-in record holding its fields record.
    const std::string plugin =
        Record(104, Entry("Name", Text("AutoEventPointPlugin")) + Entry("index", Text("id-hit1")) +
                        Record(105, Entry("event_name", Text("hit1")) + Entry("m_plauginName", Text("自定义事件点")) +
                                        Entry("m_messagePlauginList", std::string("\x11\x07\x00\x00", 4)) +
                                        Entry("UserType", "\x12" + Text("All"))));
    // The plug-in record comes last inside the track's own record. The lists are built with an
    // explicit length of 4 because a string made from the bare literal would stop at its first
    // zero byte. The colour is the track's default, about 0, 179, 140 and 255 in 255ths.
    const std::string track =
        Record(103, Entry("m_startFrame", Int(0)) + Entry("m_endFrame", Int(12)) + Entry("name", Text("track hit1")) +
                        Entry("color", "\x09" + Floats({0, 0.7019608f, 0.54901963f, 1})) +
                        Entry("m_eventFrame", std::string("\x11\x02\x00\x00", 4)) + Entry("m_forever", "\x08") +
                        Entry("m_isClientControl", "\x08") + Entry("UserLimit", Int(0)) + plugin);
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/0001/0001.d")), test::Hex(track));
    // Neither working folder beside the root may remain after a save that succeeded.
    EXPECT_FALSE(Files::Exists(Root() + ".saving"));
    EXPECT_FALSE(Files::Exists(Root() + ".old"));

    // DeleteFolder empties the folder, subfolders included, but leaves the folder itself in place.
    EXPECT_TRUE(ConfigToFiles::DeleteFolder(Root()));
    EXPECT_TRUE(Files::IsFolder(Root()));
    EXPECT_TRUE(Files::ListFiles(Root(), Files::Depth::All).empty());
    EXPECT_TRUE(Files::ListFolders(Root()).empty());
}

// Covers a track with one sound, a mixed one, one with two sounds and one without plug-ins.
TEST_F(EditorFiles, SoundPlugInsAreListedAndLeftOutOfTheTrackFiles) {
    const auto skill = AddSkill(3, {{1, 0}});
    const auto group = skill->GetTimeGroup(1);
    auto soundOnly = std::make_shared<TimeData>();
    soundOnly->AddPlugin(Sound("a"));
    group->AddTimeData(soundOnly);
    const auto mixed = AddTrack(*group, "hit");
    mixed->AddPlugin(Sound("b"));
    auto twoSounds = std::make_shared<TimeData>();
    twoSounds->AddPlugin(Sound("c"));
    twoSounds->AddPlugin(Sound("d"));
    group->AddTimeData(twoSounds);
    group->AddTimeData(std::make_shared<TimeData>());

    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    // The mixed track is second in the group and gets 0001.d: the number follows the place in the
    // group, and the sound-only track before it leaves a gap at 0000.
    EXPECT_EQ(Files::ListFiles(Root() + "/3/0001"), (std::vector<std::string>{"0001.d", "0002.d", "timeGroup.d"}));
    // The save collects the four sounds a, b, c and d in track order. The list holds the plug-in
    // objects themselves, as the pointer comparison for b shows.
    ASSERT_EQ(ConfigToFiles::AudioPluginlist.size(), 4u);
    EXPECT_EQ(ConfigToFiles::AudioPluginlist[1], mixed->m_pluginList[1]);
    EXPECT_EQ(Files::Read(Root() + "/3/0001/0001.d"), ConfigToByte::instance().TimeData(*mixed, true));
    // With false the sound is part of the bytes. Without this check, the comparison above would
    // also pass if the flag did nothing.
    EXPECT_NE(ConfigToByte::instance().TimeData(*mixed, true), ConfigToByte::instance().TimeData(*mixed, false));

    // What the files leave out does not come back: the mixed track returns with its event plug-in
    // alone, and the other track returns empty.
    FilesToConfig::LoadSkills();
    const auto loaded = DataControl::instance().GetSkill(3)->GetTimeGroup(1);
    ASSERT_EQ(loaded->m_timeLineList.size(), 2u);
    EXPECT_EQ(loaded->m_timeLineList[0]->m_pluginList.size(), 1u);
    EXPECT_TRUE(loaded->m_timeLineList[1]->m_pluginList.empty());
}

// Sends one skill from a table row to files, from the files to JSON and from there back to a row.
// A value that a stage rounds, drops or reorders changes the final text.
TEST_F(EditorFiles, ARowGoesThroughTheFilesAndTheJsonBackToTheSameText) {
    // The plug-in must be registered before the row is read, since the stored data names the class
    // as text.
    Register<ChainPlugin>();
    test::TempFolder persistent;
    // The JSON stage writes temp.json to the persistent folder, so that too is a temporary one
    // here.
    Application::Configure({.persistentFolder = persistent.Path()});
    SkillData source;
    source.name = "旋风斩";
    source.number = 42;
    source.AddDataBase(std::make_shared<SkillsEditor::Plugin::GameSkillData>());
    source.AddDataBase(std::make_shared<SkillsEditor::Plugin::TRSkillData>());
    for (int number : {1, 2}) {
        auto group = std::make_shared<TimeGroup>();
        group->name = "group " + std::to_string(number);
        group->number = number;
        group->m_frameCount = 30 * number;
        // The two groups differ in their flags, so both true and false make the trip, here and in
        // m_isClientControl.
        group->m_forever = number == 2;
        source.AddTimeGroup(group);
        auto track = std::make_shared<TimeData>();
        track->name = "track";
        track->m_startFrame = number;
        track->m_endFrame = 20;
        track->m_eventFrame = {3, 9};
        track->color = {0.25f, 0.5f, 0.75f, 1};
        track->m_isClientControl = number == 1;
        track->UserLimit = SkillsEditor::SkillSystemUserType::LocalPlayer;
        auto plugin = std::make_shared<ChainPlugin>();
        plugin->SetPlauingIndex("chain-" + std::to_string(number));
        // Quotes and characters beyond ASCII need care in JSON.
        plugin->m_text = "火 \"x\"";
        plugin->m_int = -12;
        // This is 2^53 + 1, the first whole number a double cannot hold; a stage that passed it
        // through a double would give 9007199254740992.
        plugin->m_long = 9007199254740993;
        // 0.1 has no exact binary form, so the JSON text needs enough digits to give back the same
        // float.
        plugin->m_float = 0.1f;
        plugin->m_bool = true;
        plugin->m_color = {0.125f, 0.5f, 1, 0.75f};
        plugin->m_vector2 = {1.5f, -2};
        plugin->m_vector3 = {0.3f, 4, 1e-5f};
        plugin->m_vector4 = {1, 2, 3, 1234.5f};
        plugin->m_curve.SetKeys({Keyframe(0, 1, 0.5f, 0.25f, 0.5f, 0.5f), Keyframe(1, 2, 0, 0, 0.25f, 0.75f)});
        plugin->m_longs = {5, -6};
        plugin->m_ints = {1, 2};
        plugin->m_floats = {0.5f, -0.75f};
        // The empty string must stay an element of its own. The object references are left unset,
        // so empty ones make the trip too.
        plugin->m_texts = {"a", ""};
        plugin->m_kind = SkillsEditor::SkillSystemUserType::LocalPlayer;
        track->AddPlugin(plugin);
        group->AddTimeData(track);
    }
    // Taken before the sound is added, because the files drop sounds: the result has to equal the
    // row without it.
    const std::string expected = Base64::Encode(ConfigToByte::instance().Skill(source));
    source.m_timeGroupList[0]->m_timeLineList[0]->AddPlugin(Sound("cast"));
    const std::string row = Base64::Encode(ConfigToByte::instance().Skill(source));
    ASSERT_NE(row, expected);

    FilesToConfig::newSkill(TablePlayData{.id = 42, .byteData = row});
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    FilesToConfig::LoadSkills();
    ConfigToJson::instance().Save();
    const auto skills = JsonToConfig::instance().Load(persistent / "temp.json");
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(Base64::Encode(ConfigToByte::instance().Skill(*skills[0])), expected);
}

// The ids are added as 30, 4, 12 and must come back as 4, 12, 30. Sorting the folder names as text
// would give 12, 30, 4.
TEST_F(EditorFiles, LoadingGivesTheSavedSkillsBackInIdOrder) {
    std::vector<std::string> saved;
    for (int number : {30, 4, 12}) {
        const auto skill = AddSkill(number, {{1, 2}, {3, 1}});
        skill->AddDataBase(std::make_shared<SkillsEditor::Plugin::TRSkillData>());
    }
    for (const auto& skill : DataControl::instance().m_skillData) {
        saved.push_back(ConfigToByte::instance().Skill(*skill));
    }
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    // A load also empties the table rows, so this one has to be gone afterwards.
    DataControl::instance().m_listTable.push_back({TableField{.name = "resourceId", .value = Value(4)}});

    FilesToConfig::LoadSkills();
    const auto& skills = DataControl::instance().m_skillData;
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills[0]->number, 4);
    EXPECT_EQ(skills[1]->number, 12);
    EXPECT_EQ(skills[2]->number, 30);
    // The saved texts keep the order of adding: 30 is first there and last after the load.
    EXPECT_EQ(ConfigToByte::instance().Skill(*skills[2]), saved[0]);
    EXPECT_EQ(ConfigToByte::instance().Skill(*skills[0]), saved[1]);
    EXPECT_TRUE(DataControl::instance().m_listTable.empty());

    // A missing folder is no error: the load succeeds and leaves an empty list.
    Files::RemoveFolder(Root());
    FilesToConfig::LoadSkills();
    EXPECT_TRUE(DataControl::instance().m_skillData.empty());
}

// Each case adds one reason to refuse and takes it away again, so a refusal has a single cause.
// SaveSkills reports these with false, and the snapshot at the end covers them together.
TEST_F(EditorFiles, ASaveThatCannotBeMadeLeavesTheFolderAsItWas) {
    AddSkill(5, {{1, 1}});
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    const auto before = Snapshot(Root());
    test::LogCapture log;

    // Two skills with the number 5 would share one folder; two groups with the number 2, in the
    // next case, would as well.
    AddSkill(5, {{1, 1}});
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    DataControl::instance().DelSkill(DataControl::instance().m_skillData.back());

    const auto twin = AddSkill(6, {{2, 1}, {2, 1}});
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    DataControl::instance().DelSkill(twin);

    // Each track fits one record; together they do not.
    const auto large = AddSkill(8, {});
    auto group = std::make_shared<TimeGroup>();
    group->number = 1;
    large->AddTimeGroup(group);
    // Either name fits the 65535 bytes of a record, but together they pass 80000. The group is
    // refused even though its tracks would go to separate files.
    AddTrack(*group, std::string(40000, 'a'));
    AddTrack(*group, std::string(40000, 'b'));
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    DataControl::instance().DelSkill(large);

    // A script may leave an empty place in the list.
    DataControl::instance().m_skillData.push_back(nullptr);
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    DataControl::instance().m_skillData.pop_back();

    // Without a folder setting a save gives false, while a load throws and keeps the list. Root()
    // does not depend on the setting, so the snapshot still reads the saved files.
    DataControl::instance().m_tableSkillDir.clear();
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    EXPECT_THROW(FilesToConfig::LoadSkills(), std::runtime_error);
    EXPECT_EQ(DataControl::instance().m_skillData.size(), 1u);
    EXPECT_EQ(Snapshot(Root()), before);
}

// Unlike content that is refused with false, a failed write leaves SaveSkills as an exception.
TEST_F(EditorFiles, AWriteThatFailsPartWayLeavesTheFolderByteForByte) {
    AddSkill(5, {{1, 1}});
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    const auto before = Snapshot(Root());
    // The event name alone makes this track's file larger than the 1000 bytes allowed below.
    AddTrack(*DataControl::instance().m_skillData[0]->GetTimeGroup(1), std::string(4000, 'z'));
    // The limit holds for every user; a process of its own keeps it from the other tests.
    const auto saveUnderLimit = [&] {
        // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // it lets the write fail with an error that the save can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool threw = false;
        try {
            ConfigToFiles::SaveSkills();
        } catch (const std::exception&) {
            threw = true;
        }
        // The exit code carries the three checks to the parent: the save threw, the old files are
        // unchanged and no half-written folder remains.
        std::exit(threw && Snapshot(Root()) == before && !Files::Exists(Root() + ".saving") ? 0 : 1);
    };
    // In this style the child starts the test program afresh and runs this test up to the next
    // line, so its first save is made before the limit is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
}

// Skill 9 exists in memory alone. It must still be the one skill in the list after each failed
// load.
TEST_F(EditorFiles, LoadingRefusesABrokenTreeAndKeepsTheState) {
    AddSkill(9, {{1, 1}});
    const struct {
        const char* file;
        std::string content;
    } trees[] = {
        {"R/3/0001/timeGroup.d", ""},
        {"R/3/skill.d", ""},
    };
    for (const auto& tree : trees) {
        // Starts from nothing, so that the failure comes from this tree and not from the one
        // before. The first tree has a group but no skill.d, the second an empty skill.d and no
        // group.
        Files::RemoveFolder(Root());
        m_folder.Write(tree.file, tree.content);
        EXPECT_ANY_THROW(FilesToConfig::LoadSkills()) << tree.file;
        ASSERT_EQ(DataControl::instance().m_skillData.size(), 1u);
        EXPECT_EQ(DataControl::instance().m_skillData[0]->number, 9);
    }
    Files::RemoveFolder(Root());
    m_folder.Write("R/3/skill.d", "");
    m_folder.Write("R/3/0001/timeGroup.d", "");
    // Two files of 40000 bytes make a group of over 65535, the same cap that a save keeps.
    m_folder.Write("R/3/0001/0000.d", std::string(40000, '\0'));
    m_folder.Write("R/3/0001/0001.d", std::string(40000, '\0'));
    // Caught by hand because the message matters: it has to name the group's folder.
    try {
        FilesToConfig::LoadSkills();
        ADD_FAILURE() << "a group beyond one record loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("3/0001"), std::string::npos) << error.what();
    }
    EXPECT_EQ(DataControl::instance().m_skillData[0]->number, 9);
}

}  // namespace
