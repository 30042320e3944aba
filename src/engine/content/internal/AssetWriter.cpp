/*
 * Turns the checked fields of one imported asset into the byte block that SavedForm.h lays out.
 * The constructor does all the work, after which the bytes and links can be fetched. A plain asset
 * is one value written recursively; a template or scene is first flattened into a list of nodes
 * and then written from that list. Since the list is complete before the first value goes out, a
 * reference can name an object that comes later in the tree.
 */
#include "engine/content/internal/AssetWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/content/internal/AssetChecker.h"
#include "engine/scene/SceneManager.h"

namespace engine {

using SavedForm::Tag;

AssetWriter::AssetWriter(const ImportedAsset& asset, Linker linker) : m_linker(std::move(linker)) {
    const Class& type = SavedForm::AssetClass(asset.className);
    if (&type == &ClassOf<Scene>()) {
        for (const Json& root : asset.fields.GetArray("objects")) {
            AddNode(root, 0);
        }
        WriteTree();
    } else if (&type == &ClassOf<GameObject>()) {
        AddNode(asset.fields, 0);
        WriteTree();
    } else {
        WriteValue(asset.fields);
    }
}

// Lists an object ahead of its children, depth first. A root with children A and B, where A has a
// child C, gives the order root, A, C, B with parent numbers 0, 1, 2, 1: a number is the index
// plus one, which leaves 0 to mean no parent.
void AssetWriter::AddNode(const Json& object, size_t parentNumber) {
    m_nodeById[object.GetString(AssetChecker::kId)] = m_nodes.size();
    m_nodes.push_back({&object, parentNumber});
    const size_t number = m_nodes.size();
    for (const Json& child : object.GetArray("children")) {
        AddNode(child, number);
    }
}

void AssetWriter::WriteTree() {
    m_out.WriteVarUInt(m_nodes.size());
    for (const Node& node : m_nodes) {
        WriteNode(node);
    }
    // These records carry neither key nor class and are matched to the class names from
    // `WriteNode` by order alone. Both loops walk the same JSON object, and must go on doing so.
    for (const Node& node : m_nodes) {
        for (const auto& [key, fields] : node.object->GetObject("components")) {
            WriteValue(fields);
        }
    }
}

void AssetWriter::WriteNode(const Node& node) {
    const Json& object = *node.object;
    m_out.WriteVarUInt(node.parentNumber);
    m_out.WriteString(object.GetString("name"));
    m_out.WriteString(object.GetString("tag"));
    m_out.Write(static_cast<uint8_t>(object.GetInt("layer")));
    m_out.Write(object.GetBool("active", true));
    const SavedPose pose = SavedPose::Of(object);
    m_out.Write(pose.position);
    m_out.Write(pose.rotation);
    m_out.Write(pose.scale);
    const Json::Object& components = object.GetObject("components");
    m_out.WriteVarUInt(components.size());
    for (const auto& [key, fields] : components) {
        m_out.WriteString(AssetChecker::ClassOfKey(key).FullName());
    }
}

void AssetWriter::WriteValue(const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null:
            return m_out.Write(Tag::Null);
        case Json::Kind::Bool:
            return m_out.Write(value.AsBool() ? Tag::True : Tag::False);
        case Json::Kind::Integer:
            m_out.Write(Tag::Integer);
            // A negative number goes out as its two's complement pattern, so -1 becomes
            // 18446744073709551615; a cast back to a signed type restores it.
            return m_out.WriteVarUInt(static_cast<uint64_t>(value.AsInt64()));
        case Json::Kind::Double:
            return WriteReal(value.AsDouble());
        case Json::Kind::String:
            m_out.Write(Tag::String);
            return m_out.WriteString(value.AsString());
        case Json::Kind::Array:
            m_out.Write(Tag::List);
            m_out.WriteVarUInt(value.Size());
            for (const Json& item : value.AsArray()) {
                WriteValue(item);
            }
            return;
        case Json::Kind::Object:
            if (CheckedReference::Is(value)) {
                return WriteReference(value);
            }
            m_out.Write(Tag::Record);
            m_out.WriteVarUInt(value.Size());
            for (const auto& [name, field] : value.AsObject()) {
                m_out.WriteString(name);
                WriteValue(field);
            }
            return;
    }
}

// Uses the shorter form only where it loses nothing: 0.5 goes out as a float, but 0.1 stays a
// double because the nearest float differs from it. NaN needs its own test, as it is unequal even
// to itself.
void AssetWriter::WriteReal(double number) {
    const float narrow = static_cast<float>(number);
    if (narrow == number || std::isnan(number)) {
        m_out.Write(Tag::Float);
        m_out.Write(narrow);
    } else {
        m_out.Write(Tag::Double);
        m_out.Write(number);
    }
}

void AssetWriter::WriteReference(const Json& reference) {
    try {
        if (reference.Contains(CheckedReference::kObject)) {
            WritePart(reference);
        } else if (reference.Contains(CheckedReference::kAsset)) {
            WriteLink(reference);
        } else {
            m_out.Write(Tag::Builtin);
            m_out.WriteString(reference.GetString(CheckedReference::kBuiltin));
        }
    } catch (const std::exception& error) {
        // The methods below know what is wrong but not where, so the place stored in the reference
        // is put in front.
        throw Error("{}: {}", reference.GetString(CheckedReference::kPlace), error.what());
    }
}

void AssetWriter::WritePart(const Json& reference) {
    const auto node = m_nodeById.find(reference.GetString(CheckedReference::kObject));
    if (node == m_nodeById.end()) {
        throw Error("the object that it refers to is removed where the template is placed");
    }
    const Json& object = *m_nodes[node->second].object;
    const Class& wanted = CheckedReference::WantedClass(reference);
    const std::string key = reference.GetString(CheckedReference::kComponent);
    const std::optional<size_t> part = AssetChecker::FindPart(object, wanted, key);
    if (!part) {
        throw Error("'{}' has no {}{}", object.GetString("name"), key.empty() ? "" : key + " that is a ",
                    wanted.Name());
    }
    m_out.Write(Tag::Part);
    // Counts from 0, unlike the parent numbers. The part after it is a `PartIndex`, so 2 means the
    // first listed component.
    m_out.WriteVarUInt(node->second);
    m_out.WriteVarUInt(*part);
}

void AssetWriter::WriteLink(const Json& reference) {
    const AssetLink link =
        m_linker(reference.GetString(CheckedReference::kAsset), CheckedReference::WantedClass(reference));
    // Each distinct link is kept once, in order of first use: references to X, Y and X again write
    // the indexes 0, 1 and 0.
    const size_t index = std::ranges::find(m_links, link) - m_links.begin();
    if (index == m_links.size()) {
        m_links.push_back(link);
    }
    m_out.Write(Tag::Link);
    m_out.WriteVarUInt(index);
}

}  // namespace engine
