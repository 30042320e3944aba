/*
 * Rebuilds the objects of one asset from its saved bytes, in two passes over a single stream. The
 * first pass creates the objects, with hierarchy and components for a tree, and notes in order
 * which of them have saved fields; the second reads one record of fields for each of these. Since
 * both share the read position, they must run once each and in this order. Between them the caller
 * creates the other assets, so that references can be resolved during the second pass. Each value
 * starts with a tag that is checked against the type of its field, and a mismatch throws.
 */
#include "engine/content/internal/AssetReader.h"

#include "engine/base/Error.h"
#include "engine/content/AssetTypes.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

[[noreturn]] void FailOnMismatch() {
    throw Error("a saved value does not fit its field");
}

}  // namespace

void AssetReader::CreateObjects(const Class& type, std::string name) {
    // A type that is no tree has a single object, which is both the root and the one to fill;
    // nothing is read from the stream for it.
    if (!SavedForm::IsTree(type)) {
        m_roots = m_filled = {CreateObject(type)};
        m_roots.front()->SetName(std::move(name));
        return;
    }
    for (size_t left = m_in.ReadCount(); left > 0; --left) {
        CreateNode();
    }
    // A scene may have any number of roots, even none.
    if (&type == &ClassOf<GameObject>() && m_roots.size() != 1) {
        throw Error("a template has one root, not {}", m_roots.size());
    }
}

void AssetReader::CreateNode() {
    const uint64_t parentNumber = m_in.ReadVarUInt();
    // Zero stands for no parent and n for the n-th node read. After two nodes, 0 to 2 are valid
    // and 3 is damage. As a parent must have been read before, no cycle can arise.
    if (parentNumber > m_nodes.size() ||
        (parentNumber > 0 && m_nodes[parentNumber - 1].depth >= SavedForm::kMaxDepth)) {
        throw Error("its hierarchy is damaged");
    }
    Node node = {GameObject::CreateDetached(m_in.ReadString())};
    GameObject& object = *node.object;
    // The object is tied to the roots or to its parent before more is read, so that DestroyObjects
    // has a way to it if a later read throws.
    if (parentNumber == 0) {
        m_roots.push_back(node.object);
    } else {
        const Node& parent = m_nodes[parentNumber - 1];
        node.depth = parent.depth + 1;
        object.GetTransform()->SetParent(parent.object->GetTransform(), false);
    }
    if (const std::string_view tag = m_in.ReadStringView(); !tag.empty()) {
        object.SetTag(tag);
    }
    // The remainder keeps any saved byte within the range of layers.
    object.SetLayer(m_in.Read<uint8_t>() % Layers::kCount);
    object.SetActive(m_in.Read<bool>());
    // Read here because the pose is saved ahead of the components, though it is applied after
    // them.
    const auto position = m_in.Read<Vector3>();
    const auto rotation = m_in.Read<Quaternion>();
    const auto scale = m_in.Read<Vector3>();
    CreateComponents(node);
    // Last, since a component may have replaced the transform with one that derives values from its position.
    object.GetTransform()->SetLocalPosition(position);
    object.GetTransform()->SetLocalRotation(rotation);
    object.GetTransform()->SetLocalScale(scale);
    m_nodes.push_back(node);
}

void AssetReader::CreateComponents(Node& node) {
    // A node's components lie side by side in `m_filled`. If that holds 3 entries and the node has
    // 2 components, they become entries 3 and 4, and ReadPart finds them by this start and count.
    node.firstComponent = m_filled.size();
    node.componentCount = m_in.ReadCount();
    for (size_t index = 0; index < node.componentCount; ++index) {
        const Class& type = SavedForm::ComponentClass(m_in.ReadStringView());
        const bool isPlainTransform = &type == &ClassOf<Transform>();
        // The object already has a plain transform, so that one is filled instead of adding a
        // second. A class derived from it is added like other components.
        m_filled.push_back(isPlainTransform ? Handle<Component>(node.object->GetTransform())
                                            : node.object->AddComponent(type));
    }
}

