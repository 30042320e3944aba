#pragma once

#include <limits>
#include <optional>

#include "engine/base/OrderedMap.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "quality/DeviceGradingConfig.h"

/// Rates a phone: by its chip where the table knows it, else by its cores, their frequency and its memory.
/// A source that fails is logged and passed over, so a rating always has a result.
class DeviceGrading : public engine::Behaviour {
    BRASK_CLASS(DeviceGrading, engine::Behaviour)

public:
    enum class DeviceGrade { NONE = -1, VERYLOW = 1, LOW, MEDIUM, HIGH, PERFECT };

    using DeviceGradingChangeCallback = engine::Action<DeviceGrade>;
    using DeviceRankOffsetInfoCallback = engine::Action<int>;
    using DeviceGradeLog = engine::Action<std::string_view>;

    static constexpr std::string_view DeviceGradingCacheKey = "__DeviceGradingKey__";

    /// Null when the loaded scenes have none.
    static engine::Handle<DeviceGrading> Instance();

    /// A store of its own for a grade, which the rating does not use.
    static void SaveQuality2PlayerPrefs(DeviceGrade grade);
    static DeviceGrade CheckPlayerPrefs();

    void InitConfigData(engine::Handle<DeviceGradingConfig> config) { m_deviceGradingConfig = config; }
    /// Runs the whole rating. Before it returns, the offset is reported and then the grade.
    void Init(const DeviceGradingChangeCallback& changeFunc, const DeviceGradeLog& logFunc,
              const DeviceRankOffsetInfoCallback& rankOffsetCallback, bool cacheGrading);
    DeviceGrade DeviceGradeInfo() const { return m_DeviceGrade; }

    engine::Event<DeviceGrade> OnDeviceGradingChangeCallback;
    engine::Event<int> OnDeviceRankOffsetInfoCallback;

private:
    static constexpr int kNoRank = std::numeric_limits<int>::max();

    bool CheckDeviceGrade();
    bool CheckDeviceGradeByHardware();
    /// Returns whether there is a grade afterwards.
    bool TrySource(void (DeviceGrading::*rate)());
    void RateProcessorFile();
    void RateBuildRecord();
    void RateHardware();

    void InitDicDeviceGrading();
    DeviceGrade CheckDeviceGradeByRank(const std::string& info);
    int FindRank(std::string_view info, std::string_view number) const;
    DeviceGrade GradeOfRank() const;
    /// Throws when the table is too short.
    const RankInfo& Requirements(DeviceGrade grade) const;

    void NotifyQualityChange();
    int RankOffset() const;
    void Log(std::string_view text) const { m_logFunction(text); }

    static inline engine::Handle<DeviceGrading> s_instance;

    engine::Handle<DeviceGradingConfig> m_deviceGradingConfig;
    DeviceGradeLog m_logFunction;
    DeviceGrade m_DeviceGrade = DeviceGrade::NONE;
    engine::OrderedMap<std::string, std::vector<VendorInfo>> m_dicDeviceGrading;
    int rank = kNoRank;
    /// Kept as the caller asks; nothing reads it, since `Grade` rates only while no level is stored.
    bool m_bCacheGrading = false;
};
