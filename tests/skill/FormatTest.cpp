/*
 * Writes skills as byte streams, partly through ConfigToByte and partly by hand, and checks what
 * the readers make of them. ByteToConfigData parses a stream into generic records and fields,
 * ByteToConfig builds an editable SkillData from it directly, and ConfigDataToConfig builds one
 * from the parsed records. Records nest by tag: 102 holds a group, 103 a track, 104 a plugin and
 * 105 that plugin's fields. Streams are therefore assembled from the inside out, each level
 * wrapped by ReturnObject. The cache, the template pool and the play flag are shared by the
 * process, so tests that change them clean up afterwards.
 */
#include <gtest/gtest.h>

#include "engine/base/Base64.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ByteToConfig.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/format/ConfigDataToString.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;
using SkillsEditor::Plugin::AllKindsPlugin;

namespace {

// Gives the shared writer as const, so the tests can only call the parts that do not change it.
const ConfigToByte& Writer() {
    return ConfigToByte::instance();
}

// Fixes the exact bytes of single entries, so a change that writer and readers made alike, which a
// round trip would miss, still shows up here.
TEST(SkillFormat, WritesEntriesAsTheFormatLaysThemOut) {
    const test::FreshScene fresh;
    struct Case {
        const char* name;
        Value value;
        // Expected output in the form test::Hex gives: upper-case pairs separated by spaces.
        const char* bytes;
    };
    const Case cases[] = {
        {"m_speed", 1.0f, "63 01 07 00 6D 5F 73 70 65 65 64 06 00 00 80 3F"},
        {"m_forever", false, "63 01 09 00 6D 5F 66 6F 72 65 76 65 72 08"},
        {"m_eventFrame", std::vector<int>{26, 11},
         "63 01 0C 00 6D 5F 65 76 65 6E 74 46 72 61 6D 65 11 02 02 00 1A 00 00 00 0B 00 00 00"},
        {"b", std::vector<bool>{true, false}, "63 01 01 00 62 11 06 02 00 01 00"},
        {"t", std::string(), "63 01 01 00 74 01 00 00"},
        {"null", Value(), "00"},
        {"curve", AnimationCurve(), "00"},
        {"short", int16_t{3}, "00"},
        {"orphan", Handle<GameObject>(), "00"},
    };
    // Values without a stored form, such as the empty Value, the curve without keys, the int16_t
    // and the empty handle, shrink to a single 00 and lose their name. Numbers are stored low byte
    // first: in the list {26, 11}, 26 appears as 1A 00 00 00.
    for (const Case& entry : cases) {
        EXPECT_EQ(test::Hex(Writer()._GetFieldName(entry.name, entry.value)), entry.bytes) << entry.name;
    }
    // The record puts three bytes before its content: the tag 105, hex 69, then the content's
    // length of 16 as 10 00.
    EXPECT_EQ(test::Hex(Writer().ReturnObject(105, Writer()._GetFieldName("m_speed", 1.0f))),
              "69 10 00 63 01 07 00 6D 5F 73 70 65 65 64 06 00 00 80 3F");
}

// Lengths and counts are limited to 65535. The text, the list and the record's content are checked
// separately, since each has its own length to store.
TEST(SkillFormat, RefusesLengthsThatAUint16CannotHold) {
    const test::FreshScene fresh;
    EXPECT_THROW(Writer()._GetFieldName("long", std::string(70000, 'x')), std::length_error);
    EXPECT_THROW(Writer()._GetFieldName("many", std::vector<int>(70000)), std::length_error);
    // 65536 is the first size past the limit. Cut to 16 bits it would become 0, and the record
    // would claim to be empty.
    EXPECT_THROW(Writer().ReturnObject(105, std::string(65536, '\0')), std::length_error);
}

// The skill level has no record around it: its entries simply follow one another, name first and
// number second. The reader takes the number as SkillID.
TEST(SkillFormat, ASkillWithoutRecordsOrGroupsIsItsFieldsAlone) {
    const test::FreshScene fresh;
    SkillData skill;
    skill.name = "x";
    skill.number = 7;
    const std::string bytes = Writer().Skill(skill);
    EXPECT_EQ(test::Hex(bytes), "63 01 04 00 6E 61 6D 65 01 01 00 78 63 01 06 00 6E 75 6D 62 65 72 02 07 00 00 00");
    const auto parsed = ByteToConfigData::instance().GetSkillData(bytes);
    EXPECT_EQ(parsed->SkillID, 7);
    EXPECT_TRUE(parsed->m_timeGroupList.empty());
}

// A byte that is no known tag ends the section being read without an error; what was read before
// it is kept.
TEST(SkillFormat, BothReadersStopASectionAtAnUnknownByte) {
    const test::FreshScene fresh;
    // A group record: "number" = 3, then byte 200 and a track record that must not be read.
    const std::string group = test::FromHex("63 01 06 00 6E 75 6D 62 65 72 02 03 00 00 00 C8") +
                              Writer().ReturnObject(103, Writer()._GetFieldName("name", std::string("t")));
    // The group's own length covers the unread rest as well, so the group still counts as one
    // record of the skill.
    const std::string skill = Writer()._GetFieldName("number", 5) + Writer().ReturnObject(102, group);
    const auto parsed = ByteToConfigData::instance().GetSkillData(skill);
    ASSERT_EQ(parsed->m_timeGroupList.size(), 1u);
    EXPECT_EQ(parsed->m_timeGroupList[0].ID, 3);
    EXPECT_TRUE(parsed->m_timeGroupList[0].m_listTimeData.empty());

    // Passed by reference and moved forward by the reader, so the caller can see where it stopped.
    size_t index = 0;
    const std::string section = test::FromHex("63 01 01 00 61 02 01 00 00 00 00 63 01 01 00 62 14 63");
    const ConfigFieldMap fields = ByteToConfigData::instance().GetFieldValue(section, index);
    // Both names are stored. The lone 00 between the entries is passed over, and "b" is kept with
    // type 0 because the tag after its name is unknown.
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields.TryGet("b")->type, 0);
    // Entry "a" fills bytes 0 to 9, the 00 is byte 10 and the start of "b" takes 11 to 15, so the
    // unknown tag sits at 16.
    EXPECT_EQ(index, 16u) << "left on the unknown tag";
}