void AssetReader::ReadFields(std::vector<Handle<Object>> links) {
    m_links = std::move(links);
    // The records carry no mark of their owner; they match the objects purely by order.
    for (const Handle<Object> object : m_filled) {
        ReadMembers(object->GetClass(), object.Get(), ReadSize(m_in.Read<Tag>(), Tag::Record));
    }
    // Leftover bytes mean that the data and the reading fell out of step, even if every value
    // seemed to fit.
    if (!m_in.AtEnd()) {
        throw Error("it goes on past its last field");
    }
}

void AssetReader::NotifyLoaded() {
    // For a tree the components are asked of the objects themselves, which also covers those
    // without saved fields. They are gathered before the first call, so that a component added or
    // destroyed by one does not disturb the loop; the check below skips those that are gone.
    std::vector<Handle<Object>> objects = m_nodes.empty() ? m_filled : std::vector<Handle<Object>>();
    for (const Node& node : m_nodes) {
        objects.insert(objects.end(), node.object->Components().begin(), node.object->Components().end());
    }
    for (const Handle<Object> object : objects) {
        if (object) {
            object->NotifyLoaded();
        }
    }
}

void AssetReader::DestroyObjects() {
    // Emptying the list first makes a second call do nothing.
    for (const Handle<Object> root : std::exchange(m_roots, {})) {
        DestroyImmediate(root);
    }
}

// Null stays null, and an object of the wanted class or one derived from it is returned as it is.
// Otherwise a game object stands for its component of that class, so a template can be asked for
// by what it carries; null means that nothing fits.
Handle<Object> AssetReader::Adapt(Handle<Object> object, const Class& wanted) {
    if (!object || object->GetClass().IsA(wanted)) {
        return object;
    }
    const GameObject* root = object->As<GameObject>();
    return root ? root->FindComponent(wanted) : nullptr;
}

// Reads `count` pairs of name and value; members that are not named keep what they have. The depth
// limit stops nested records from exhausting the stack.
void AssetReader::ReadMembers(const Class& owner, void* self, size_t count) {
    if (++m_depth > SavedForm::kMaxDepth) {
        throw Error("values are nested too deeply");
    }
    for (; count > 0; --count) {
        const Member& member = SavedForm::SavedMember(owner, m_in.ReadStringView());
        try {
            ReadMember(member, self);
        } catch (const std::exception& error) {
            // Each level puts its own member in front, so a nested failure reads like "Body.shape:
            // Shape.size: a saved value does not fit its field".
            throw Error("{}.{}: {}", owner.Name(), member.name, error.what());
        }
    }
    --m_depth;
}

void AssetReader::ReadMember(const Member& member, void* self) {
    const Type& type = SavedForm::TypeOfMember(member);
    // A plain field is written in place. Other members are read into a temporary and set once, so
    // that a setter sees the complete value.
    if (member.kind == MemberKind::Field) {
        ReadValue(type, member.FieldAddress(self));
        return;
    }
    if (type.kind == TypeKind::Instance) {
        FailOnMismatch();
    }
    // A record starts from its present value, which the fields that are left out keep.
    Value value = type.kind == TypeKind::Record && member.type == &type ? member.Get(self) : Value(type, nullptr);
    ReadValue(type, value.Address());
    member.Set(self, type, value.Address());
}

