/*
 * Turns the assets of an import from their written form into the checked form that is packed.
 * Scenes and templates go through two passes: Expand builds the full object tree, placing
 * templates and applying changes, and CheckComponents then orders and checks the components of
 * each object. The second pass needs the finished tree, because a field may name by path an object
 * that is written further on. Both passes share the id counter's results, and the second keeps
 * m_lineage as the chain from the root to the object at hand.
 */
#include "engine/content/internal/AssetChecker.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/content/internal/SavedForm.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::string_view kUnnamed = "GameObject";

/// One spelling for each component, so that an override meets it however both were written.
std::string PlainKey(const Class& component, std::string_view key) {
    const std::string_view name = Class::Find(component.Name()) == &component ? component.Name() : component.FullName();
    return fmt::format("{}{}", name, key.substr(std::min(key.find('#'), key.size())));
}

// Merges records member by member: {"a": 1, "b": 2} changed by {"b": 3} gives {"a": 1, "b": 3}.
// Everything else is replaced whole, arrays included. So is a checked reference, whose parts
// belong together, and a record whose change names a class, since the old members may not fit that
// class.
void MergeFields(Json& fields, const Json& changes) {
    for (const auto& [name, change] : changes.AsObject()) {
        Json& field = fields.AsObject()[name];
        const bool areRecords = field.IsObject() && change.IsObject() && !CheckedReference::Is(field);
        if (areRecords && !change.Contains(SavedForm::kClassKey)) {
            MergeFields(field, change);
        } else {
            field = change;
        }
    }
}

// Null removes a component, and removing one that is not there is an error, so an override that
// has lost its target does not pass unnoticed.
void MergeComponents(Json::Object& components, const Json& changes) {
    for (const auto& [written, fields] : changes.AsObject()) {
        if (ValueChecker::IsComment(written)) {
            continue;
        }
        const std::string key = PlainKey(AssetChecker::ClassOfKey(written), written);
        if (!fields.IsNull()) {
            MergeFields(components.try_emplace(key, Json::Object{}).first->second, fields);
        } else if (components.erase(key) == 0) {
            throw Error("there is no component '{}' to remove", written);
        }
    }
}

// Gives the first component that is of the wanted class or derives from it.
std::optional<std::string> FindKey(const Json::Object& components, const Class& wanted) {
    for (const auto& [key, fields] : components) {
        if (AssetChecker::ClassOfKey(key).IsA(wanted)) {
            return key;
        }
    }
    return std::nullopt;
}

/// Lists what a component requires before it, or else loading would add that once more.
void AddInOrder(const std::string& key, Json::Object& unordered, Json::Object& ordered) {
    // A required component that nobody wrote is not in the map and starts with empty fields.
    Json fields = unordered.GetOr(key, Json::Object{});
    unordered.erase(key);
    for (const auto getRequired : AssetChecker::ClassOfKey(key).Requirements()) {
        const Class& required = getRequired();
        // A plain Transform is not added for a requirement, as a transform is dealt with by
        // InOrderOfAdding. For the rest, a derived component that is already listed meets the
        // need.
        if (&required != &ClassOf<Transform>() && !FindKey(ordered, required)) {
            AddInOrder(FindKey(unordered, required).value_or(PlainKey(required, {})), unordered, ordered);
        }
    }
    ordered.emplace(key, std::move(fields));
}

// Puts a written transform first, then the others in their order, each after what it requires: if
// A requires B, then A, B, C becomes B, A, C.
Json::Object InOrderOfAdding(Json::Object unordered) {
    Json::Object ordered;
    if (const std::optional<std::string> transform = FindKey(unordered, ClassOf<Transform>())) {
        AddInOrder(*transform, unordered, ordered);
    }
    if (const std::optional<std::string> second = FindKey(unordered, ClassOf<Transform>())) {
        throw Error("'{}' would be the object's second transform", *second);
    }
    while (!unordered.empty()) {
        // The key is copied because AddInOrder erases the entry that it comes from.
        AddInOrder(std::string(unordered.front().first), unordered, ordered);
    }
    return ordered;
}

