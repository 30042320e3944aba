/*
 * Rates the device by trying sources in turn until one leaves a grade other than `NONE`: the
 * processor file, the Android build fields, then cores, frequency and memory. `Init` drives this
 * and needs the config to be set beforehand. The first two sources look a chip up in a per-vendor
 * table built from the config and turn its rank into a grade, a lower rank being better. The rank
 * stays in `rank`, where it later also selects the offset that is reported ahead of the grade.
 */
#include "quality/DeviceGrading.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/Host.h"
#include "engine/device/Preferences.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Regex.h"

using namespace engine;
using enum DeviceGrading::DeviceGrade;

namespace {

constexpr int64_t kMegabyte = 1048576;
/// A chip of medium rank has to run faster than this many MHz.
constexpr int kSlowFrequency = 2000;
constexpr std::string_view kUnknownChip = "can't find cpu grade! return DeviceGrade.NONE!";
constexpr std::string_view kVendorWithFamilies = "qualcomm";

/// The first keyword that applies decides. Empty when none does.
std::string_view VendorOf(std::string_view info) {
    // The keywords are lower case, so callers lower the text first. Order matters: "hisilicon
    // kirin 970" is already settled by "hi", before "kirin" is tried.
    constexpr std::pair<std::string_view, std::string_view> kKeywords[] = {
        {"qualcomm", "qualcomm"}, {"qcom", "qualcomm"},     {"samsung", "samsung"},
        {"hi", "huawei"},         {"kirin", "huawei"},      {"intel", "intel"},
        {"nvida", "nvida"},       {"mediatek", "mediatek"}, {"mt", "mediatek"},
    };
    for (const auto& [keyword, vendor] : kKeywords) {
        if (Text::Contains(info, keyword)) {
            return vendor;
        }
    }
    return {};
}

/// A name such as "msm8x74ac" stands for a family, in which the "x" is any digit.
bool IsOfFamily(std::string_view info, std::string_view name) {
    static const Regex kFamily(R"((\d+)x(\d+)(\w+))");
    // For "msm8x74ac" the groups after the whole match are "8", "74" and "ac". "qualcomm
    // msm8974ac" contains all three and so belongs to the family. Each part is looked for on its
    // own, anywhere in the text. A name without the pattern gives no match and is no family.
    const auto match = kFamily.Find(name);
    return match && std::all_of(match->groups.begin() + 1, match->groups.end(),
                                [info](std::string_view part) { return Text::Contains(info, part); });
}

std::string GetDeviceFromJni() {
    const auto build = Host::GetClass("android/os/Build");
    // The two fields are joined without a separator: "qcom" and "msm8974" give "qcommsm8974", in
    // which both the vendor keyword and the number 8974 can still be found.
    return build->Get<std::string>("HARDWARE") + build->Get<std::string>("BOARD");
}

std::shared_ptr<HostObject> getMemoryInfo() {
    const auto manager = Host::CurrentActivity()->Call<std::shared_ptr<HostObject>>("getSystemService", "activity");
    auto info = Host::New("android.app.ActivityManager$MemoryInfo");
    if (!manager || !info) {
        throw Error("The activity service does not tell of the memory.");
    }
    // Android fills in the object that it is passed instead of returning one, so `info` has to
    // exist before the call.
    manager->Call("getMemoryInfo", info);
    return info;
}

int64_t GetSystemMemorySize() {
    // `totalMem` is in bytes and the division drops the remainder: 3900000000 bytes become 3719.
    // The `memorySize` limits in the config are compared with this figure, so they have to be in
    // the same unit.
    return getMemoryInfo()->Get<int64_t>("totalMem") / kMegabyte;
}

}  // namespace

Handle<DeviceGrading> DeviceGrading::Instance() {
    // While the handle is empty, each call searches again, so a component that appears later is
    // still found.
    if (!s_instance) {
        s_instance = FindObjectOfType<DeviceGrading>();
    }
    return s_instance;
}

void DeviceGrading::SaveQuality2PlayerPrefs(DeviceGrade grade) {
    Preferences::SetInt(DeviceGradingCacheKey, static_cast<int>(grade));
}

DeviceGrading::DeviceGrade DeviceGrading::CheckPlayerPrefs() {
    // With nothing stored this gives `NONE`. The stored integer is cast unchecked, so renumbering
    // the enum would change the meaning of grades already saved.
    return static_cast<DeviceGrade>(Preferences::GetInt(DeviceGradingCacheKey, static_cast<int>(NONE)));
}