TEST(SkillFormat, ReadersRefuseStreamsThatRunPastTheirEndOrRepeatANames) {
    const test::FreshScene fresh;
    const std::string entry = Writer()._GetFieldName("number", 5);
    // The first stream lacks its last byte and the second holds the same name twice. The third
    // opens a group record that claims FF 00, or 255 bytes, with a single byte left.
    const std::string cases[] = {
        entry.substr(0, entry.size() - 1),
        entry + entry,
        entry + test::FromHex("66 FF 00 63"),
        entry + test::FromHex("63 01 02 00 6C 6C 11 07 03 00 01 01 00"),
    };
    // Each stream goes to both readers, so neither may accept what the other refuses. Only
    // std::exception is required, which leaves the exact type open.
    for (const std::string& bytes : cases) {
        EXPECT_THROW(ByteToConfigData::instance().GetSkillData(bytes), std::exception) << test::Hex(bytes);
        EXPECT_THROW(ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), bytes, nullptr, false),
                     std::exception)
            << test::Hex(bytes);
    }
}

// GetString returns a reference to a stored text, so equal texts are recognised by their address.
// Two different texts that collide must still come back as themselves.
TEST(SkillFormat, InterningSharesEqualTextsAndKeepsCollidingOnesApart) {
    const test::FreshScene fresh;
    ByteToConfigData& reader = ByteToConfigData::instance();
    const std::string& first = reader.GetString("amr");
    const std::string& again = reader.GetString("amr");
    const std::string& collision = reader.GetString("frh");
    EXPECT_EQ(&first, &again);
    // Read again after the other text was added: the earlier reference must still be valid and
    // unchanged.
    EXPECT_EQ(first, "amr");
    EXPECT_EQ(collision, "frh");
    EXPECT_EQ(reader.GetString(""), "");
}

