/*
 * Supplies recording plug-ins, a plug-in with fields of many kinds, and a builder that turns a
 * list of track specs into the binary form of a skill. MakeSkillBytes registers the test types,
 * assembles the skill, its group, tracks and plug-ins in memory, and passes the result to
 * ConfigToByte. Spec fields are set through reflection, so they are found by the names declared in
 * Describe.
 */
#include "tests/skill/support/SkillFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace SkillsEditor::Plugin {

ProbePlugin::ProbePlugin() {
    m_plauginName = "probe";
}

// Keeps the engine's frame count beside the world frame, so a test can tell whether several world
// frames ran within one engine frame.
void ProbePlugin::Control(const TimeDataStr&, int worldFrame) {
    controlFrames.push_back(worldFrame);
    engineFrames.push_back(Time::FrameCount());
}

// Shares `controlFrames` with Control but adds a time instead of an engine frame, so
// `controlTimes` matches it index by index only if Control was not called as well.
void ProbePlugin::ControlTime(const TimeDataStr&, int worldFrame, float time) {
    controlFrames.push_back(worldFrame);
    controlTimes.push_back(time);
}

// The command is only a view, so its text is copied into the list. Both lists grow together: entry
// i of each belongs to the same message.
void ProbePlugin::OnTimeGroupMessage(const TimeDataStr&, int worldFrame, std::string_view command, const Value&) {
    messages.emplace_back(command);
    messageFrames.push_back(worldFrame);
}

void ProbePlugin::OnMessageMsg(PluginBase& sender) {
    senders.push_back(sender.PlauingIndex());
}

// Clears what was recorded; `m_timed` is a setting and stays.
void ProbePlugin::OnReset() {
    senders.clear();
    controlFrames.clear();
    controlTimes.clear();
    engineFrames.clear();
    messages.clear();
    messageFrames.clear();
}

void ProbePlugin::Describe(ClassBuilder<ProbePlugin>& type) {
    type.Field("m_timed", &ProbePlugin::m_timed, Saved | Scripted);
}

void TimedProbePlugin::Describe(ClassBuilder<TimedProbePlugin>&) {}

void AllKindsPlugin::Describe(ClassBuilder<AllKindsPlugin>& type) {
    // A Mark applies to the Field just before it, so the order of this chain matters: the first
    // belongs to `m_editorOnly`, the second to `m_displayOnly`.
    type.Field("m_text", &AllKindsPlugin::m_text, Saved)
        .Field("m_int", &AllKindsPlugin::m_int, Saved)
        .Field("m_uint", &AllKindsPlugin::m_uint, Saved)
        .Field("m_long", &AllKindsPlugin::m_long, Saved)
        .Field("m_double", &AllKindsPlugin::m_double, Saved)
        .Field("m_float", &AllKindsPlugin::m_float, Saved)
        .Field("m_bool", &AllKindsPlugin::m_bool, Saved)
        .Field("m_color", &AllKindsPlugin::m_color, Saved)
        .Field("m_vector2", &AllKindsPlugin::m_vector2, Saved)
        .Field("m_vector3", &AllKindsPlugin::m_vector3, Saved)
        .Field("m_vector4", &AllKindsPlugin::m_vector4, Saved)
        .Field("m_template", &AllKindsPlugin::m_template, Saved)
        .Field("m_curve", &AllKindsPlugin::m_curve, Saved)
        .Field("m_longs", &AllKindsPlugin::m_longs, Saved)
        .Field("m_ints", &AllKindsPlugin::m_ints, Saved)
        .Field("m_uints", &AllKindsPlugin::m_uints, Saved)
        .Field("m_floats", &AllKindsPlugin::m_floats, Saved)
        .Field("m_doubles", &AllKindsPlugin::m_doubles, Saved)
        .Field("m_bools", &AllKindsPlugin::m_bools, Saved)
        .Field("m_texts", &AllKindsPlugin::m_texts, Saved)
        .Field("m_vectors", &AllKindsPlugin::m_vectors, Saved)
        .Field("m_templates", &AllKindsPlugin::m_templates, Saved)
        .Field("m_kind", &AllKindsPlugin::m_kind, Saved)
        .Field("m_short", &AllKindsPlugin::m_short, Saved)
        .Field("m_editorOnly", &AllKindsPlugin::m_editorOnly, Saved)
        .Mark("NoSaveAttribute")
        .Field("m_displayOnly", &AllKindsPlugin::m_displayOnly, Saved)
        .Mark("NoPlayDataAttribute");
}

}  // namespace SkillsEditor::Plugin

namespace test {

// The stage and the byte builder both call this, so neither relies on the other having run first.
void RegisterSkillTestTypes() {
    Register<SkillsEditor::Plugin::AllKindsPlugin, SkillsEditor::Plugin::ProbePlugin,
             SkillsEditor::Plugin::TimedProbePlugin>();
}

// Each spec becomes one track with one plug-in, in list order; an empty list gives a group without
// tracks.
std::string MakeSkillBytes(int number, int group, int frames, const std::vector<TrackSpec>& tracks, bool forever) {
    RegisterSkillTestTypes();
    SkillData skill;
    skill.name = "skill " + std::to_string(number);
    skill.number = number;
    auto timeGroup = std::make_shared<TimeGroup>();
    timeGroup->name = "group";
    timeGroup->number = group;
    timeGroup->m_frameCount = frames;
    timeGroup->m_forever = forever;
    int index = 0;
    for (const TrackSpec& spec : tracks) {
        auto track = std::make_shared<TimeData>();
        track->name = spec.plugin;
        track->m_startFrame = spec.start;
        track->m_endFrame = spec.end;
        track->m_eventFrame = spec.events;
        track->m_forever = spec.forever;
        std::shared_ptr<PluginBase> plugin = PluginTypeCacheManager::MakePlugin(spec.plugin, false);
        // The counter runs across the whole skill, so the ids are distinct: "plugin-0" on the
        // first track, "plugin-1" on the second.
        plugin->SetPlauingIndex("plugin-" + std::to_string(index++));
        // Each name must be a member that the plug-in's class describes, since the result of the
        // lookup is used directly.
        for (const auto& [name, value] : spec.fields) {
            plugin->GetClass().FindMember(name)->Set(plugin.get(), value);
        }
        track->AddPlugin(plugin);
        timeGroup->AddTimeData(track);
    }
    skill.AddTimeGroup(timeGroup);
    return ConfigToByte::instance().Skill(skill);
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        // Plain char may be signed; without this cast the byte FF could be shifted as -1 and give
        // a negative index. For 4F the two digits are 79 >> 4 = 4 and 79 & 15 = 15, which is F.
        const auto byte = static_cast<uint8_t>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Reads two digits at a time and skips spaces between pairs, so "63 01" and "6301" give the same
// two bytes.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    // Written as i + 1 < size because size - 1 would wrap round on empty text. A single digit left
    // at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        // std::stoi throws if the pair does not begin with a hex number, as with "zz".
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

}  // namespace test