void DeviceGrading::Init(const DeviceGradingChangeCallback& changeFunc, const DeviceGradeLog& logFunc,
                         const DeviceRankOffsetInfoCallback& rankOffsetCallback, bool cacheGrading) {
    m_bCacheGrading = cacheGrading;
    // Has to come before the first `Log`, which calls this function.
    m_logFunction = logFunc;
    if (!changeFunc) {
        Log("DeviceGrading: should specify changeFunc!");
        return;
    }
    OnDeviceGradingChangeCallback += changeFunc;
    // Without a config there is nothing to compare with, so this leaves before any source is
    // tried: the grade stays as it was and no listener is told.
    if (!m_deviceGradingConfig) {
        Log("DeviceGrading: should specify config!");
        return;
    }
    OnDeviceRankOffsetInfoCallback.Clear();
    OnDeviceRankOffsetInfoCallback += rankOffsetCallback;

    if (CheckDeviceGrade()) {
        Log("DeviceGrading: set quality from device grade, " + EnumName(m_DeviceGrade));
    } else if (CheckDeviceGradeByHardware()) {
        Log("DeviceGrading: set quality from device hardware, " + EnumName(m_DeviceGrade));
    } else {
        // Replaces the `NONE` that the last failed source left, so listeners get a usable grade.
        m_DeviceGrade = VERYLOW;
    }
    NotifyQualityChange();
}

bool DeviceGrading::CheckDeviceGrade() {
    // `FindRank` reads this table, so it must be filled before either source runs. The build
    // fields are read only when the processor file gave no grade.
    InitDicDeviceGrading();
    return TrySource(&DeviceGrading::RateProcessorFile) || TrySource(&DeviceGrading::RateBuildRecord);
}

bool DeviceGrading::CheckDeviceGradeByHardware() {
    return TrySource(&DeviceGrading::RateHardware);
}

bool DeviceGrading::TrySource(void (DeviceGrading::*rate)()) {
    // Clears what an earlier source or an earlier `Init` left, since the test at the end takes any
    // grade other than `NONE` as this source's success.
    m_DeviceGrade = NONE;
    try {
        (this->*rate)();
    } catch (const std::exception& error) {
        Log(Concat("DeviceGrading: ", error.what()));
    }
    return m_DeviceGrade != NONE;
}

void DeviceGrading::RateProcessorFile() {
    const std::string text = Files::Read(Settings::GetString("device.cpuInfoFile", "/proc/cpuinfo"));
    for (const std::string& line : Text::SplitLines(text)) {
        // Tested before the line is lowered, hence the capital. If several lines match, the last
        // one decides; if none does, the grade stays `NONE` and the next source gets its turn.
        if (Text::Contains(line, "Hardware")) {
            m_DeviceGrade = CheckDeviceGradeByRank(Text::ToLower(line));
            Log(Format("CheckDeviceGradeByRank proc: {0}", EnumName(m_DeviceGrade)));
        }
    }
}

void DeviceGrading::RateBuildRecord() {
    m_DeviceGrade = CheckDeviceGradeByRank(Text::ToLower(GetDeviceFromJni()));
    Log(Format("CheckDeviceGradeByRank FromJni: {0}", EnumName(m_DeviceGrade)));
}

void DeviceGrading::RateHardware() {
    const int count = SystemInfo::ProcessorCount();
    const int frequency = SystemInfo::ProcessorFrequency();
    const int64_t memory = GetSystemMemorySize();
    Log(Concat("CheckDeviceGradeByHardware: processorCount=", count, " processorFrequency=", frequency,
               " memorySize=", memory));
    // Goes from best to worst and stops at the first grade whose three minimums are all met. If
    // HIGH asked for 8 cores, 2800 MHz and 6000 MB, a phone with 8, 2400 and 8000 would fail on
    // frequency alone and go on to MEDIUM. One that misses even VERYLOW leaves `NONE`.
    for (const DeviceGrade grade : {PERFECT, HIGH, MEDIUM, LOW, VERYLOW}) {
        const RankInfo& least = Requirements(grade);
        if (count >= least.processorCount && frequency >= least.processorFrequency && memory >= least.memorySize) {
            m_DeviceGrade = grade;
            return;
        }
    }
}

void DeviceGrading::InitDicDeviceGrading() {
    // Without this a second `Init` would add every chip again. Chips keep the config's order
    // within their vendor, which matters because the last match wins in `FindRank`.
    m_dicDeviceGrading.clear();
    for (const VendorInfo& chip : m_deviceGradingConfig->m_listVendorInfo) {
        m_dicDeviceGrading[chip.m_strVendor].push_back(chip);
    }
}

