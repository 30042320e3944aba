/*
 * Gives a plug-in its run-time services and makes plug-ins by name. Most calls go from the plug-in
 * through its track, `m_timeData`, to the group with the play state; when either is absent, the
 * getters answer with an empty handle, zero or another default. Target lookups build on one
 * another: a name becomes a role, the role an object or transform, and that a position, whose
 * mount point server data may replace. Two process-wide tables hold the fields of a class and the
 * full class name of a short one, and `MakePlugin` uses the second to find the class before it
 * takes a pooled object or makes a new one.
 */
#include "skill/runtime/PluginBase.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/object/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

const Class& PluginBase::GetClass() const {
    return ClassOf<PluginBase>().GetFacts().classOf(this);
}

// The hooks here do nothing by default, so a plug-in kind overrides just those it needs.
void PluginBase::Control(const TimeDataStr&, int) {}

void PluginBase::ControlTime(const TimeDataStr&, int, float) {}

bool PluginBase::isGameObject(Handle<GameObject>) {
    return false;
}

bool PluginBase::GameObjectPositionUpdate(Handle<GameObject>, const Vector3&) {
    return false;
}

void PluginBase::OnMessageMsg(PluginBase&) {}

void PluginBase::OnTimeGroupMessage(const TimeDataStr&, int, std::string_view, const Value&) {}

void PluginBase::OnEditorMessage(std::string_view, const Value&) {}

// One static flag answers for every plug-in; it cannot be set for a single one.
bool PluginBase::IsDebug() const {
    return GameObjectCacheManager::m_debug;
}

void PluginBase::Log(std::string_view text) const {
    Debugger::Log(m_plauginName + " :" + std::string(text));
}

// Null while the plug-in has no track or its track has no group, so callers test the result first.
TimeGroup* PluginBase::GetTimeGroup() const {
    return m_timeData ? m_timeData->m_timeGroup : nullptr;
}

// Does nothing without a group, so fields can be written before the plug-in joins a track. A
// direct C++ assignment to a public field does not come through here; code that changes such a
// field while the group plays calls this itself.
void PluginBase::FramePlanWritten() const {
    if (TimeGroup* group = GetTimeGroup()) {
        group->FramePlanWritten();
    }
}

Handle<GameObject> PluginBase::GetOneselfGameObject() const {
    return m_timeData ? m_timeData->GetOneselfGameObject() : Handle<GameObject>();
}

Handle<GameObject> PluginBase::GetSceneGameObject() const {
    return m_timeData ? m_timeData->GetSceneGameObject() : Handle<GameObject>();
}

Handle<GameObject> PluginBase::GetTargetGameObject() const {
    return m_timeData ? m_timeData->GetTargetGameObject() : Handle<GameObject>();
}

Handle<Transform> PluginBase::GetOneselfTransform() const {
    return m_timeData ? m_timeData->GetOneselfTransform() : Handle<Transform>();
}

Handle<Transform> PluginBase::GetSceneTransform() const {
    return m_timeData ? m_timeData->GetSceneTransform() : Handle<Transform>();
}

Handle<Transform> PluginBase::GetTargetTransform() const {
    return m_timeData ? m_timeData->GetTargetTransform() : Handle<Transform>();
}

namespace {

// `None` stands for every name outside the three known ones.
enum class Role { None, Caster, Scene, Enemy };

Role RoleOf(std::string_view name) {
    if (name == Common::TARGET_ACTION) {
        return Role::Caster;
    }
    if (name == Common::TARGET_SCENE) {
        return Role::Scene;
    }
    if (name == Common::TARGET_FOE) {
        return Role::Enemy;
    }
    return Role::None;
}

// The default branch serves `Enemy`; callers have already returned on `None`.
const char* MissingText(Role role) {
    switch (role) {
        case Role::Caster:
            return "[Skill Editor]动画对象未设置！";
        case Role::Scene:
            return "[Skill Editor]场景对象未设置！";
        default:
            return "[Skill Editor]敌人对象未设置！";
    }
}

}  // namespace

// An unknown name gives an empty handle silently, whatever `ignoreError` is. A known role whose
// object is missing is an error: in play it asks for the skill's end through an event, then logs.
// With `ignoreError` set, neither happens and the caller handles the empty handle.
Handle<GameObject> PluginBase::GetTarget(std::string_view name, bool ignoreError) {
    const Role role = RoleOf(name);
    if (role == Role::None) {
        return {};
    }
    const Handle<GameObject> target = role == Role::Caster  ? GetOneselfGameObject()
                                      : role == Role::Scene ? GetSceneGameObject()
                                                            : GetTargetGameObject();
    if (target || ignoreError) {
        return target;
    }
    // Outside play the log is the only effect.
    if (Application::IsPlaying()) {
        SendEvent(SkillConstEvent::SKILL_DESTROY_EVENT);
    }
    Common::LogError(MissingText(role));
    return {};
}

