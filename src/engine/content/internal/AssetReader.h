#pragma once

#include <string>
#include <vector>

#include "engine/base/ByteReader.h"
#include "engine/content/internal/SavedForm.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// Makes one asset, template or scene from its fields block (SavedForm.h), which it does not trust. That takes two
/// steps, so that assets can refer to each other in a circle. Each may throw; `DestroyObjects` then clears up.
class AssetReader {
public:
    explicit AssetReader(std::string fields) : m_fields(std::move(fields)), m_in(m_fields) {}
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    /// Makes the objects, with their defaults.
    void CreateObjects(const Class& type, std::string name);
    /// `links` are the objects that the asset's links lead to.
    void ReadFields(std::vector<Handle<Object>> links);
    void NotifyLoaded();
    void DestroyObjects();

    /// The asset itself, or the roots of a scene.
    const std::vector<Handle<Object>>& Roots() const { return m_roots; }

    /// The object if it is a `wanted`, or else such a component of it. Null when it is neither.
    static Handle<Object> Adapt(Handle<Object> object, const Class& wanted);

private:
    using Tag = SavedForm::Tag;

    struct Node {
        Handle<GameObject> object;
        int depth;
        size_t firstComponent;  ///< In `m_filled`.
        size_t componentCount;
    };

    void CreateNode();
    void CreateComponents(Node& node);

    void ReadMembers(const Class& owner, void* self, size_t count);
    void ReadMember(const Member& member, void* self);
    void ReadValue(const Type& type, void* value) { ReadValue(m_in.Read<Tag>(), type, value); }
    void ReadValue(Tag tag, const Type& type, void* value);
    void ReadNumberInto(Tag tag, const Type& type, void* value);
    void ReadVector(Tag tag, TypeKind kind, void* value);
    void ReadShared(Tag tag, const Type& type, void* value);
    void ReadList(Tag tag, const Type& type, void* list);
    void ReadMap(Tag tag, const Type& type, void* map);
    Value ReadAny(Tag tag);
    Handle<Object> ReadReference(Tag tag, const Class& wanted);
    Handle<Object> ReadPart();
    std::string_view ReadText(Tag tag);
    /// Of a list or a record.
    size_t ReadSize(Tag tag, Tag expected);

    const std::string m_fields;
    ByteReader m_in;
    std::vector<Handle<Object>> m_roots;
    std::vector<Node> m_nodes;
    std::vector<Handle<Object>> m_filled;  ///< Those that have a record in the block, in its order.
    std::vector<Handle<Object>> m_links;
    int m_depth = 0;
};

}  // namespace engine
