#pragma once

#include <string>

#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Marks the attack-phase tags.
class IAttributePlugin {
protected:
    ~IAttributePlugin() = default;
};

/// Marks the plug-ins that raise events on frames.
class IEventPlugin {
protected:
    ~IEventPlugin() = default;
};

/// The attack phase: 600 when its track starts, 601 when it ends, and 200 a few frames ahead of each event frame.
class AttackAttributePlugin : public Framework::PluginBase, public Framework::IEditorClass, public IAttributePlugin {
    BRASK_CLASS(AttackAttributePlugin, Framework::PluginBase)

public:
    AttackAttributePlugin();

    bool m_isActionPos = true;
    int m_ActionPosFrameFont = 3;
    bool m_actionInterrupt = false;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    /// A play may end before the track does: the next play of the same plug-in starts without a lead-in mark.
    void OnReset() override { _actionPosition = 0; }

private:
    static bool Acts(const Framework::ControlFrames::Hot& hot, const Framework::TimeDataStr& data, int worldFrame);
    static int64_t Next(const Framework::ControlFrames::Hot& hot, const Framework::TimeDataStr& data, int afterFrame);

    int _actionPosition = 0;
};

/// The charge phase: 602 with its length in milliseconds when it starts, 603 when it ends.
class AttackStorageAttributePlugin : public Framework::PluginBase,
                                     public Framework::IEditorClass,
                                     public IAttributePlugin {
    BRASK_CLASS(AttackStorageAttributePlugin, Framework::PluginBase)

public:
    AttackStorageAttributePlugin();
    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

/// A phase that raises one event at its start frame and another at its end frame.
class PhaseTagPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IAttributePlugin {
    BRASK_CLASS(PhaseTagPlugin, Framework::PluginBase)

public:
    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override {}

protected:
    PhaseTagPlugin(const char* displayName, int startEvent, int endEvent);

private:
    int m_startEvent;
    int m_endEvent;
};

class AttackFrontAttributePlugin : public PhaseTagPlugin {
    BRASK_CLASS(AttackFrontAttributePlugin, PhaseTagPlugin)

public:
    AttackFrontAttributePlugin();
    Framework::ControlFrames GetControlFrames() const override;
};

class AttackSingAttributePlugin : public PhaseTagPlugin {
    BRASK_CLASS(AttackSingAttributePlugin, PhaseTagPlugin)

public:
    AttackSingAttributePlugin();
    Framework::ControlFrames GetControlFrames() const override;
};

class AttackEndAttributePlugin : public PhaseTagPlugin {
    BRASK_CLASS(AttackEndAttributePlugin, PhaseTagPlugin)

public:
    AttackEndAttributePlugin();
    Framework::ControlFrames GetControlFrames() const override;
};

/// 300 with the number of event frames, on each event frame from relative frame 1.
class AttackEventPointPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IEventPlugin {
    BRASK_CLASS(AttackEventPointPlugin, Framework::PluginBase)

public:
    AttackEventPointPlugin();
    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

/// 500 on each event frame from relative frame 1: the end of an object lock.
class FreedomPlayerEventPointPlugin : public Framework::PluginBase,
                                      public Framework::IEditorClass,
                                      public IEventPlugin {
    BRASK_CLASS(FreedomPlayerEventPointPlugin, Framework::PluginBase)

public:
    FreedomPlayerEventPointPlugin();
    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

/// 9999 with its text on each event frame.
class AutoEventPointPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IEventPlugin {
    BRASK_CLASS(AutoEventPointPlugin, Framework::PluginBase)

public:
    AutoEventPointPlugin();

    std::string event_name;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

/// Spreads `m_count` events of id `m_eventNameID` evenly over its track.
class FrequencyEventPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IEventPlugin {
    BRASK_CLASS(FrequencyEventPlugin, Framework::PluginBase)

public:
    FrequencyEventPlugin();

    int m_eventNameID = 0;
    int m_count = 1;
    int m_param = 0;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override;

private:
    int _num = 0;
    float _frequency = 0;
    float _frequencyNum = 0;
};

/// Asks the action group to hold for `m_pauseFrame` frames on each event frame, while the game allows it.
class FramePausePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(FramePausePlugin, Framework::PluginBase)

public:
    FramePausePlugin();

    int m_pauseFrame = 1;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

/// Ends the skill at its end frame.
class SkillOverEventPlugin : public Framework::PluginBase, public Framework::IEditorClass, public IEventPlugin {
    BRASK_CLASS(SkillOverEventPlugin, Framework::PluginBase)

public:
    SkillOverEventPlugin();
    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    Framework::ControlFrames GetControlFrames() const override;
    void OnReset() override {}
};

}  // namespace SkillsEditor::Plugin
