/*
 * Builds copies of the listed templates below a placeholder and keeps handles to them.
 * ShowLoadPrefab clears earlier copies, then sends each entry to InstantiatePrefab at once or
 * after a delay; the entry's Init makes and poses the copy, and the growing handle list tells when
 * the callback is due. In play mode LateUpdate can gather the copies' script objects once, and
 * Relay then passes later enabling and disabling on to them. LoadPrefab is a simpler variant that
 * makes one copy in Awake.
 */
#include "ui/widgets/UILoadPrefab.h"

#include <algorithm>
#include <bit>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/device/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "lua/LuaBehaviourHelper.h"
#include "platform/Global.h"
#include "render/effects/fx/EffectDepth.h"

using namespace engine;
using BraskEngine::Global;

namespace {

void SetLowestLayer(Handle<GameObject> object, int mask) {
    // A mask of 0 leaves the object's layer alone; without this test countr_zero would give 32.
    // Otherwise the lowest set bit wins, so mask 40 (bits 3 and 5) gives layer 3.
    if (mask != 0) {
        Global::SetLayer(object, std::countr_zero(static_cast<unsigned>(mask)));
    }
}

}  // namespace

Handle<GameObject> UILoadPrefab::SinglePrefabInfo::Init(Transform& parent) {
    if (!prefabObj) {
        Debugger::LogError("{0} prefabObj is null", parent.Name());
        return nullptr;
    }
    // This and InitDefaultSizeDelta must come before RefreshValue, which reads the parent's layer
    // and writes sizeDelta onto the copy; an unset size would otherwise shrink it to zero.
    _parentLayer = parent.GetGameObject()->Layer();
    obj = Instantiate(prefabObj, &parent);
    Global::SetActive(*obj, showItAfterLoaded);
    InitDefaultSizeDelta();
    RefreshValue();
    return obj;
}

void UILoadPrefab::SinglePrefabInfo::InitDefaultSizeDelta() {
    const Handle<RectTransform> rect = obj ? obj->GetComponent<RectTransform>() : nullptr;
    // Only an exactly zero size counts as unset, and then anchoredPosition is overwritten too. The
    // values stay in the record, so a later Init of the same entry reuses them.
    if (rect && sizeDelta == Vector2::Zero()) {
        sizeDelta = rect->SizeDelta();
        anchoredPosition = rect->AnchoredPosition();
    }
}

void UILoadPrefab::SinglePrefabInfo::RefreshValue() {
    if (!prefabObj || !obj) {
        return;
    }
    // The marker bit is swapped for the parent's layer and stored back: mask 1 under layer 5
    // becomes 32, from which SetLowestLayer reads 5.
    if ((layer & 1) != 0) {
        layer = Layers::Bit(_parentLayer);
    }
    SetLowestLayer(obj, layer);

    Transform& transform = *obj->GetTransform();
    transform.SetLocalScale(scale);
    transform.SetLocalEulerAngles(euler);
    if (RectTransform* rect = transform.As<RectTransform>()) {
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(anchoredPosition);
    } else {
        transform.SetLocalPosition(Vector3(anchoredPosition));
    }
}

void UILoadPrefab::SinglePrefabInfo::ApplyPrefabValue() {
    if (!obj) {
        return;
    }
    const Transform& transform = *obj->GetTransform();
    pos = transform.LocalPosition();
    euler = transform.LocalEulerAngles();
    scale = transform.LocalScale();
    layer = Layers::Bit(obj->Layer());
    if (const RectTransform* rect = transform.As<RectTransform>()) {
        sizeDelta = rect->SizeDelta();
        anchoredPosition = rect->AnchoredPosition();
    }
}

void UILoadPrefab::ShowLoadPrefab(const Action<>& callback) {
    if (_isShow) {
        return;
    }
    RemoveLoadPrefab();
    for (size_t index = 0; index < singlePrefabInfoList.size(); ++index) {
        // Set before a copy is made, so a callback that calls in here again returns at once.
        // Outside play mode it stays false, and each call rebuilds the copies.
        _isShow = Application::IsPlaying();
        switch (singlePrefabInfoList[index].instantiateDelayType) {
            case WaitLoadTimeType::DontWait:
                InstantiatePrefab(index, callback);
                break;
            case WaitLoadTimeType::WaitFor500MS:
                StartRoutine(DelayInstantiatePrefab(index, 0.5f, callback));
                break;
            case WaitLoadTimeType::WaitFor200MS:
                StartRoutine(DelayInstantiatePrefab(index, 0.2f, callback));
                break;
        }
    }
}

// Destroys the tracked copies and also children that merely bear a copy's name, which catches ones
// the list does not hold. They are gathered first, since destroying during the walk would change
// the children being walked. _isShow is left as it is.
void UILoadPrefab::RemoveLoadPrefab() {
    std::vector<Handle<GameObject>> copies = std::exchange(_prefabObjList, {});
    for (const Transform* child : GetTransform()->Children()) {
        if (IsNamedLikeACopy(*child)) {
            copies.push_back(child->GetGameObject());
        }
    }
    for (const Handle<GameObject> copy : copies) {
        DestroyImmediate(copy);
    }
}

bool UILoadPrefab::HadShowLoadPrefab() const {
    return std::ranges::any_of(_prefabObjList, [](Handle<GameObject> copy) { return static_cast<bool>(copy); });
}

void UILoadPrefab::Awake() {
    if (m_loadType == LoadType::Start && Application::IsPlaying()) {
        ShowLoadPrefab(Bind(this, &UILoadPrefab::SortEffects));
    }
}

void UILoadPrefab::OnEnable() {
    // The first enabling is swallowed, as LateUpdate has not gathered script objects by then.
    if (!std::exchange(_isFirst, false)) {
        Relay("show", _luaShowFuncList);
    }
}