// Fills the plugin with values that expose a wrong type or a lost field. The test types are
// registered first, because readers find a plugin's class by the name in the stream.
std::shared_ptr<AllKindsPlugin> FilledPlugin() {
    test::RegisterSkillTestTypes();
    auto plugin = std::make_shared<AllKindsPlugin>();
    plugin->SetPlauingIndex("guid-1");
    plugin->m_text = "技能";
    plugin->m_int = -5;
    // Above 2147483647, so reading it as a signed int would show. The long below likewise does not
    // fit into 32 bits.
    plugin->m_uint = 4000000000u;
    plugin->m_long = -9000000000;
    plugin->m_double = 0.1;
    plugin->m_float = 2.5f;
    plugin->m_bool = true;
    plugin->m_color = {0.1f, 0.2f, 0.3f, 0.4f};
    plugin->m_vector2 = {1, 2};
    plugin->m_vector3 = {3, 4, 5};
    plugin->m_vector4 = {6, 7, 8, 9};
    // The second key has two more numbers than the first, so both short and full keys pass through
    // the format.
    plugin->m_curve = AnimationCurve({{0, 1, 0.5f, 0.25f}, {2, 3, 1, 1, 0.2f, 0.7f}});
    plugin->m_curve.postWrapMode = WrapMode::Loop;
    plugin->m_longs = {1, -2};
    plugin->m_ints = {3, 4, 5};
    plugin->m_uints = {6};
    plugin->m_floats = {0.5f};
    plugin->m_doubles = {0.25, 8};
    plugin->m_bools = {false, true};
    plugin->m_texts = {"a", ""};
    plugin->m_vectors = {{1, 1, 1}, {2, 2, 2}};
    plugin->m_kind = SkillSystemUserType::LocalPlayer;
    // This value and the next two differ from the defaults 7, true and 9, so the round trip can
    // tell a restored field from one left alone.
    plugin->m_short = 70;
    plugin->m_editorOnly = false;
    plugin->m_displayOnly = 90;
    plugin->m_plauginName = "all";
    plugin->m_messagePlauginList = {"guid-2"};
    return plugin;
}

// Wraps one plugin in the smallest complete skill: one track in one group. Only the bytes leave
// the function.
std::string SkillOf(const std::shared_ptr<PluginBase>& plugin) {
    SkillData skill;
    skill.number = 42;
    auto group = std::make_shared<TimeGroup>();
    group->number = 1;
    group->m_frameCount = 30;
    auto track = std::make_shared<TimeData>();
    track->name = "track";
    track->m_eventFrame = {1, 2};
    track->m_forever = true;
    track->AddPlugin(plugin);
    group->AddTimeData(track);
    skill.AddTimeGroup(group);
    return Writer().Skill(skill);
}

