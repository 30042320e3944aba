/*
 * Tests how a device is rated and how its quality level is stored, changed and restored, partly
 * through Lua. SetDevice describes a made-up device by settings, a cpuinfo file and a stubbed
 * Android class. Start then replaces the Grade object, runs Init, lets the configuration table
 * load and reads the level. Preferences outlive a Restart, which lets the tests tell stored values
 * from fresh ones; RatesDevices therefore clears them before each device.
 */
#include "quality/Grade.h"

#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/device/Host.h"
#include "engine/device/Preferences.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "host/Install.h"
#include "quality/GradeConfig.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

// Two records fit an SDM845: rank 30 and, later in the list, rank 8. The later one counts, and
// rank 8 is also the one with an offset value, 5, which a test below expects to find in the
// preferences.
constexpr std::string_view kConfig = R"({"class": "DeviceGradingConfig",
    "m_listVendorInfo": [
        {"m_nRank": 30, "m_strVendor": "qualcomm", "m_strName": "sdm845"},
        {"m_nRank": 8, "m_strVendor": "qualcomm", "m_strName": "sda845"},
        {"m_nRank": 35, "m_strVendor": "qualcomm", "m_strName": "msm8x74ac"},
        {"m_nRank": 5, "m_strVendor": "huawei", "m_strName": "kirin 990"},
        {"m_nRank": 27, "m_strVendor": "mediatek", "m_strName": "mt6765"}],
    "m_rankOffsetInfo": [{"m_rank": 8, "m_offsetValue": 5}]})";

class GradeTest : public test::LuaFixture {
protected:
    GradeTest() {
        brask::host::Install();
        Restart();
    }

    static void Restart() {
        if (Grade::instance) {
            DestroyImmediate(Grade::instance->GetGameObject());
        }
        GameObject::Create("Grade")->AddComponent<Grade>();
    }

    void SetDevice(std::string_view cpuInfo, const std::string& build, int cores, int frequency, int memory) {
        Files::Write(m_folder / "cpuinfo", cpuInfo);
        // An empty text points the setting at a file that was not written, so that reading it
        // fails and the build's HARDWARE has to do.
        Settings::Set("device.cpuInfoFile", m_folder / (cpuInfo.empty() ? "missing" : "cpuinfo"));
        Host::DefineClass("android.os.Build").Set("HARDWARE", build).Set("BOARD", std::string());
        Settings::Set("device.processorCount", cores);
        Settings::Set("device.processorFrequency", frequency);
        Settings::Set("device.memorySize", memory);
    }

    int Start() {
        Restart();
        Run("Grade.instance:Init()");
        m_assets.Settle();
        return Eval<int>("Grade.instance.gradeLevelInt");
    }

    test::TempFolder m_folder;
    test::RunningAssets m_assets{{{"Config/DeviceGradingConfig.asset", kConfig}}};
};

TEST_F(GradeTest, RatesDevices) {
    const struct {
        const char* cpuInfo;
        const char* build;
        int cores, frequency, memory, level;
    } kDevices[] = {
        {"processor: 0\nHardware: Qualcomm SDM845\n", "", 1, 1, 1, 4},  // The later record wins.
        {"Hardware: Qualcomm MSM8974AC", "", 8, 2400, 6144, 1},         // By its family.
        {"Hardware: MT6765", "", 1, 2001, 1, 3},
        {"Hardware: MT6765", "", 1, 2000, 1, 2},
        {"Hardware: chip MT6765", "", 1, 2001, 1, 1},        // "hi" comes before "mt".
        {"Hardware: Samsung 9810", "Kirin990", 1, 1, 1, 5},  // That vendor has no list.
        {"", "mt6765", 1, 2400, 1, 3},                       // The file cannot be read.
        {"Hardware: none", "", 8, 2400, 6144, 5},
        {"Hardware: none", "", 4, 2000, 4000, 3},
        {"Hardware: none", "", 4, 2000, 2048, 2},
        {"Hardware: none", "", 4, 1800, 8000, 1},
    };
    for (const auto& device : kDevices) {
        SCOPED_TRACE(testing::Message() << "row " << &device - kDevices);
        // A level stored by the previous row would be kept instead of rating the device anew.
        Preferences::DeleteAll();
        SetDevice(device.cpuInfo, device.build, device.cores, device.frequency, device.memory);
        EXPECT_EQ(Start(), device.level);
        EXPECT_EQ(Preferences::GetInt("SuggestGradeLevelKey"), device.level);
        // The default of -1 keeps a missing key apart from a stored 0: the value must be 1 at
        // level 1 and 0 at the others.
        EXPECT_EQ(Preferences::GetInt("LowLevelEnds", -1), device.level == 1);
        EXPECT_EQ(Preferences::HasKey("GradeLevelKey"), device.level != 5);
    }
}

TEST_F(GradeTest, AFailedMemoryQueryGivesTheLowestLevel) {
    SetDevice("", "", 8, 2400, 6144);
    // The hardware is as strong as that of a device rated 5 above, so the empty answer alone
    // brings the level down to 1.
    Host::DefineActivity().Define("getSystemService", [](const std::string&) { return Value(); });
    EXPECT_EQ(Start(), 1);
}

