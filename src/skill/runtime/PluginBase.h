#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/SkillConst.h"
#include "skill/runtime/SkillObjectArena.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace SkillsEditor::Framework {

class PluginBase;
class TimeData;
class TimeGroup;

/// The marker of classes whose instances may receive a plug-in's messages.
class IPluginBaseMessage {
protected:
    ~IPluginBaseMessage() = default;
};

/// Hooks around saving and loading a skill.
class ISavePluginDataHandle {
public:
    virtual void SaveDataHandle() = 0;
    virtual void LoadDataHandle() = 0;

protected:
    ~ISavePluginDataHandle() = default;
};

/// The frames on which a plug-in kind's `Control` can do anything at all, whatever its fields and state hold, so that
/// a playing group calls it only then. `kind` is the class that states it: a subclass is called on every frame.
struct ControlFrames {
    enum class When : uint8_t {
        Always,
        EventFrames,  ///< Inside the track, on an event frame at or after `lowestEventFrame`.
        StartOrEnd,   ///< On the track's start or end frame.
        Asked,        ///< When `acts` says so, from what `hot` holds of the plug-in.
    };
    /// The few values of a plug-in that `acts` reads. The kind's described fields among them tell their group of
    /// writes; the rest only its `Control` changes, after which they are taken again.
    using Hot = std::array<int32_t, 3>;

    When when = When::Always;
    uint8_t lowestEventFrame = 0;
    const std::type_info* kind = nullptr;
    bool (*acts)(const Hot& hot, const TimeDataStr& view, int worldFrame) = nullptr;
    Hot hot = {};
    /// Of an `Asked` kind: the first world frame after `afterFrame` on which `acts` can say yes while `hot` stays as
    /// it is (`kNever` for none). Without it such a kind is asked on every frame.
    int64_t (*next)(const Hot& hot, const TimeDataStr& view, int afterFrame) = nullptr;

    static constexpr int64_t kNever = INT64_MAX;
};

/// The base of every skill plug-in. A plug-in is configured only through its described fields, set by name from the
/// binary skill format, and run by its track once per world frame (`Control`) or on every update (`ControlTime`).
/// Plug-ins are held by their track, and pooled kinds also implement `IEditorClass`.
class PluginBase : public IPluginBaseMessage, public ISavePluginDataHandle {
    BRASK_CLASS(PluginBase)

public:
    /// In the skill object arena, beside the group's other objects (`new` only; `std::make_shared` does not).
    static void* operator new(std::size_t size) { return SkillObjectArena::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SkillObjectArena::Release(block, size); }

    virtual ~PluginBase() = default;

    /// The plug-in's class at run time.
    const engine::Class& GetClass() const;

    // The flags that every update reads come first; the description keeps the fields' own order.
    bool m_isAutoSendMessage = true;
    bool m_isControlEvent = true;
    bool m_openControlTime = false;
    bool m_isPlguinEditor = true;
    SkillSystemUserType UserType = SkillSystemUserType::All;
    TimeData* m_timeData = nullptr;  ///< The owning track, which outlives its plug-ins.
    std::vector<std::string> m_messagePlauginList;
    std::string m_plauginName = "Plaug-in Name";

    void SaveDataHandle() override {}
    void LoadDataHandle() override {}
    virtual void Control(const TimeDataStr& data, int worldFrame);
    virtual void ControlTime(const TimeDataStr& data, int worldFrame, float time);
    virtual bool isGameObject(engine::Handle<engine::GameObject> object);
    virtual bool GameObjectPositionUpdate(engine::Handle<engine::GameObject> object, const engine::Vector3& position);
    virtual void TargetPositonUpdate() {}
    virtual void OnMessageMsg(PluginBase& sender);
    virtual void OnTimeGroupMessage(const TimeDataStr& data, int worldFrame, std::string_view command,
                                    const engine::Value& messageData);
    virtual void OnEditorMessage(std::string_view command, const engine::Value& messageData);
    virtual void OnDestroy() {}
    virtual void PoolReset() {}
    virtual void PoolReuse() {}
    /// On every frame unless the kind says otherwise.
    virtual ControlFrames GetControlFrames() const { return {}; }

    const std::string& PlauingIndex() const { return _plauingIndex; }
    void SetPlauingIndex(std::string index) { _plauingIndex = std::move(index); }
    const std::string& pluginGuid() const { return _plauingIndex; }
    bool IsDebug() const;
    void Log(std::string_view text) const;