// The same bytes are read once for editing and once for play. Among the fields compared, only
// m_displayOnly may differ between the two.
TEST(SkillFormat, EveryFieldKindSurvivesARoundTripThroughBothReaders) {
    const test::FreshScene fresh;
    const std::shared_ptr<AllKindsPlugin> original = FilledPlugin();
    const std::string bytes = SkillOf(original);

    for (const bool isEdit : {true, false}) {
        const auto skill = ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), bytes, nullptr, isEdit);
        // at() throws when a level is missing, so a lost group, track or plugin fails the test
        // instead of reading past an empty list.
        const auto& track = *skill->m_timeGroupList.at(0)->m_timeLineList.at(0);
        EXPECT_TRUE(track.m_forever);
        // A cast to a reference throws if the reader built another class, so the checks below
        // cannot run on the wrong type.
        const auto& read = dynamic_cast<const AllKindsPlugin&>(*track.m_pluginList.at(0));
        EXPECT_EQ(read.PlauingIndex(), "guid-1");
        EXPECT_EQ(read.m_text, original->m_text);
        EXPECT_EQ(read.m_int, original->m_int);
        EXPECT_EQ(read.m_uint, original->m_uint);
        EXPECT_EQ(read.m_long, original->m_long);
        EXPECT_EQ(read.m_double, original->m_double);
        EXPECT_EQ(read.m_float, original->m_float);
        EXPECT_EQ(read.m_bool, original->m_bool);
        EXPECT_EQ(read.m_color, original->m_color);
        EXPECT_EQ(read.m_vector2, original->m_vector2);
        EXPECT_EQ(read.m_vector3, original->m_vector3);
        EXPECT_EQ(read.m_vector4, original->m_vector4);
        EXPECT_EQ(read.m_curve.Keys(), original->m_curve.Keys());
        EXPECT_EQ(read.m_curve.postWrapMode, WrapMode::Loop);
        EXPECT_EQ(read.m_longs, original->m_longs);
        EXPECT_EQ(read.m_ints, original->m_ints);
        EXPECT_EQ(read.m_uints, original->m_uints);
        EXPECT_EQ(read.m_floats, original->m_floats);
        EXPECT_EQ(read.m_doubles, original->m_doubles);
        EXPECT_EQ(read.m_bools, original->m_bools);
        EXPECT_EQ(read.m_texts, original->m_texts);
        EXPECT_EQ(read.m_vectors, original->m_vectors);
        EXPECT_EQ(read.m_kind, SkillSystemUserType::LocalPlayer);
        EXPECT_EQ(read.m_plauginName, "all");
        EXPECT_EQ(read.m_messagePlauginList, original->m_messagePlauginList);
        EXPECT_EQ(read.m_short, 7) << "a kind that the format lacks keeps its default";
        EXPECT_TRUE(read.m_editorOnly) << "a field marked NoSaveAttribute is never written";
        // The value is in the stream in both cases; the reader decides. For editing it gives 90,
        // for play the field keeps its default of 9.
        EXPECT_EQ(read.m_displayOnly, isEdit ? 90 : 9) << "NoPlayDataAttribute is skipped for play";
    }

    // The generic reader keeps the plugin as named fields, so values are asked for by name and
    // type.
    const auto parsed = ByteToConfigData::instance().GetSkillData(bytes);
    const ConfigBase& block = parsed->m_timeGroupList.at(0).m_listTimeData.at(0).m_listPlugin.at(0).m_pluginFields;
    EXPECT_EQ(block.GetField<std::string>("m_text"), "技能");
    EXPECT_EQ(block.GetField<int64_t>("m_long"), -9000000000);
    EXPECT_EQ(block.GetField<std::vector<Vector3>>("m_vectors"), original->m_vectors);
    EXPECT_EQ(block.GetConfigFields("m_kind").type, 18);
    // A missing name is not an error: the typed getter gives 0 and the untyped one an empty value.
    EXPECT_EQ(block.GetField<int>("missing"), 0);
    EXPECT_TRUE(block.GetField("missing").IsEmpty());
}

// The clip entry is placed between two ordinary fields to show where each reader stops: the
// editable one keeps m_int and drops m_float, the generic one reads all three.
TEST(SkillFormat, AnAnimationClipFieldEndsTheEditableReadersBlock) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    // The clip entry is spelled out by hand, with "a" as its stored text.
    const std::string block = Writer()._GetFieldName("m_int", 8) +
                              test::FromHex("63 01 04 00 63 6C 69 70 13 01 01 00 61") +
                              Writer()._GetFieldName("m_float", 9.0f);
    // A plugin's content starts with the class name and its index; the record with its fields
    // follows.
    const std::string plugin = Writer()._GetFieldName("Name", std::string("AllKindsPlugin")) +
                               Writer()._GetFieldName("index", std::string("i")) + Writer().ReturnObject(105, block);
    std::string track;
    // This writer function appends to the string it is given. The track's own fields must come
    // first, and the plugin records are added behind them.
    Writer().TimeDataFieldData(track, TimeData());
    track += Writer().ReturnObject(104, plugin);
    std::string group;
    Writer().TimeGroupFieldData(group, TimeGroup());
    group += Writer().ReturnObject(103, track);
    const std::string skill = Writer()._GetFieldName("name", std::string("s")) + Writer()._GetFieldName("number", 1) +
                              Writer().ReturnObject(102, group);

    const auto edited = ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), skill, nullptr, true);
    const auto& read =
        dynamic_cast<const AllKindsPlugin&>(*edited->m_timeGroupList.at(0)->m_timeLineList.at(0)->m_pluginList.at(0));
    EXPECT_EQ(read.m_int, 8);
    EXPECT_EQ(read.m_float, 5.0f) << "fields after the clip keep their defaults";

    const auto parsed = ByteToConfigData::instance().GetSkillData(skill);
    const ConfigBase& fields = parsed->m_timeGroupList.at(0).m_listTimeData.at(0).m_listPlugin.at(0).m_pluginFields;
    EXPECT_EQ(fields.GetField<std::string>("clip"), "a");
    EXPECT_EQ(fields.GetField<float>("m_float"), 9.0f);
}