void UILoadPrefab::LateUpdate() {
    // The exchange stands last so that the single chance is used up only when the other tests
    // pass. Copies that a delay brings in after that frame are not gathered.
    if (!isAutoLuaBehaviour || !Application::IsPlaying() || std::exchange(_hasAutoLua, true)) {
        return;
    }
    for (const Handle<GameObject> copy : GetPrefabList()) {
        if (LuaTable script = BraskClient::LuaBehaviourHelper::GetOneLuaBehaivour(copy)) {
            _luaBehaivourList.push_back(std::move(script));
        }
    }
}

void UILoadPrefab::OnDestroy() {
    _prefabObjList.clear();
    _luaBehaivourList.clear();
    _luaShowFuncList.clear();
    _luaHideFuncList.clear();
}

void UILoadPrefab::InstantiatePrefab(size_t index, const Action<>& callback) {
    // An entry whose Init gives nothing adds no handle, so the count stays short of the list's
    // length and the callback is not reached.
    if (const Handle<GameObject> copy = singlePrefabInfoList.at(index).Init(*GetTransform())) {
        _prefabObjList.push_back(copy);
        CheckLoadPrefabCompleted(callback);
    }
}

// Takes the callback by value because the coroutine resumes after ShowLoadPrefab has returned,
// when a reference could dangle.
Routine UILoadPrefab::DelayInstantiatePrefab(size_t index, float seconds, Action<> callback) {
    co_await Seconds(seconds);
    InstantiatePrefab(index, callback);
}

void UILoadPrefab::CheckLoadPrefabCompleted(const Action<>& callback) const {
    // With three entries at no delay, 0.5 s and 0.2 s, the count reaches 1, 2 and 3 at 0, 0.2 and
    // 0.5 s, and the last one calls back.
    if (_prefabObjList.size() >= singlePrefabInfoList.size()) {
        callback();
    }
}

bool UILoadPrefab::IsNamedLikeACopy(const Transform& child) const {
    return std::ranges::any_of(singlePrefabInfoList, [&](const SinglePrefabInfo& info) {
        // A template named Icon matches a child named Icon(Clone); a renamed copy is not found.
        return info.prefabObj && child.Name() == Format("{0}(Clone)", info.prefabObj->Name());
    });
}

void UILoadPrefab::SortEffects() {
    if (const Handle<EffectDepth> depth = GetComponent<EffectDepth>()) {
        depth->Excute();
    }
}

void UILoadPrefab::Relay(std::string_view method, MethodCache& cache) {
    // By index, as a script may destroy the placeholder.
    for (size_t index = 0; index < _luaBehaivourList.size(); ++index) {
        // Held by value, so the object outlasts the call even if OnDestroy empties the list
        // meanwhile.
        const LuaTable script = _luaBehaivourList[index];
        // The cache runs parallel to the script list. Visits go from 0 upward, so a slot not yet
        // filled is exactly the next one to append.
        if (index == cache.size()) {
            cache.push_back(script.GetFunction(method));
        }
        cache[index].Call(script);
    }
}

void LoadPrefab::Awake() {
    if (!prefabObj || GetTransform()->ChildCount() > 0) {
        return;
    }
    const Handle<GameObject> copy = Instantiate(prefabObj, GetTransform());
    SetLowestLayer(copy, layer);
    if (!usePrefabTransform) {
        copy->GetTransform()->SetLocalPosition(Vector3::Zero());
        copy->GetTransform()->SetLocalScale(Vector3::One());
        copy->GetTransform()->SetLocalRotation(Quaternion::Identity());
    }
}

// _parentLayer and obj are left out, as Init fills them at run time.
void UILoadPrefab::SinglePrefabInfo::Describe(ClassBuilder<SinglePrefabInfo>& type) {
    using Self = SinglePrefabInfo;
    BRASK_ENUM(WaitLoadTimeType, DontWait, WaitFor500MS, WaitFor200MS);
    type.Field("prefabObj", &Self::prefabObj, Saved)
        .Field("pos", &Self::pos, Saved)
        .Field("euler", &Self::euler, Saved)
        .Field("scale", &Self::scale, Saved)
        .Field("anchoredPosition", &Self::anchoredPosition, Saved)
        .Field("sizeDelta", &Self::sizeDelta, Saved)
        .Field("instantiateDelayType", &Self::instantiateDelayType, Saved)
        .Field("showItAfterLoaded", &Self::showItAfterLoaded, Saved)
        .Field("layer", &Self::layer, Saved);
}

void UILoadPrefab::Describe(ClassBuilder<UILoadPrefab>& type) {
    using Self = UILoadPrefab;
    BRASK_ENUM(LoadType, Manual, Start);
    type.Field("isAutoLuaBehaviour", &Self::isAutoLuaBehaviour, Saved)
        .Field("m_loadType", &Self::m_loadType, Saved)
        .Field("singlePrefabInfoList", &Self::singlePrefabInfoList, Saved)
        .Property("LoadTypeInt", &Self::LoadTypeInt, Scripted)
        .Method("ShowLoadPrefab", &Self::ShowLoadPrefab, Scripted)
        .Defaults({nullptr})
        .Method("RemoveLoadPrefab", &Self::RemoveLoadPrefab, Scripted)
        .Method("HadShowLoadPrefab", &Self::HadShowLoadPrefab, Scripted)
        .Method("GetPrefabList", &Self::GetPrefabList, Scripted);
}

void LoadPrefab::Describe(ClassBuilder<LoadPrefab>& type) {
    type.Field("prefabObj", &LoadPrefab::prefabObj, Saved)
        .Field("layer", &LoadPrefab::layer, Saved)
        .Field("usePrefabTransform", &LoadPrefab::usePrefabTransform, Saved);
}