int CheckLayer(const Json& layer) {
    const int number = layer.IsString() ? Layers::NameToLayer(layer.AsString()) : layer.AsInt();
    if (number < 0 || number >= Layers::kCount) {
        throw Error("unknown layer {}", layer.Dump());
    }
    return number;
}

/// Keeps the objects of one placing apart from those of another.
void PrefixIds(Json& value, const std::string& prefix) {
    if (value.IsArray()) {
        for (Json& item : value.AsArray()) {
            PrefixIds(item, prefix);
        }
    } else if (value.IsObject()) {
        for (auto& [key, member] : value.AsObject()) {
            if (key == AssetChecker::kId || key == CheckedReference::kObject) {
                member = prefix + member.AsString();
            } else {
                PrefixIds(member, prefix);
            }
        }
    }
}

/// Follows a path from the last object of the lineage, which it extends and shortens.
void Walk(std::vector<Json*>& lineage, std::string_view path) {
    for (const std::string& step : Text::Split(path, '/', Text::EmptyParts::Drop)) {
        Json::Array& children = AssetChecker::ChildrenOf(*lineage.back());
        const auto child =
            std::ranges::find(children, step, [](const Json& object) { return object.GetString("name"); });
        if (step == ".." && lineage.size() > 1) {
            lineage.pop_back();
        } else if (child != children.end()) {
            lineage.push_back(&*child);
        } else if (step != ".") {
            throw Error("there is no object at '{}'", path);
        }
    }
}

}  // namespace

// Starts from the neutral pose and overwrites what is written, so an object with only a position
// keeps the identity rotation and a scale of one. The rotation is normalised because it may be
// written at any length.
SavedPose SavedPose::Of(const Json& object) {
    SavedPose pose = {Vector3::Zero(), Quaternion::Identity(), Vector3::One()};
    const auto read = [&](std::string_view key, auto& target) {
        int axis = 0;
        for (const Json& number : object.GetArray(key)) {
            target[axis++] = number.AsFloat();
        }
    };
    read("position", pose.position);
    read("rotation", pose.rotation);
    read("scale", pose.scale);
    pose.rotation.Normalize();
    return pose;
}

const Class& AssetChecker::ClassOfKey(std::string_view key) {
    return SavedForm::ComponentClass(key.substr(0, key.find('#')));
}

// Gives the number by which a reference names a part of an object. Components count up from
// FirstComponent in their listed order, so with components B and A, a wanted A gives
// FirstComponent + 1. A key with "#" must match one component exactly; otherwise the first of the
// named class or a derived one that also fits the wanted class is taken.
std::optional<size_t> AssetChecker::FindPart(const Json& object, const Class& wanted, std::string_view key) {
    if (key.empty() && ClassOf<GameObject>().IsA(wanted)) {
        return SavedForm::ObjectItself;
    }
    const Class* named = key.empty() ? &wanted : Class::Find(key.substr(0, key.find('#')));
    if (ClassOf<Transform>().IsA(*named) && ClassOf<Transform>().IsA(wanted)) {
        return SavedForm::ItsTransform;
    }
    size_t part = SavedForm::FirstComponent;
    for (const auto& [candidate, fields] : object.GetObject("components")) {
        const Class& actual = ClassOfKey(candidate);
        const bool isNamed = Text::Contains(key, "#") ? candidate == PlainKey(*named, key) : actual.IsA(*named);
        if (isNamed && actual.IsA(wanted)) {
            return part;
        }
        ++part;
    }
    return std::nullopt;
}

