#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <map>

#include "engine/base/Files.h"
#include "skill/editor/ConfigToFiles.h"
#include "skill/editor/FilesToConfig.h"
#include "skill/format/ConfigToByte.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/DataRecords.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor::Framework;
using SkillsEditor::Plugin::AutoEventPointPlugin;

namespace {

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

std::shared_ptr<SkillData> AddSkill(int number, const std::vector<std::pair<int, int>>& groups) {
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

std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const std::string& file : Files::ListFiles(root, Files::Depth::All)) {
        files[file] = Files::Read(Files::Join(root, file));
    }
    return files;
}

class EditorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        DataControl::instance().DelAllSkill();
        DataControl::instance().m_tableSkillDir = m_folder / "R";
    }
    void TearDown() override {
        DataControl::instance().DelAllSkill();
        DataControl::instance().DelTableAll();
        DataControl::instance().m_tableSkillDir.clear();
    }
    std::string Root() const { return m_folder / "R"; }

    test::TempFolder m_folder;
};

TEST_F(EditorFiles, ASkillBecomesAFolderWithAFilePerRecordAndTrack) {
    const auto skill = AddSkill(7, {{1, 2}, {20, 1}});
    skill->AddDataBase(std::make_shared<SkillsEditor::Plugin::GameSkillData>());
    m_folder.Write("R/stray.txt", "left over");

    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    EXPECT_EQ(Files::ListFiles(Root(), Files::Depth::All),
              (std::vector<std::string>{"7/0001/0000.d", "7/0001/0001.d", "7/0001/timeGroup.d", "7/0020/0000.d",
                                        "7/0020/timeGroup.d", "7/data/0000.d", "7/skill.d"}));
    // "name" = "x", "number" = 7; one record named by its class.
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/skill.d")),
              "63 01 04 00 6E 61 6D 65 01 01 00 78 63 01 06 00 6E 75 6D 62 65 72 02 07 00 00 00");
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/data/0000.d")),
              "65 18 00 63 01 04 00 4E 61 6D 65 01 0D 00 47 61 6D 65 53 6B 69 6C 6C 44 61 74 61");
    // "name" = "g", "number" = 20, "m_frameCount" = 20, "m_forever" = false.
    EXPECT_EQ(test::Hex(Files::Read(Root() + "/7/0020/timeGroup.d")),
              "63 01 04 00 6E 61 6D 65 01 01 00 67 63 01 06 00 6E 75 6D 62 65 72 02 14 00 00 00 63 01 0C 00 6D 5F 66 "
              "72 61 6D 65 43 6F 75 6E 74 02 14 00 00 00 63 01 09 00 6D 5F 66 6F 72 65 76 65 72 08");
    EXPECT_EQ(Files::Read(Root() + "/7/0001/0001.d"),
              ConfigToByte::instance().TimeData(*skill->GetTimeGroup(1)->m_timeLineList[1], true));
    EXPECT_FALSE(Files::Exists(Root() + ".saving"));
    EXPECT_FALSE(Files::Exists(Root() + ".old"));
}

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
    DataControl::instance().m_listTable.push_back({TableField{.name = "resourceId", .value = Value(4)}});

    FilesToConfig::LoadSkills();
    const auto& skills = DataControl::instance().m_skillData;
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills[0]->number, 4);
    EXPECT_EQ(skills[1]->number, 12);
    EXPECT_EQ(skills[2]->number, 30);
    EXPECT_EQ(ConfigToByte::instance().Skill(*skills[2]), saved[0]);
    EXPECT_EQ(ConfigToByte::instance().Skill(*skills[0]), saved[1]);
    EXPECT_TRUE(DataControl::instance().m_listTable.empty());

    Files::RemoveFolder(Root());
    FilesToConfig::LoadSkills();
    EXPECT_TRUE(DataControl::instance().m_skillData.empty());
}

TEST_F(EditorFiles, ASaveThatCannotBeMadeLeavesTheFolderAsItWas) {
    AddSkill(5, {{1, 1}});
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    const auto before = Snapshot(Root());
    test::LogCapture log;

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
    AddTrack(*group, std::string(40000, 'a'));
    AddTrack(*group, std::string(40000, 'b'));
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    DataControl::instance().DelSkill(large);

    DataControl::instance().m_tableSkillDir.clear();
    EXPECT_FALSE(ConfigToFiles::SaveSkills());
    EXPECT_THROW(FilesToConfig::LoadSkills(), std::runtime_error);
    EXPECT_EQ(DataControl::instance().m_skillData.size(), 1u);
    EXPECT_EQ(Snapshot(Root()), before);
}

TEST_F(EditorFiles, AWriteThatFailsPartWayLeavesTheFolderByteForByte) {
    AddSkill(5, {{1, 1}});
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    const auto before = Snapshot(Root());
    AddTrack(*DataControl::instance().m_skillData[0]->GetTimeGroup(1), std::string(4000, 'z'));
    // The limit holds for every user; a process of its own keeps it from the other tests.
    const auto saveUnderLimit = [&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool threw = false;
        try {
            ConfigToFiles::SaveSkills();
        } catch (const std::exception&) {
            threw = true;
        }
        std::exit(threw && Snapshot(Root()) == before && !Files::Exists(Root() + ".saving") ? 0 : 1);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
}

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
        Files::RemoveFolder(Root());
        m_folder.Write(tree.file, tree.content);
        EXPECT_ANY_THROW(FilesToConfig::LoadSkills()) << tree.file;
        ASSERT_EQ(DataControl::instance().m_skillData.size(), 1u);
        EXPECT_EQ(DataControl::instance().m_skillData[0]->number, 9);
    }
    Files::RemoveFolder(Root());
    m_folder.Write("R/3/skill.d", "");
    m_folder.Write("R/3/0001/timeGroup.d", "");
    m_folder.Write("R/3/0001/0000.d", std::string(40000, '\0'));
    m_folder.Write("R/3/0001/0001.d", std::string(40000, '\0'));
    try {
        FilesToConfig::LoadSkills();
        ADD_FAILURE() << "a group beyond one record loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("3/0001"), std::string::npos) << error.what();
    }
    EXPECT_EQ(DataControl::instance().m_skillData[0]->number, 9);
}

}  // namespace