// Follows the same steps as `GetTarget`, with the same event and message, but for transforms; a
// change to the error handling of one belongs in both.
Handle<Transform> PluginBase::GetTargetTF(std::string_view name, bool ignoreError) {
    const Role role = RoleOf(name);
    if (role == Role::None) {
        return {};
    }
    const Handle<Transform> target = role == Role::Caster  ? GetOneselfTransform()
                                     : role == Role::Scene ? GetSceneTransform()
                                                           : GetTargetTransform();
    if (target || ignoreError) {
        return target;
    }
    if (Application::IsPlaying()) {
        SendEvent(SkillConstEvent::SKILL_DESTROY_EVENT);
    }
    Common::LogError(MissingText(role));
    return {};
}

// Looks the target up with errors on, so a missing role object is reported and still gives zero.
// The result alone cannot tell that case from a target at the origin.
Vector3 PluginBase::GetTargetPositon(std::string_view name) {
    if (const Handle<Transform> target = GetTargetTF(name)) {
        return target->Position();
    }
    // Tested after the roles because this name has no transform behind it: its point comes from
    // server data, or is zero when none was sent.
    if (name == Common::TARGET_CLIENT) {
        return GetServerDataVector3(ServerDataKey::TARGET_CLIENT_POINT);
    }
    return Vector3::Zero();
}

namespace {

// Takes text as it is and converts other values; a failed conversion becomes an empty string, not
// an exception.
std::string TextOf(const Value& value) {
    if (const std::string* text = value.GetIf<std::string>()) {
        return *text;
    }
    try {
        return value.As<std::string>();
    } catch (const std::exception&) {
        return {};
    }
}

// The target must not be empty, since the fallback dereferences it. Without a child of the given
// name the object's own position is used.
Vector3 MountPoint(const Handle<GameObject>& target, std::string_view mountPointName) {
    if (const Handle<Transform> mount = Common::GetChildByName(target, mountPointName)) {
        return mount->Position();
    }
    return target->GetTransform()->Position();
}

}  // namespace

// The mount name is taken by value because server data may replace it.
Vector3 PluginBase::GetStartPoint(std::string_view name, std::string mountPointName) {
    const Handle<GameObject> target = GetTarget(name);
    if (!target) {
        return Vector3::Zero();
    }
    const Value replacing = GetServerData(ServerDataKey::TRAJECTORY_START_POINT_NAME);
    // An empty value keeps the caller's name, while a value with no text form replaces it with an
    // empty one.
    if (!replacing.IsEmpty()) {
        mountPointName = TextOf(replacing);
    }
    return MountPoint(target, mountPointName);
}

// Works on the enemy only. A missing enemy is logged here but sends no destroy event, unlike in
// `GetStartPoint`, which goes through `GetTarget`.
Vector3 PluginBase::GetEndPoint(std::string mountPointName) {
    const Handle<GameObject> target = GetTargetGameObject();
    if (!target) {
        Common::LogError("敌人对象未设置！");
        return Vector3::Zero();
    }
    const Value replacing = GetServerData(ServerDataKey::TRAJECTORY_END_POINT_NAME);
    if (!replacing.IsEmpty()) {
        mountPointName = TextOf(replacing);
    }
    return MountPoint(target, mountPointName);
}

// Returns a value of its own; the typed getters below read the group's value through a pointer
// instead.
Value PluginBase::GetServerData(ServerDataKey key) const {
    const TimeGroup* group = GetTimeGroup();
    return group ? group->GetServerData(key) : Value();
}

bool PluginBase::GetServerDataBool(ServerDataKey key) const {
    const TimeGroup* group = GetTimeGroup();
    const Value* value = group ? group->FindServerData(key) : nullptr;
    // A missing value and an empty one both count as false.
    if (!value || value->IsEmpty()) {
        return false;
    }
    if (const bool* flag = value->GetIf<bool>()) {
        return *flag;
    }
    // Only numbers are converted: 0.5 gives true, 0 gives false, and a value that is neither a
    // flag nor a number gives false.
    return value->GetType()->IsNumber() && value->As<double>() != 0;
}

// Conversion is not guarded, so an exception from it reaches the caller, whereas `GetTargetLOD`
// catches it.
double PluginBase::GetServerDataDouble(ServerDataKey key) const {
    const TimeGroup* group = GetTimeGroup();
    const Value* value = group ? group->FindServerData(key) : nullptr;
    return value && !value->IsEmpty() ? value->As<double>() : 0;
}