// A name in the stream is not enough to build an object: the class has to fit the record that
// names it.
TEST(SkillFormat, RecordsMustNameAClassOfTheirKind) {
    const test::FreshScene fresh;
    // SkillData is a class name but not a plugin, so a plugin record must not create it.
    const std::string plugin =
        Writer()._GetFieldName("Name", std::string("SkillData")) + Writer()._GetFieldName("index", std::string("i"));
    std::string track;
    Writer().TimeDataFieldData(track, TimeData());
    track += Writer().ReturnObject(104, plugin);
    std::string group;
    Writer().TimeGroupFieldData(group, TimeGroup());
    group += Writer().ReturnObject(103, track);
    const std::string skill = Writer()._GetFieldName("name", std::string("s")) + Writer()._GetFieldName("number", 1) +
                              Writer().ReturnObject(102, group);
    EXPECT_THROW(ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), skill, nullptr, true),
                 std::runtime_error);
    // The reverse case: AllKindsPlugin is a valid plugin, but a record tagged 101 may not name it.
    const std::string record =
        Writer()._GetFieldName("name", std::string("s")) + Writer()._GetFieldName("number", 1) +
        Writer().ReturnObject(101, Writer()._GetFieldName("Name", std::string("AllKindsPlugin")));
    EXPECT_THROW(ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), record, nullptr, true),
                 std::runtime_error);
}

TEST(SkillConfigCache, KeepsTheFirstSkillOfANumberAndLogsBadRows) {
    const test::FreshScene fresh;
    ConfigCacheManager& cache = ConfigCacheManager::instance();
    // The cache is shared by the process, so it is emptied before the count is checked and again
    // at the end.
    cache.RemoveAll();
    cache.AddBase64(Base64::Encode(test::MakeSkillBytes(900, 1, 10, {})));
    // Same skill number 900 but group 2 instead of 1. The check below still finds group 1, so the
    // later row is ignored rather than replacing the first.
    cache.AddBase64(Base64::Encode(test::MakeSkillBytes(900, 2, 10, {})));
    EXPECT_EQ(cache.GetConfig(900)->TimeGroupIDs, std::vector<int>{1});
    cache.AddBase64("");
    EXPECT_EQ(cache.Count(), 1);
    // An unknown number gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(cache.GetConfig(901), nullptr);
    EXPECT_THROW(cache.AddBase64("not base64!"), std::exception);
    cache.RemoveAll();
}

// Paths are collected as they occur, without removing duplicates. The skill's list and the group's
// list must agree.
TEST(SkillConfigCache, ListsEveryReferencedPathInStreamOrder) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    // Object references are written by the path under which the template pool holds them; build the stream by hand.
    const std::string path = test::FromHex("63 01 02 00 6F 62 0D 01 03 00 61 2F 62");
    const std::string plugin = Writer()._GetFieldName("Name", std::string("AllKindsPlugin")) +
                               Writer()._GetFieldName("index", std::string("i")) + Writer().ReturnObject(105, path);
    std::string track;
    Writer().TimeDataFieldData(track, TimeData());
    track += Writer().ReturnObject(104, plugin);
    std::string group;
    Writer().TimeGroupFieldData(group, TimeGroup());
    // The same track is added twice on purpose, so the one path "a/b" has to be listed two times.
    group += Writer().ReturnObject(103, track) + Writer().ReturnObject(103, track);
    const std::string bytes = Writer()._GetFieldName("number", 3) + Writer().ReturnObject(102, group);
    const auto parsed = ByteToConfigData::instance().GetSkillData(bytes);
    EXPECT_EQ(parsed->LoadObjList, (std::vector<std::string>{"a/b", "a/b"}));
    EXPECT_EQ(parsed->m_timeGroupList.at(0).LoadObjList, parsed->LoadObjList);
}

}  // namespace

// The row's Id is 7 but the bytes say 900, and the skill ends up with 900: the stored bytes
// decide, not the column beside them.
TEST(SkillFormat, APlanningRowFillsASkillFromItsBytes) {
    const test::FreshScene fresh;
    const auto skill = std::make_shared<SkillData>();
    const TableFieldUpdate::Row row = {
        TableField{.name = "Id", .value = engine::Value(7)},
        TableField{.name = "ByteData", .value = engine::Value(Base64::Encode(test::MakeSkillBytes(900, 3, 10, {})))},
    };
    skill->NewSkillUpdateTableField(row);
    EXPECT_EQ(skill->number, 900);
    ASSERT_EQ(skill->m_timeGroupList.size(), 1u);
    EXPECT_EQ(skill->m_timeGroupList[0]->number, 3);
    // A row that holds only the Id has no bytes to fill the skill from and is refused.
    EXPECT_THROW(skill->NewSkillUpdateTableField({row[0]}), std::invalid_argument);
}