void AssetChecker::CheckAll() {
    try {
        for (ImportedAsset& asset : m_import.Assets()) {
            m_values.At(asset.name.empty() ? "" : "#" + asset.name, [&] { CheckAsset(asset); });
        }
    } catch (const std::exception& error) {
        // Without a place there is nothing to add, so the error goes on as it is.
        if (m_values.Place().empty()) {
            throw;
        }
        throw Error("{}: {}", m_values.Place(), error.what());
    }
}

void AssetChecker::CheckAsset(ImportedAsset& asset) {
    const Class& type = SavedForm::AssetClass(asset.className);
    if (!SavedForm::IsTree(type)) {
        asset.fields = m_values.CheckFields(type, asset.fields);
        return;
    }
    // Only scenes and templates have objects that a path can lead to, so the finder is set just
    // while one of them is checked.
    m_values.SetObjectFinder([this](std::string_view path) { return FindObjectId(path); });
    if (&type == &ClassOf<Scene>()) {
        CheckScene(asset.fields);
    } else {
        CheckTemplate(asset);
    }
    m_values.SetObjectFinder(nullptr);
}

void AssetChecker::CheckScene(Json& scene) {
    for (const auto& [key, value] : scene.AsObject()) {
        if (key != "objects" && !ValueChecker::IsComment(key)) {
            throw Error("unknown key '{}'; a scene has only \"objects\"", key);
        }
    }
    // The roots hang under a nameless top object, so that paths can be walked from it as from any
    // parent. It has no id, by which FindObjectId can tell it from a real object.
    Json top;
    Json::Array& roots = top.Set("children", Json::Array{}).AsArray();
    for (const Json& source : scene.GetArray("objects")) {
        roots.push_back(Expand(source, kUnnamed));
    }
    // All roots are expanded before this, since adding one could move the others and spoil
    // pointers in the lineage.
    m_lineage = {&top};
    for (Json& root : roots) {
        CheckComponents(root);
    }
    scene.Set("objects", std::move(roots));
}

void AssetChecker::CheckTemplate(ImportedAsset& asset) {
    const std::string name = asset.name.empty() ? Files::StemOf(m_import.Path()) : asset.name;
    // The name is set before expanding, so a template built on another one takes its own name:
    // "Orc.prefab" without a name gives "Orc", and not the name of the template it places.
    if (!asset.fields.AsObject().contains("name")) {
        asset.fields.Set("name", name);
    }
    asset.fields = Expand(asset.fields, name);
    m_lineage.clear();
    CheckComponents(asset.fields);
}

// Makes a new object with defaults, or a copy of a template, and lays the written keys over it.
// The default name is for new objects; a placed template keeps its own unless the source gives
// another.
Json AssetChecker::Expand(const Json& source, std::string_view defaultName) {
    Json object;
    if (const Json* placed = source.Find("template")) {
        object = PlaceTemplate(*placed);
    } else {
        object.Set(kId, source.GetString(kId, std::to_string(m_nextId++)));
        object.Set("name", defaultName);
        object.Set("components", Json::Object{});
        object.Set("children", Json::Array{});
    }
    m_values.At("/" + source.GetString("name", object.GetString("name")), [&] { Change(object, source); });
    return object;
}

Json AssetChecker::PlaceTemplate(const Json& reference) {
    const ImportedAsset& placed = m_import.Require(reference, ImportedAsset::kTemplate);
    // One of this file's own templates may not have had its turn yet.
    Json object = placed.fields;
    // Expand gives an id to each object, so a root without one is still in its written form: its
    // turn has not come, or it is being placed within itself.
    if (!object.Contains(kId)) {
        throw Error("the template {} cannot be placed in its own file", reference.Dump());
    }
    // The counter also numbers new objects, so no two placings in this import get the same prefix.
    PrefixIds(object, fmt::format("{}/", m_nextId++));
    return object;
}

void AssetChecker::Change(Json& object, const Json& changes) {
    for (const auto& [key, value] : changes.AsObject()) {
        // Expand has already dealt with the template and the id, so they are passed over here. The
        // other keys are applied in the order in which the object holds them, so overrides reach a
        // template's children and those added by an earlier key.
        if (key != "template" && key != kId && !ValueChecker::IsComment(key)) {
            ChangeOne(object, key, value);
        }
    }
}