DeviceGrading::DeviceGrade DeviceGrading::CheckDeviceGradeByRank(const std::string& info) {
    static const Regex kNumber(R"((\d+))");
    Log("DeviceGrading info: " + info);
    // Only the first run of digits counts: "hardware : qualcomm sdm845" gives "845".
    const auto number = kNumber.Find(info);
    if (!number) {
        Log(kUnknownChip);
        return NONE;
    }
    rank = FindRank(info, number->groups[0]);
    // The loop only logs, yet `Requirements` throws if the settings have fewer than four entries,
    // which ends this source without a grade.
    for (int index = 0; const DeviceGrade grade : {VERYLOW, LOW, MEDIUM, HIGH}) {
        Log(Concat("DeviceGrading index: ", index++, " rank: ", Requirements(grade).androidCPURank));
    }
    Log(Concat("DeviceGrading result: ", rank));
    // `kNoRank` is the largest int, so `GradeOfRank` would ordinarily make an unknown chip VERYLOW
    // and the hardware check would never run.
    if (rank == kNoRank) {
        Log(kUnknownChip);
        return NONE;
    }
    return GradeOfRank();
}

int DeviceGrading::FindRank(std::string_view info, std::string_view number) const {
    const std::string vendor(VendorOf(info));
    const auto chips = m_dicDeviceGrading.find(vendor);
    if (vendor.empty() || chips == m_dicDeviceGrading.end()) {
        return kNoRank;
    }
    int found = kNoRank;
    for (const VendorInfo& chip : chips->second) {
        // Number "845" matches the chip name "sdm845". "8974" is not in "msm8x74ac", which is why
        // Qualcomm names also get the family test.
        if (Text::Contains(chip.m_strName, number) ||
            (vendor == kVendorWithFamilies && IsOfFamily(info, chip.m_strName))) {
            found = chip.m_nRank;
        }
    }
    return found;
}

DeviceGrading::DeviceGrade DeviceGrading::GradeOfRank() const {
    // The limits are upper bounds. With 10 for PERFECT and 30 for HIGH, rank 20 fails the first
    // and earns HIGH.
    const auto earns = [this](DeviceGrade grade) { return rank <= Requirements(grade).androidCPURank; };
    if (earns(PERFECT)) {
        return PERFECT;
    }
    if (earns(HIGH)) {
        return HIGH;
    }
    if (earns(MEDIUM)) {
        const int frequency = SystemInfo::ProcessorFrequency();
        // The limit itself is too slow: 2000 gives LOW and 2001 gives MEDIUM.
        if (frequency > kSlowFrequency) {
            return MEDIUM;
        }
        Log(Format("主频: {0} 降级为流畅画质", frequency));
        return LOW;
    }
    return earns(LOW) ? LOW : VERYLOW;
}

const RankInfo& DeviceGrading::Requirements(DeviceGrade grade) const {
    const std::vector<RankInfo>& table = m_deviceGradingConfig->m_RankSettings;
    // VERYLOW is 1 and uses entry 0; PERFECT is 5 and needs a fifth entry. `NONE` is -1 and wraps
    // to a huge index, so it throws like any grade beyond the table.
    const auto index = static_cast<size_t>(grade) - 1;
    if (index >= table.size()) {
        throw Error("m_RankSettings has no entry for {}.", EnumName(grade));
    }
    return table[index];
}

void DeviceGrading::NotifyQualityChange() {
    OnDeviceRankOffsetInfoCallback(RankOffset());
    OnDeviceGradingChangeCallback(m_DeviceGrade);
}

int DeviceGrading::RankOffset() const {
    const std::vector<RankExtentionInfo>& offsets = m_deviceGradingConfig->m_rankOffsetInfo;
    const auto entry = std::ranges::find(offsets, rank, &RankExtentionInfo::m_rank);
    // A device without a chip rank, such as one rated by its hardware, gets 0, as does a rank that
    // the offsets do not list.
    return rank != kNoRank && entry != offsets.end() ? entry->m_offsetValue : 0;
}

void DeviceGrading::Describe(ClassBuilder<DeviceGrading>& type) {
    BRASK_ENUM(DeviceGrade, NONE, VERYLOW, LOW, MEDIUM, HIGH, PERFECT);
    type.Field("m_deviceGradingConfig", &DeviceGrading::m_deviceGradingConfig, Saved);
}
