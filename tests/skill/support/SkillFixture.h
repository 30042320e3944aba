#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Value.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillData.h"

namespace SkillsEditor::Plugin {

/// A plug-in with a field of every kind that the binary format stores, and one of each kind that it leaves out.
class AllKindsPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AllKindsPlugin, Framework::PluginBase)

public:
    std::string m_text = "text";
    int m_int = 1;
    uint32_t m_uint = 2;
    int64_t m_long = 3;
    double m_double = 4;
    float m_float = 5;
    bool m_bool = false;
    engine::Color m_color;
    engine::Vector2 m_vector2;
    engine::Vector3 m_vector3;
    engine::Vector4 m_vector4;
    engine::Handle<engine::GameObject> m_template;
    engine::AnimationCurve m_curve;
    std::vector<int64_t> m_longs;
    std::vector<int> m_ints;
    std::vector<uint32_t> m_uints;
    std::vector<float> m_floats;
    std::vector<double> m_doubles;
    std::vector<bool> m_bools;
    std::vector<std::string> m_texts;
    std::vector<engine::Vector3> m_vectors;
    std::vector<engine::Handle<engine::GameObject>> m_templates;
    SkillSystemUserType m_kind = SkillSystemUserType::All;
    int16_t m_short = 7;       ///< No kind of the format: left out.
    bool m_editorOnly = true;  ///< Never written.
    int m_displayOnly = 9;     ///< Not read for play.

    void OnReset() override {}
};

/// Counts the calls that the track makes, for the timeline tests.
class ProbePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(ProbePlugin, Framework::PluginBase)

public:
    ProbePlugin();

    bool m_timed = false;
    std::vector<int> controlFrames;
    std::vector<int> engineFrames;
    std::vector<float> controlTimes;
    std::vector<std::string> messages;
    std::vector<int> messageFrames;    ///< The track's last frame, as each group message found it.
    std::vector<std::string> senders;  ///< The instance ids of the plug-ins that sent it their messages.

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnTimeGroupMessage(const Framework::TimeDataStr& data, int worldFrame, std::string_view command,
                            const engine::Value& messageData) override;
    void OnMessageMsg(Framework::PluginBase& sender) override;
    void OnReset() override;
};

/// The same, run on every update with the track's time.
class TimedProbePlugin : public ProbePlugin {
    BRASK_CLASS(TimedProbePlugin, ProbePlugin)

public:
    TimedProbePlugin() { m_openControlTime = true; }
};

}  // namespace SkillsEditor::Plugin

namespace test {

/// Registers the test plug-ins once.
void RegisterSkillTestTypes();

/// A skill of one group, of `frames` frames, whose tracks are given as (start, end, event frames, plug-in fields).
struct TrackSpec {
    int start = 0;
    int end = 10;
    std::vector<int> events;
    std::string plugin;
    std::vector<std::pair<std::string, engine::Value>> fields;
    bool forever = false;
};

/// The binary form of a skill with one action group.
std::string MakeSkillBytes(int number, int group, int frames, const std::vector<TrackSpec>& tracks,
                           bool forever = false);

/// Bytes as text, "63 01 07 00".
std::string Hex(std::string_view bytes);
std::string FromHex(std::string_view hex);

}  // namespace test