    engine::Handle<engine::GameObject> GetOneselfGameObject() const;
    engine::Handle<engine::GameObject> GetSceneGameObject() const;
    engine::Handle<engine::GameObject> GetTargetGameObject() const;
    engine::Handle<engine::Transform> GetOneselfTransform() const;
    engine::Handle<engine::Transform> GetSceneTransform() const;
    engine::Handle<engine::Transform> GetTargetTransform() const;

    engine::Handle<engine::GameObject> GetTarget(std::string_view name, bool ignoreError = false);
    engine::Handle<engine::Transform> GetTargetTF(std::string_view name, bool ignoreError = false);
    engine::Vector3 GetTargetPositon(std::string_view name);
    engine::Vector3 GetStartPoint(std::string_view name, std::string mountPointName = {});
    engine::Vector3 GetEndPoint(std::string mountPointName = {});

    /// Empty when the group has no such value.
    engine::Value GetServerData(ServerDataKey key) const;
    /// A number reads as true when it is not 0.
    bool GetServerDataBool(ServerDataKey key) const;
    double GetServerDataDouble(ServerDataKey key) const;
    engine::Vector3 GetServerDataVector3(ServerDataKey key) const;

    float GetFrameTime() const;
    float GetSpeed() const;
    uint32_t GetTimeGroupIndex() const;

    void SendEvent(int eventId, const engine::Value& data = {});

    void RegMessage(const engine::Class& type) { list.push_back(&type); }
    /// Accepts the plug-ins that implement the interface `I`, which no class description names.
    template <class I>
    void RegMessage() {
        _interfaceList.push_back([](const PluginBase& plugin) { return dynamic_cast<const I*>(&plugin) != nullptr; });
    }
    std::vector<const engine::Class*> GetMessageTypes() const { return list; }
    bool IsMessageType(const PluginBase& plugin) const;
    void SendPluginMessageMsg();
    void DrowSelectMessageClassGUI() {}

    /// Plug-ins of exactly class T: in the same track, or in the whole action group.
    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    template <class T>
    std::shared_ptr<T> GetAllComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllComponents() const;

    /// The level of detail wanted for effects: the value `LOD` rounded half to even, or 6 (`None`) without one.
    int GetTargetLOD() const;

    /// A pooled instance of the template, in play; null outside it.
    engine::Handle<engine::GameObject> InstantiateGameObject(engine::Handle<engine::GameObject> template_,
                                                             bool active = true);
    void AssetRemoveNum(engine::Handle<engine::Object> object);

    TimeGroup* GetTimeGroup() const;
    /// Tells the owning group that what its frame reads of this plug-in has changed.
    void FramePlanWritten() const;

private:
    std::vector<const engine::Class*> list;
    std::vector<bool (*)(const PluginBase&)> _interfaceList;
    bool _plauingFoldout1 = true;
    std::string _plauingIndex;
};

/// One described field of a plug-in class.
struct PluginType {
    std::string_view name;
    const engine::Member* info = nullptr;
    std::string baseTypeName;  ///< "Enum" for an enumeration; empty when the type has no base.
};

/// Caches each plug-in class's configurable fields and the full class names of plug-in names.
class PluginTypeCacheManager {
    BRASK_CLASS(PluginTypeCacheManager)

public:
    static constexpr const char* _pluginNameSpace = "SkillsEditor.Plugin.";

    static const std::vector<PluginType>& Get(const engine::Class& type);
    static const std::vector<PluginType>& Add(const engine::Class& type);
    static const std::string& GetPluginNamespace(std::string_view pluginName);
    static std::string Count();
    static void Clear();

    /// The name of a field's type in the skill editor's texts: "Int32", "Single", "Boolean", "String", "Vector3",
    /// "Color", "AnimationCurve", "GameObject", "List`1", an enumeration's own name.
    static std::string TypeName(const engine::Type& type);
    /// "Enum" for an enumeration, the described base's name for a class that has one, else empty.
    static std::string BaseTypeName(const engine::Type& type);
    /// The public fields of a class, its own first, then those of its bases.
    static std::vector<const engine::Member*> PublicFields(const engine::Class& type);
    /// Makes a plug-in of a "SkillsEditor.Plugin." class, pooled when it is resettable and `pooled` is set. Throws
    /// for a name that is no plug-in kind.
    static std::shared_ptr<PluginBase> MakePlugin(std::string_view name, bool pooled);

private:
    static std::unordered_map<const engine::Class*, std::vector<PluginType>>& Types();
    static std::unordered_map<std::string, std::string>& Names();
};

}  // namespace SkillsEditor::Framework