// The builder is one shared instance, so a setting left over from the first build could leak into
// the second. The order of the two builds is what this test is about.
TEST(SkillFormat, AWholeSkillTakesItsLoadedTemplatesAfterACachedGroupsBuild) {
    const test::FreshScene fresh;
    // A played group is built with its templates deferred to the placeholder; an editor's skill built after it
    // still resolves each template path to the template loaded for it.
    const bool playing = engine::Application::IsPlaying();
    engine::Application::SetPlaying(true);
    const engine::Handle<engine::GameObject> ring = engine::GameObject::Create("Ring");
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    // Pairs the path used in streams with the loaded object; the lookup at the end must return
    // this very object.
    pool.Register("Fx/Ring.prefab", ring);
    const auto parsed = ByteToConfigData::instance().GetSkillData(test::MakeSkillBytes(900, 3, 10, {}));
    ConfigDataToConfig& builder = ConfigDataToConfig::instance();
    // The first build, for play. It has to succeed, or the second would not start from the state
    // in question.
    ASSERT_TRUE(builder.GetSkillTimeGroup(*parsed, 3, nullptr, false, false));
    builder.GetSkillData(std::make_shared<SkillData>(), *parsed, std::make_shared<AssetLoadQueue>(), true);
    EXPECT_EQ(builder.GetGameObjectValue("Fx/Ring.prefab", static_cast<uint8_t>(ValueTag::GameObject)),
              engine::Handle<engine::Object>(ring));
    // Clearing goes by the object's name, "Ring", and not by the path it was registered under. The
    // pool lets go of the object before it is destroyed.
    pool.GameObjectClear("Ring");
    engine::Destroy(ring.Get());
    engine::Application::SetPlaying(playing);
}