Vector3 PluginBase::GetServerDataVector3(ServerDataKey key) const {
    const TimeGroup* group = GetTimeGroup();
    const Value* value = group ? group->FindServerData(key) : nullptr;
    return value && !value->IsEmpty() ? value->As<Vector3>() : Vector3::Zero();
}

// The timeline length of one frame at the group's present speed, so it changes when the speed
// does.
float PluginBase::GetFrameTime() const {
    return Common::FrameToTimelineValue(1, GetSpeed());
}

// Falls back to 1, normal speed, so that `GetFrameTime` also works without a group.
float PluginBase::GetSpeed() const {
    const TimeGroup* group = GetTimeGroup();
    return group ? group->m_playSpeed : 1;
}

uint32_t PluginBase::GetTimeGroupIndex() const {
    const TimeGroup* group = GetTimeGroup();
    return group ? group->m_TimeGroupIndex : 0;
}

// Without a track the event is dropped silently.
void PluginBase::SendEvent(int eventId, const Value& data) {
    if (m_timeData) {
        m_timeData->SendEvent(eventId, data);
    }
}

// A plug-in that has registered nothing accepts nothing. A registered class also admits its
// subclasses.
bool PluginBase::IsMessageType(const PluginBase& plugin) const {
    const Class& pluginClass = plugin.GetClass();
    for (const Class* accepted : list) {
        if (pluginClass.IsA(*accepted)) {
            return true;
        }
    }
    // Interfaces are not in the class descriptions, so each entry here is a `dynamic_cast` test
    // stored by the template form of `RegMessage`.
    for (bool (*implements)(const PluginBase&) : _interfaceList) {
        if (implements(plugin)) {
            return true;
        }
    }
    return false;
}

// Delivery is immediate and in list order: an index listed twice is served twice, and one without
// a plug-in is skipped. `IsMessageType` is not asked here. A receiver must not change this
// sender's list while the loop walks it.
void PluginBase::SendPluginMessageMsg() {
    if (!m_timeData) {
        return;
    }
    for (const std::string& index : m_messagePlauginList) {
        if (const std::shared_ptr<PluginBase> receiver = m_timeData->GetPlugin(index)) {
            receiver->OnMessageMsg(*this);
        }
    }
}

// Every way of having no usable level ends in 6: no group, no value, an empty value or a failed
// conversion.
int PluginBase::GetTargetLOD() const {
    constexpr int kNone = 6;
    const TimeGroup* group = GetTimeGroup();
    const Value* value = group ? group->FindServerData(ServerDataKey::LOD) : nullptr;
    if (!value || value->IsEmpty()) {
        return kNone;
    }
    try {
        const auto level = static_cast<float>(value->As<double>());
        // In the default rounding mode a half goes to the even neighbour: 0.5 gives 0, 1.5 gives 2
        // and 2.5 also gives 2.
        return static_cast<int>(std::nearbyint(level));
    } catch (const std::exception& error) {
        Debugger::LogException(error);
        return kNone;
    }
}

// The template's instance id is the cache key, so the template itself must be passed, not a copy
// of it.
Handle<GameObject> PluginBase::InstantiateGameObject(Handle<GameObject> template_, bool active) {
    if (!Application::IsPlaying() || !template_) {
        return {};
    }
    return GameObjectCacheManager::instance().Get(template_->InstanceId(), active);
}

// Counts by the object's name, not by instance id as `InstantiateGameObject` does.
void PluginBase::AssetRemoveNum(Handle<Object> object) {
    if (object) {
        GameObjectCacheManager::instance().AssetRemoveNum(object->Name());
    }
}

std::unordered_map<const Class*, std::vector<PluginType>>& PluginTypeCacheManager::Types() {
    // Allocated on first use and never destroyed, so a call during program exit still finds a live
    // table. The 50 is the least number of buckets to start with, not a limit.
    static auto& types = *new std::unordered_map<const Class*, std::vector<PluginType>>(50);
    return types;
}

std::unordered_map<std::string, std::string>& PluginTypeCacheManager::Names() {
    static auto& names = *new std::unordered_map<std::string, std::string>(50);
    return names;
}