// The tag tells what was saved and `type` what the field takes. Kinds without a case of their own
// go to ReadVector, which refuses those that have no components.
void AssetReader::ReadValue(Tag tag, const Type& type, void* value) {
    if (type.IsNumber() || type.kind == TypeKind::Bool) {
        return ReadNumberInto(tag, type, value);
    }
    switch (type.kind) {
        case TypeKind::String:
            *static_cast<std::string*>(value) = ReadText(tag);
            return;
        case TypeKind::Record:
        case TypeKind::Instance:
            return ReadMembers(type.getClass(), value, ReadSize(tag, Tag::Record));
        // A handle field is written as the id of its target.
        case TypeKind::Handle:
            *static_cast<ObjectId*>(value) = ReadReference(tag, type.getClass()).Id();
            return;
        case TypeKind::Shared:
            return ReadShared(tag, type, value);
        case TypeKind::Optional:
            // The tag is already consumed, so it is passed on to the element instead of reading
            // another.
            return tag == Tag::Null ? type.optional->reset(value)
                                    : ReadValue(tag, *type.element, type.optional->emplace(value));
        case TypeKind::List:
            return ReadList(tag, type, value);
        case TypeKind::Map:
            return ReadMap(tag, type, value);
        case TypeKind::Class:
            *static_cast<const Class**>(value) = tag == Tag::Null ? nullptr : &SavedForm::KnownClass(ReadText(tag));
            return;
        case TypeKind::Any:
            *static_cast<Value*>(value) = ReadAny(tag);
            return;
        default:
            return ReadVector(tag, type.kind, value);
    }
}

// Goes by the saved tag and lets the write convert, so an integer fits a float field and a flag
// fits a number.
void AssetReader::ReadNumberInto(Tag tag, const Type& type, void* value) {
    switch (tag) {
        case Tag::False:
        case Tag::True:
            return WriteInteger(type, value, tag == Tag::True);
        case Tag::Integer:
            // Negative numbers are saved as their unsigned 64-bit pattern: 18446744073709551615
            // becomes -1.
            return WriteInteger(type, value, static_cast<int64_t>(m_in.ReadVarUInt()));
        case Tag::Float:
            return WriteNumber(type, value, m_in.Read<float>());
        case Tag::Double:
            return WriteNumber(type, value, m_in.Read<double>());
        default:
            FailOnMismatch();
    }
}

void AssetReader::ReadVector(Tag tag, TypeKind kind, void* value) {
    const size_t count = SavedForm::ComponentCount(kind);
    // The number of components must match exactly. The test for zero comes first, so that for
    // other kinds nothing more is read.
    if (count == 0 || ReadSize(tag, Tag::List) != count) {
        FailOnMismatch();
    }
    const Type& component = kind == TypeKind::Color32 ? TypeOf<uint8_t>() : TypeOf<float>();
    for (size_t index = 0; index < count; ++index) {
        // Components lie without gaps, so the third float of a vector is at byte 8. Each has a tag
        // of its own.
        ReadValue(component, static_cast<std::byte*>(value) + index * component.size);
    }
}

void AssetReader::ReadShared(Tag tag, const Type& type, void* value) {
    if (tag == Tag::Null) {
        return type.shared->set(value, nullptr);
    }
    const size_t count = ReadSize(tag, Tag::Record);
    // The class name must be the first entry of the record, since the object cannot be made
    // without it. An empty record is refused before a key is read, which also keeps `count - 1`
    // below from wrapping.
    if (!type.shared->classOf || count == 0 || m_in.ReadStringView() != SavedForm::kClassKey) {
        FailOnMismatch();
    }
    const Class& actual = SavedForm::SharedClass(ReadText(m_in.Read<Tag>()), type.element->getClass());
    const std::shared_ptr<void> record = actual.GetFacts().makeShared();
    // The class entry is included in the count, so a count of 3 leaves 2 members. The field gets
    // the record only when it is complete, and keeps its old value if reading throws.
    ReadMembers(actual, record.get(), count - 1);
    type.shared->set(value, record);
}

void AssetReader::ReadList(Tag tag, const Type& type, void* list) {
    const ListOps& operations = *type.list;
    const size_t count = ReadSize(tag, Tag::List);
    // A list that can be resized starts empty. One of fixed size takes fewer values than it holds,
    // and the rest stay as they are, but never more.
    if (operations.resize) {
        operations.resize(list, 0);
    } else if (count > operations.size(list)) {
        FailOnMismatch();
    }
    for (size_t index = 0; index < count; ++index) {
        // One by one, so that a false count cannot claim memory.
        if (operations.resize) {
            operations.resize(list, index + 1);
        }
        // The address is asked for anew each time, since growing may move the elements. Lists such
        // as std::vector<bool> have no address to give, so their flags go through a local.
        if (operations.at) {
            ReadValue(*type.element, operations.at(list, index));
        } else {
            bool flag = false;
            ReadValue(*type.element, &flag);
            operations.set(list, index, &flag);
        }
    }
}