/// The group builder for play: a forever track stays one, an enumeration stored as text takes its member (0 when there
/// is none), and a template waits for the play's loads in play mode but is resolved at once in an editor's preview.
TEST(SkillFormat, TheGroupBuilderDefersTemplatesInPlayAndTakesEnumerationsByName) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    const bool playing = Application::IsPlaying();
    const Handle<GameObject> spark = GameObject::Create("Spark");
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    // Has to come before the streams are written, because a template is stored by the path under
    // which the pool holds it.
    pool.Register("Fx/Spark.prefab", spark);
    // Builds one plugin's bytes. The text passed in serves both as the stored enumeration member
    // and as the plugin's index.
    const auto plugin = [&spark](const char* kind) {
        const std::string block =
            Writer()._GetFieldName("m_kind", std::string(kind)) + Writer()._GetFieldName("m_template", Value(spark));
        std::string bytes = Writer()._GetFieldName("Name", std::string("AllKindsPlugin")) +
                            Writer()._GetFieldName("index", std::string(kind));
        return bytes + Writer().ReturnObject(105, block);
    };
    TimeData forever;
    forever.m_forever = true;
    std::string track;
    Writer().TimeDataFieldData(track, forever);
    // Two plugins in one track: "LocalPlayer" names a member of the enumeration, "Nobody" does
    // not.
    track += Writer().ReturnObject(104, plugin("LocalPlayer")) + Writer().ReturnObject(104, plugin("Nobody"));
    TimeGroup stored;
    // The group is requested by this number below; asking for 5 must find nothing.
    stored.number = 4;
    std::string group;
    Writer().TimeGroupFieldData(group, stored);
    group += Writer().ReturnObject(103, track);
    const std::string bytes = Writer()._GetFieldName("name", std::string("s")) + Writer()._GetFieldName("number", 46) +
                              Writer().ReturnObject(102, group);
    const auto parsed = ByteToConfigData::instance().GetSkillData(bytes);
    ConfigDataToConfig& builder = ConfigDataToConfig::instance();

    // The same parsed data is built in both modes. Only the play flag differs, so the handling of
    // templates follows from it alone.
    for (const bool play : {true, false}) {
        Application::SetPlaying(play);
        const auto built = builder.GetSkillTimeGroup(*parsed, 4, std::make_shared<AssetLoadQueue>(), false, false);
        ASSERT_TRUE(built);
        const TimeData& read = *built->m_timeLineList.at(0);
        EXPECT_TRUE(read.m_forever);
        const auto& first = dynamic_cast<const AllKindsPlugin&>(*read.m_pluginList.at(0));
        const auto& second = dynamic_cast<const AllKindsPlugin&>(*read.m_pluginList.at(1));
        EXPECT_EQ(first.m_kind, SkillSystemUserType::LocalPlayer);
        EXPECT_EQ(static_cast<int>(second.m_kind), 0);
        if (play) {
            EXPECT_FALSE(first.m_template) << "left to the play's loads";
            // One entry per deferred template, and each of the two plugins has one.
            ASSERT_EQ(built->m_pluginLoadField.size(), 2u);
            // An entry carries the path, the kind of value, the plugin and the field, which is
            // what a later load needs to put the object in its place.
            const TimeGroupPluginLoadData& load = *built->m_pluginLoadField[0];
            EXPECT_EQ(load.url, "Fx/Spark.prefab");
            EXPECT_EQ(load.type, static_cast<int>(ValueTag::GameObject));
            EXPECT_EQ(load.plugin, read.m_pluginList[0]);
            EXPECT_EQ(std::string(load.field->name), "m_template");
        } else {
            EXPECT_EQ(first.m_template, spark) << "resolved at once";
            EXPECT_TRUE(built->m_pluginLoadField.empty());
        }
    }
    Application::SetPlaying(true);
    // Taken right before the failing call. If the builder took an object from the class manager
    // before finding that the group is missing, the count would change.
    const int idle = SkillEditorClassManager::FreeCount();
    EXPECT_FALSE(builder.GetSkillTimeGroup(*parsed, 5, nullptr, false, false));
    EXPECT_EQ(SkillEditorClassManager::FreeCount(), idle) << "an unknown group builds nothing";

    // The direct reader must agree with the group builder: the forever track stays one, and a text
    // without a member becomes 0.
    const auto streamed = ByteToConfig::instance().GetSkillData(std::make_shared<SkillData>(), bytes, nullptr, false);
    const TimeData& track2 = *streamed->m_timeGroupList.at(0)->m_timeLineList.at(0);
    EXPECT_TRUE(track2.m_forever);
    EXPECT_EQ(dynamic_cast<const AllKindsPlugin&>(*track2.m_pluginList.at(0)).m_kind, SkillSystemUserType::LocalPlayer);
    EXPECT_EQ(static_cast<int>(dynamic_cast<const AllKindsPlugin&>(*track2.m_pluginList.at(1)).m_kind), 0);
    // Undoes what the test left in shared state: the pool entry, the object and the play flag.
    pool.GameObjectClear("Spark");
    Destroy(spark.Get());
    Application::SetPlaying(playing);
}

// The dump indents by two spaces per level and ends its lines with a carriage return and a line
// feed, so the expected pieces contain both exactly.
TEST(SkillFormat, TheTextDumpFramesEachLevelWithItsCounts) {
    const test::FreshScene fresh;
    const auto skill = ByteToConfigData::instance().GetSkillData(test::MakeSkillBytes(900, 3, 10, {}));
    const std::string dump = ConfigDataToString::GetSkill(*skill);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text.
    EXPECT_EQ(dump.rfind("SkillData_Start\r\n\r\n", 0), 0u);
    EXPECT_NE(dump.find("\r\n  DataBase_Count : 0\r\n\r\n"), std::string::npos);
    EXPECT_NE(dump.find("\r\n  TimeGroup_Count : 1\r\n\r\n    TimeGroup_Start\r\n\r\n"), std::string::npos);
    EXPECT_NE(dump.find("      TimeData_Count : 0\r\n\r\n    TimeGroup_End\r\n\r\n"), std::string::npos);
    // "SkillData_End" has 13 characters and the two line ends add 4, hence the last 17.
    EXPECT_EQ(dump.substr(dump.size() - 17), "SkillData_End\r\n\r\n");
    EXPECT_EQ(skill->ToString(), dump);
}