// The texts follow .NET type names, which is why a float is "Single" and a list "List`1". Editor
// texts depend on the exact spelling.
std::string PluginTypeCacheManager::TypeName(const Type& type) {
    switch (type.kind) {
        case TypeKind::Bool:
            return "Boolean";
        case TypeKind::Int8:
            return "SByte";
        case TypeKind::UInt8:
            return "Byte";
        case TypeKind::Int16:
            return "Int16";
        case TypeKind::UInt16:
            return "UInt16";
        case TypeKind::Int32:
            return "Int32";
        case TypeKind::UInt32:
            return "UInt32";
        case TypeKind::Int64:
            return "Int64";
        case TypeKind::UInt64:
            return "UInt64";
        case TypeKind::Float:
            return "Single";
        case TypeKind::Double:
            return "Double";
        case TypeKind::Enum:
            // Keeps what follows the last dot: "A.B.Mode" gives "Mode". With no dot, `npos + 1`
            // wraps to 0 and the whole name stays.
            return std::string(
                std::string_view(type.enumeration->fullName).substr(type.enumeration->fullName.rfind('.') + 1));
        case TypeKind::String:
        case TypeKind::StringView:
            return "String";
        case TypeKind::Vector2:
            return "Vector2";
        case TypeKind::Vector3:
            return "Vector3";
        case TypeKind::Vector4:
            return "Vector4";
        case TypeKind::Quaternion:
            return "Quaternion";
        case TypeKind::Color:
            return "Color";
        case TypeKind::Color32:
            return "Color32";
        case TypeKind::Record:
        case TypeKind::Instance:
        case TypeKind::Handle:
            return std::string(type.getClass().Name());
        // Wrappers are transparent: an optional Int32 is named "Int32".
        case TypeKind::Shared:
        case TypeKind::Optional:
            return TypeName(*type.element);
        // Containers leave out their element types, so all lists share one name.
        case TypeKind::List:
            return "List`1";
        case TypeKind::Map:
            return "Dictionary`2";
        default:
            return type.Name();
    }
}

std::string PluginTypeCacheManager::BaseTypeName(const Type& type) {
    if (type.kind == TypeKind::Enum) {
        return "Enum";
    }
    // `getClass` is null for kinds without a class, so it is tested before the call.
    if (type.getClass && type.getClass().Base()) {
        return std::string(type.getClass().Base()->Name());
    }
    return {};
}

// Walks from the class up to its root. Static members, properties and methods are left out, and a
// field described at two levels appears twice. The pointers refer to members that the class
// descriptions own.
std::vector<const Member*> PluginTypeCacheManager::PublicFields(const Class& type) {
    std::vector<const Member*> fields;
    for (const Class* level = &type; level; level = level->Base()) {
        for (const std::unique_ptr<Member>& member : level->Members()) {
            if (member->kind == MemberKind::Field && !member->isStatic) {
                fields.push_back(member.get());
            }
        }
    }
    return fields;
}

const std::vector<PluginType>& PluginTypeCacheManager::Get(const Class& type) {
    const auto found = Types().find(&type);
    return found != Types().end() ? found->second : Add(type);
}

// Builds the entry anew even if one exists. The reference stays valid while other classes are
// added, because the map does not move its elements, but `Clear` ends it.
const std::vector<PluginType>& PluginTypeCacheManager::Add(const Class& type) {
    // Called for its side effect: it enters the class's name in the name table.
    GetPluginNamespace(type.Name());
    std::vector<PluginType> fields;
    for (const Member* member : PublicFields(type)) {
        fields.push_back({member->name, member, BaseTypeName(*member->type)});
    }
    return Types()[&type] = std::move(fields);
}

// "Foo" becomes "SkillsEditor.Plugin.Foo". Whether such a class exists is not checked, so unknown
// names are stored too.
const std::string& PluginTypeCacheManager::GetPluginNamespace(std::string_view pluginName) {
    const std::string key(pluginName);
    const auto found = Names().find(key);
    if (found != Names().end()) {
        return found->second;
    }
    return Names().emplace(key, _pluginNameSpace + key).first->second;
}

// Classes first, then names: three classes and five names give "3/5".
std::string PluginTypeCacheManager::Count() {
    return std::to_string(Types().size()) + "/" + std::to_string(Names().size());
}

// References handed out earlier by `Get`, `Add` and `GetPluginNamespace` dangle after this, so no
// caller may still hold one. Later calls fill the tables again.
void PluginTypeCacheManager::Clear() {
    Types().clear();
    Names().clear();
}