TEST_F(GradeTest, ALaterStartKeepsTheStoredLevelSuggestionAndOffset) {
    SetDevice("Hardware: qcom sdm845", "", 1, 1, 1);
    ASSERT_EQ(Start(), 4);
    Run(R"(local grade, changes = Grade.instance, 0
           grade.OnGradeLevelChangedEvent = function() changes = changes + 1 end
           grade.gradeLevelInt = 2
           grade.gradeLevelInt = 2
           assert(changes == 1 and GradeConst.k_GradeLevelKey == "GradeLevelKey"))");
    SetDevice("", "", 1, 1, 1);
    // The offset is cleared and the chip name withheld, so that Two has to come back from the
    // stored 5.
    CustomGraphicsSettings::levelOffset = eGradeLevelOffset::None;

    EXPECT_EQ(Start(), 2);
    EXPECT_EQ(Grade::instance->m_goodGradeLevel, 4);
    EXPECT_EQ(CustomGraphicsSettings::levelOffset, eGradeLevelOffset::Two);
    EXPECT_EQ(Preferences::GetInt("GradeRankOffsetKey"), 5);
}

TEST_F(GradeTest, EachStartOfTheMainLogicKeepsOneCopyOfTheTable) {
    SetDevice("Hardware: qcom sdm845", "", 1, 1, 1);
    // The same Grade goes through Init three times, without a Restart. If old copies stayed, there
    // would be the loaded table and three copies, four in all, instead of two.
    for (int start = 0; start < 3; ++start) {
        Run("Grade.instance:Init()");
        m_assets.Settle();
    }
    // The loaded table and the copy in use.
    EXPECT_EQ(FindAllObjects(ClassOf<DeviceGradingConfig>()).size(), 2u);
    EXPECT_EQ(Eval<int>("Grade.instance.gradeLevelInt"), 4);
}

TEST_F(GradeTest, AnEmulatorGetsTheHighestLevel) {
    SetDevice("", "", 1, 1, 1);
    EXPECT_FALSE(Grade::instance->IsSimulator());
    Settings::Set("device.abi", "x86_64");
    EXPECT_EQ(Start(), 5);
}

TEST_F(GradeTest, OnlyCustomChoicesSurviveARestart) {
    // Level 0 is the custom choice. It comes first, so the pass with level 3 also shows that
    // values stored by the custom pass do not return.
    for (const int level : {0, 3}) {
        Grade::instance->SetGradeLevel(static_cast<Grade::eGradeLevel>(level));
        Run("local g = Grade.instance; g:SetValue(3, 2); g.CharactorQualitySetting:SetLevel(1); g:SetValue(6, 3)");
        const char* const keywords[] = {"_FX_GRAPHIC_MEDIUM", "_CHARACTOR_GRAPHIC_VERY_LOW", "_GRAPHIC_HIGH"};
        for (const char* keyword : keywords) {
            Shader::DisableKeyword(keyword);
        }
        Restart();
        for (const char* keyword : keywords) {
            EXPECT_EQ(Shader::IsKeywordEnabled(keyword), level == 0) << keyword;
        }
    }
}

TEST_F(GradeTest, ARaiseNeverLowersAndIsUndone) {
    // Type 6 goes from 2 to 3, since 3 is higher; type 4 stays at 4, since 3 is lower. SaveValue
    // comes before the raise, and Restore goes back to what it kept.
    Run(R"(local g = Grade.instance
           g:SetValue(6, 2); g:SetValue(4, 4); g:SaveValue()
           g:SetValueIfHigher(6, 3); g:SetValueIfHigher(4, 3))");
    EXPECT_EQ(CustomGraphicsSettings::sceneQuality, eGradeSettingLevel::High);
    EXPECT_EQ(CustomGraphicsSettings::characterQuality, eGradeSettingLevel::Supreme);
    Run("Grade.instance:Restore()");
    EXPECT_EQ(CustomGraphicsSettings::sceneQuality, eGradeSettingLevel::Medium);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_GRAPHIC_HIGH"));
}

TEST_F(GradeTest, SlowIntervalsLowerTheLevel) {
    Grade& grade = *Grade::instance;
    grade.m_gradeConfig = CreateObject<GradeConfig>();
    // A demand of 1000 frames a second marks a full interval as slow. The first check starts the
    // clock; after 0.5 seconds the interval of 1 is not over, after 0.5 + 0.6 = 1.1 it is, and the
    // level drops from Five to Four.
    grade.m_gradeConfig->runtimeSetting = {.interval = 1, .fps = 1000, .memory = 0};
    grade.RuntimeCheck();
    m_assets.RunFor(0.5);
    grade.RuntimeCheck();
    EXPECT_EQ(grade.gradeLevel(), Grade::eGradeLevel::Five);
    m_assets.RunFor(0.6);
    grade.RuntimeCheck();
    EXPECT_EQ(grade.gradeLevel(), Grade::eGradeLevel::Four);
    // Only a level of the player's own choosing stays; any other number goes one down.
    for (const int level : {0, -1, 7}) {
        grade.SetGradeLevel(static_cast<Grade::eGradeLevel>(level));
        m_assets.RunFor(1.1);
        grade.RuntimeCheck();
        EXPECT_EQ(static_cast<int>(grade.gradeLevel()), level == 0 ? 0 : level - 1) << level;
    }
}

}  // namespace