void AssetChecker::ChangeOne(Json& object, const std::string& key, const Json& value) {
    const auto set = [&](const Type& type) {
        m_values.At("." + key, [&] { object.Set(key, m_values.Check(type, value)); });
    };
    if (key == "name" || key == "tag") {
        set(TypeOf<std::string>());
    } else if (key == "active") {
        set(TypeOf<bool>());
    } else if (key == "position" || key == "scale") {
        set(TypeOf<Vector3>());
    } else if (key == "rotation") {
        set(TypeOf<Quaternion>());
    } else if (key == "layer") {
        object.Set(key, CheckLayer(value));
    } else if (key == "components") {
        // Fields are only merged here and are checked in CheckComponents, once every override has
        // been applied. Those from a template checked earlier are then checked again, so
        // CheckFields has to accept its own results.
        MergeComponents(object.AsObject()[key].AsObject(), value);
    } else if (key == "children") {
        for (const Json& child : value.AsArray()) {
            // Written children are added after those of the template and do not replace them.
            ChildrenOf(object).push_back(Expand(child, kUnnamed));
        }
    } else if (key == "overrides") {
        for (const auto& [path, changes] : value.AsObject()) {
            Override(object, path, changes);
        }
    } else {
        throw Error("unknown key '{}'", key);
    }
}

void AssetChecker::Override(Json& root, const std::string& path, const Json& changes) {
    if (ValueChecker::IsComment(path)) {
        return;
    }
    // The walk starts at the object that holds the overrides, so a path cannot climb out of it.
    std::vector<Json*> lineage = {&root};
    Walk(lineage, path);
    Json& object = *lineage.back();
    if (!changes.IsNull() || &object == &root) {
        m_values.At("/" + path, [&] { Change(object, changes); });
        return;
    }
    // Null removes the object from its parent's children. The root is excluded above, so the
    // lineage has at least two entries here, and the object's offset in the array is its index.
    Json::Array& siblings = ChildrenOf(*lineage[lineage.size() - 2]);
    siblings.erase(siblings.begin() + (&object - siblings.data()));
}

void AssetChecker::CheckComponents(Json& object) {
    m_lineage.push_back(&object);
    m_values.At("/" + object.GetString("name"), [&] {
        // In a scene the nameless top counts as a level too, so a root object there is at depth
        // two, and in a template at depth one.
        if (m_lineage.size() > SavedForm::kMaxDepth) {
            throw Error("objects are nested too deeply");
        }
        Json::Object& components = object.AsObject()["components"].AsObject();
        // Ordering comes first because it may add required components, whose empty fields need
        // checking as well.
        components = InOrderOfAdding(std::move(components));
        for (auto& [key, fields] : components) {
            m_values.At(":" + key, [&] { fields = m_values.CheckFields(ClassOfKey(key), fields); });
        }
        for (Json& child : ChildrenOf(object)) {
            CheckComponents(child);
        }
    });
    m_lineage.pop_back();
}

std::string AssetChecker::FindObjectId(std::string_view path) {
    // "../Arm" starts from the object whose field is being checked and finds its sibling, while
    // "Arm" starts from the top: a root object of the scene, or a child of the template's root. A
    // name such as ".x" is no relative path, hence the test for the slash.
    const bool isFromHolder = path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    // The lineage is copied, since Walk changes it and the check of the current object still needs
    // it.
    std::vector<Json*> lineage = isFromHolder ? m_lineage : std::vector{m_lineage.front()};
    Walk(lineage, path);
    if (!lineage.back()->Contains(kId)) {
        throw Error("'@{}' names the scene, not one of its objects", path);
    }
    return lineage.back()->GetString(kId);
}

}  // namespace engine