std::shared_ptr<PluginBase> PluginTypeCacheManager::MakePlugin(std::string_view name, bool pooled) {
    const Class* type = Class::Find(GetPluginNamespace(name));
    // The class must exist, derive from `PluginBase` and have a factory; a class failing one of
    // these is reported like an unknown name.
    if (!type || !type->IsA(ClassOf<PluginBase>()) || !type->GetFacts().makeShared) {
        throw std::runtime_error("No plug-in class named \"" + std::string(name) + "\" in SkillsEditor.Plugin.");
    }
    if (pooled) {
        // The pool is keyed by the C++ type. When it has nothing to give, control falls through to
        // a new object.
        if (const std::shared_ptr<IEditorClass> freed = SkillEditorClassManager::TryTake(*type->GetFacts().typeInfo)) {
            // `IEditorClass` and `PluginBase` are unrelated bases of the object, so moving from
            // one to the other needs a dynamic cast.
            return std::dynamic_pointer_cast<PluginBase>(freed);
        }
    }
    // A described class begins with its described base, so the new object's address is its plug-in base's.
    return std::static_pointer_cast<PluginBase>(type->GetFacts().makeShared());
}

// `Written` ties a field to `FramePlanWritten`, so that a write through the description tells the
// group its frame plan is out of date. A new field that the group's frame reads needs the same
// hook. `Defaults` supplies the trailing arguments that a script may omit.
void PluginBase::Describe(ClassBuilder<PluginBase>& type) {
    type.Field("m_isAutoSendMessage", &PluginBase::m_isAutoSendMessage, Scripted)
        .Mark("NoSaveAttribute")
        .Written<&PluginBase::FramePlanWritten>()
        .Field("m_isControlEvent", &PluginBase::m_isControlEvent, Scripted)
        .Mark("NoSaveAttribute")
        .Written<&PluginBase::FramePlanWritten>()
        .Field("m_plauginName", &PluginBase::m_plauginName, Saved | Scripted)
        .Field("m_messagePlauginList", &PluginBase::m_messagePlauginList, Saved | Scripted)
        .Written<&PluginBase::FramePlanWritten>()
        .Field("m_openControlTime", &PluginBase::m_openControlTime, Scripted)
        .Mark("NoSaveAttribute")
        .Written<&PluginBase::FramePlanWritten>()
        .Field("m_isPlguinEditor", &PluginBase::m_isPlguinEditor, Scripted)
        .Mark("NoSaveAttribute")
        .Field("UserType", &PluginBase::UserType, Saved | Scripted)
        .Property("PlauingIndex", &PluginBase::PlauingIndex, &PluginBase::SetPlauingIndex, Scripted)
        .Property("pluginGuid", &PluginBase::pluginGuid, Scripted)
        .Property("IsDebug", &PluginBase::IsDebug, Scripted)
        .Method("GetTargetLOD", &PluginBase::GetTargetLOD, Scripted)
        .Method("GetFrameTime", &PluginBase::GetFrameTime, Scripted)
        .Method("GetSpeed", &PluginBase::GetSpeed, Scripted)
        .Method("Log", &PluginBase::Log, Scripted)
        .Method("GetOneselfGameObject", &PluginBase::GetOneselfGameObject, Scripted)
        .Method("GetSceneGameObject", &PluginBase::GetSceneGameObject, Scripted)
        .Method("GetTargetGameObject", &PluginBase::GetTargetGameObject, Scripted)
        .Method("GetOneselfTransform", &PluginBase::GetOneselfTransform, Scripted)
        .Method("GetSceneTransform", &PluginBase::GetSceneTransform, Scripted)
        .Method("GetTargetTransform", &PluginBase::GetTargetTransform, Scripted)
        .Method("GetTarget", &PluginBase::GetTarget, Scripted)
        .Defaults({false})
        .Method("GetTargetTF", &PluginBase::GetTargetTF, Scripted)
        .Defaults({false})
        .Method("GetServerData", &PluginBase::GetServerData, Scripted)
        .Method("SendEvent", &PluginBase::SendEvent, Scripted)
        .Defaults({nullptr})
        .Method("SendPluginMessageMsg", &PluginBase::SendPluginMessageMsg, Scripted)
        .Method("InstantiateGameObject", &PluginBase::InstantiateGameObject, Scripted)
        .Defaults({true})
        .Method("AssetRemoveNum", &PluginBase::AssetRemoveNum, Scripted)
        .Method("OnDestroy", &PluginBase::OnDestroy, Scripted)
        .Method("PoolReset", &PluginBase::PoolReset, Scripted)
        .Method("PoolReuse", &PluginBase::PoolReuse, Scripted);
}

// Scripts can see the table sizes and empty the tables; lookups and `MakePlugin` are not
// described.
void PluginTypeCacheManager::Describe(ClassBuilder<PluginTypeCacheManager>& type) {
    type.Method("Count", &PluginTypeCacheManager::Count, Scripted)
        .Method("Clear", &PluginTypeCacheManager::Clear, Scripted);
}

}  // namespace SkillsEditor::Framework