// A map is saved as a list of pairs, each a list of exactly two. The key is read in full before it
// is inserted, and the value is then read straight into its place in the map.
void AssetReader::ReadMap(Tag tag, const Type& type, void* map) {
    type.map->clear(map);
    for (size_t left = ReadSize(tag, Tag::List); left > 0; --left) {
        if (ReadSize(m_in.Read<Tag>(), Tag::List) != 2) {
            FailOnMismatch();
        }
        Value key(*type.key, nullptr);
        ReadValue(*type.key, key.Address());
        ReadValue(*type.element, type.map->insert(map, key.Address()));
    }
}

Value AssetReader::ReadAny(Tag tag) {
    // The argument only chooses the type to read as; its value is overwritten.
    const auto readAs = [&]<class T>(T value) {
        ReadValue(tag, TypeOf<T>(), &value);
        return Value(value);
    };
    switch (tag) {
        case Tag::Null:
            return {};
        case Tag::False:
        case Tag::True:
            return readAs(false);
        case Tag::Integer:
            return readAs(int64_t{});
        case Tag::String:
            return readAs(std::string());
        // Both sizes of floating-point number become a double. Tags that are no number end up here
        // too and fail as a mismatch.
        default:
            return readAs(0.0);
    }
}

Handle<Object> AssetReader::ReadReference(Tag tag, const Class& wanted) {
    Handle<Object> target;
    if (tag == Tag::Part) {
        target = ReadPart();
    } else if (tag == Tag::Link) {
        // The number is a position in the list given to ReadFields, and one past its end throws. A
        // null entry, left by a link without a target, gives a null reference and no error.
        target = m_links.at(m_in.ReadVarUInt());
    } else if (tag == Tag::Builtin) {
        const std::string_view name = m_in.ReadStringView();
        const AssetTypes::Builtin* builtin = AssetTypes::FindBuiltin(name, wanted);
        if (!builtin) {
            throw Error("there is no built-in {} named '{}'", wanted.Name(), name);
        }
        target = builtin->get();
    } else if (tag != Tag::Null) {
        FailOnMismatch();
    }
    const Handle<Object> fitting = Adapt(target, wanted);
    // Only a target that exists but does not fit is an error.
    if (target && !fitting) {
        throw Error("'{}' is no {}", target->Name(), wanted.Name());
    }
    return fitting;
}

Handle<Object> AssetReader::ReadPart() {
    // Nodes count from 0 here, unlike the parent numbers in CreateNode, where 0 means none. All
    // nodes exist by now, so a reference may also lead to a later one.
    const Node& node = m_nodes.at(m_in.ReadVarUInt());
    const uint64_t part = m_in.ReadVarUInt();
    if (part == SavedForm::ObjectItself) {
        return node.object;
    }
    if (part == SavedForm::ItsTransform) {
        return node.object->GetTransform();
    }
    // The subtraction is unsigned, so a part below the first component wraps to a huge number and
    // fails this test as well.
    if (part - SavedForm::FirstComponent >= node.componentCount) {
        throw Error("a reference leads to no component");
    }
    return m_filled[node.firstComponent + part - SavedForm::FirstComponent];
}

std::string_view AssetReader::ReadText(Tag tag) {
    if (tag != Tag::String) {
        FailOnMismatch();
    }
    return m_in.ReadStringView();
}

size_t AssetReader::ReadSize(Tag tag, Tag expected) {
    if (tag != expected) {
        FailOnMismatch();
    }
    return m_in.ReadCount();
}

}  // namespace engine
