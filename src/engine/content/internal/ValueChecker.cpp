/*
 * Turns the JSON that a source file gives for a described type into one normal form, or throws an
 * `Error` that says what does not fit. `Check` chooses by the kind of the type and calls itself
 * for the elements of lists, maps, optionals and the fields of records, while `At` wraps the
 * nested steps. Shorthands are spelt out on the way: colour texts, Euler angles, enum names and
 * records written as arrays. References become small objects that name their target and the class
 * wanted; `WantedClass` finds that class again through a table that `CheckReference` fills, so it
 * has to run after it.
 */
#include "engine/content/internal/ValueChecker.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/internal/SavedForm.h"
#include "engine/content/internal/SourceLibrary.h"

namespace engine {
namespace {

constexpr std::string_view kBuiltinPrefix = "builtin:";

// A field's class need not be registered, so it cannot be found again by its name.
std::unordered_map<int, const Class*> s_wantedClasses;

// Writes the number into storage of the type and reads it back: a number out of range returns
// changed. 300 in an 8-bit unsigned type comes back as 44 and is refused. A negative number in a
// `UInt64` keeps all its bits and would come back equal, hence the test of its own.
Json CheckInteger(const Type& type, const Json& value) {
    const int64_t number = value.AsInt64();
    int64_t stored = 0;
    WriteInteger(type, &stored, number);
    if (ReadInteger(type, &stored) != number || (type.kind == TypeKind::UInt64 && number < 0)) {
        throw Error("{} does not fit {}", number, type.Name());
    }
    return number;
}

// JSON has no literals for these three values, so they are written as texts. Any other value,
// other texts included, is left to `AsDouble`.
double ReadReal(const Json& value) {
    using Limits = std::numeric_limits<double>;
    for (const auto& [name, number] : {std::pair{"NaN", Limits::quiet_NaN()},
                                       {"Infinity", Limits::infinity()},
                                       {"-Infinity", -Limits::infinity()}}) {
        if (value.IsString() && value.AsString() == name) {
            return number;
        }
    }
    return value.AsDouble();
}

Json CheckFloat(const Json& value) {
    const double number = ReadReal(value);
    const float rounded = static_cast<float>(number);
    // Only a finite number that becomes infinite is refused, such as 1e39; an infinity or NaN that
    // was asked for passes.
    if (std::isfinite(number) && !std::isfinite(rounded)) {
        throw Error("{} does not fit a float", number);
    }
    // The rounded value is returned, so the result holds just what a float can keep: 0.1 becomes
    // about 0.100000001.
    return double{rounded};
}

// An array combines flags: each entry, a name or a number, is checked alone and joined by OR, and
// an empty array gives 0. A number only has to fit the underlying integer type; it need not be one
// of the entries.
Json CheckEnum(const Type& type, const Json& value) {
    if (value.IsArray()) {
        int64_t flags = 0;
        for (const Json& flag : value.AsArray()) {
            flags |= CheckEnum(type, flag).AsInt64();
        }
        return flags;
    }
    if (!value.IsString()) {
        return CheckInteger(*type.element, value);
    }
    if (const std::optional<int64_t> number = type.enumeration->Find(value.AsString())) {
        return *number;
    }
    std::vector<std::string> names;
    for (const EnumInfo::Entry& entry : type.enumeration->entries) {
        names.push_back(entry.name);
    }
    throw Error("'{}' is none of {}", value.AsString(), Text::Join(names, ", "));
}

Json::Array ParseColor(TypeKind kind, const std::string& text) {
    const std::optional<Color> color = Color::ParseHtml(text);
    if (!color) {
        throw Error("'{}' is not a colour", text);
    }
    // Gives bytes for a `Color32`, as `CheckVector` then checks its items as 8-bit integers, not
    // as fractions.
    if (kind == TypeKind::Color32) {
        const Color32 bytes = *color;
        return {bytes.r, bytes.g, bytes.b, bytes.a};
    }
    return {color->r, color->g, color->b, color->a};
}

Json::Array ListComponents(TypeKind kind, const Json& value) {
    const bool isColor = kind == TypeKind::Color || kind == TypeKind::Color32;
    if (isColor && value.IsString()) {
        return ParseColor(kind, value.AsString());
    }
    Json::Array items;
    if (value.IsObject()) {
        // Reads as many letters as the object has members, at most four. With three members a
        // colour is asked for r, g and b alone, and its alpha is filled in below.
        for (const char& name : std::string_view(isColor ? "rgba" : "xyzw").substr(0, value.Size())) {
            items.push_back(value.At({&name, 1}));
        }
    } else {
        items = value.AsArray();
    }
    // Three numbers are enough for two kinds with four components: a colour becomes opaque, and a
    // quaternion is built from them as Euler angles. This holds for the object form too, so a
    // quaternion with just x, y and z is read as angles.
    if (items.size() == 3 && isColor) {
        items.emplace_back(kind == TypeKind::Color32 ? 255 : 1);
    } else if (items.size() == 3 && kind == TypeKind::Quaternion) {
        const Quaternion rotation = Quaternion::Euler(items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat());
        items = {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    return items;
}

Json CheckVector(const Type& type, const Json& value) {
    Json::Array items = ListComponents(type.kind, value);
    if (items.size() != SavedForm::ComponentCount(type.kind)) {
        throw Error("a {} has {} numbers, not {}", type.Name(), SavedForm::ComponentCount(type.kind), items.size());
    }
    for (Json& item : items) {
        item = type.kind == TypeKind::Color32 ? CheckInteger(TypeOf<uint8_t>(), item) : CheckFloat(item);
    }
    return items;
}

Json CheckAny(const Json& value) {
    if (value.IsArray() || value.IsObject()) {
        throw Error("this field takes a number, a text, a boolean or null");
    }
    return value;
}

/// The members of an object can only be named by texts.
Json KeyFromText(const Type& type, const std::string& text) {
    // Text that is no integer stays text, and the check of the key's type then decides on it.
    const std::optional<int64_t> number = type.IsInteger() ? Text::TryParse<int64_t>(text) : std::nullopt;
    return number ? Json(*number) : Json(text);
}

}  // namespace

// The table lives in memory only, so `at` throws for an index that no `CheckReference` of this run
// has noted.
const Class& CheckedReference::WantedClass(const Json& reference) {
    return *s_wantedClasses.at(reference.At(kWanted).AsInt());
}

Json ValueChecker::Check(const Type& type, const Json& value) {
    // Asked first, as several kinds have components and one path serves them all.
    if (SavedForm::ComponentCount(type.kind) > 0) {
        return CheckVector(type, value);
    }
    switch (type.kind) {
        case TypeKind::Bool:
            return value.AsBool();
        case TypeKind::Float:
            return CheckFloat(value);
        case TypeKind::Double:
            return ReadReal(value);
        case TypeKind::Enum:
            return CheckEnum(type, value);
        case TypeKind::String:
            return value.AsString();
        case TypeKind::Record:
        case TypeKind::Instance:
            return CheckRecord(type.getClass(), value);
        case TypeKind::Handle:
            return CheckReference(type.getClass(), value);
        case TypeKind::Shared:
            return CheckShared(type, value);
        case TypeKind::Optional:
            return value.IsNull() ? value : Check(*type.element, value);
        case TypeKind::List:
            return CheckList(type, value);
        case TypeKind::Map:
            return CheckMap(type, value);
        case TypeKind::Class:
            // The full name is stored, whichever accepted name the source used.
            return value.IsNull() ? value : SavedForm::KnownClass(value.AsString()).FullName();
        case TypeKind::Any:
            return CheckAny(value);
        default:
            if (!type.IsInteger()) {
                throw Error("content cannot hold a {}", type.Name());
            }
            return CheckInteger(type, value);
    }
}

Json ValueChecker::CheckFields(const Class& owner, const Json& fields) {
    // Each record within a record adds a level; lists and maps add none of their own.
    if (++m_depth > SavedForm::kMaxDepth) {
        throw Error("values are nested too deeply");
    }
    for (const auto& [name, value] : fields.AsObject()) {
        if (!IsComment(name)) {
            // The result is dropped: the call is there to check the name. The loop below goes by
            // the described members and would pass over an unknown name in silence.
            SavedForm::SavedMember(owner, name);
        }
    }
    // In the order of the description, on which setters may rely.
    Json checked = Json::Object{};
    for (const Member* member : owner.SavedMembers()) {
        const Json* value = fields.Find(member->name);
        // Where a class and its base both have a member of this name, only the one that the lookup
        // yields takes the value. Members that the source leaves out stay out of the result, as do
        // comments.
        if (value && member == &SavedForm::SavedMember(owner, member->name)) {
            At(fmt::format("{}{}", m_place.empty() ? "" : ".", member->name),
               [&] { checked.Set(member->name, Check(SavedForm::TypeOfMember(*member), *value)); });
        }
    }
    --m_depth;
    return checked;
}

// An array gives the fields by position in the order of `SavedMembers`: [1, 2] sets the first two
// and leaves out the rest. It is turned into names first, so both forms pass the same checks.
Json ValueChecker::CheckRecord(const Class& owner, const Json& value) {
    if (!value.IsArray()) {
        return CheckFields(owner, value);
    }
    const auto members = owner.SavedMembers();
    if (value.Size() > members.size()) {
        throw Error("a {} has {} fields, not {}", owner.Name(), members.size(), value.Size());
    }
    Json fields = Json::Object{};
    for (size_t index = 0; index < value.Size(); ++index) {
        fields.Set(members[index]->name, value[index]);
    }
    return CheckFields(owner, fields);
}

Json ValueChecker::CheckShared(const Type& type, const Json& value) {
    if (value.IsNull()) {
        return value;
    }
    if (!type.shared->classOf) {
        throw Error("content cannot hold a {}", type.Name());
    }
    const Class& base = type.element->getClass();
    // Without a class key the declared class is used.
    const Class& actual = SavedForm::SharedClass(value.GetString(SavedForm::kClassKey, base.FullName()), base);
    // Works on a copy without the class key, which `CheckFields` would otherwise look up as a
    // member.
    Json fields = value;
    if (fields.IsObject()) {
        fields.AsObject().erase(SavedForm::kClassKey);
    }
    fields = CheckRecord(actual, fields);

    Json checked;
    // Written even where the source had none, so the result always names its actual class.
    checked.Set(SavedForm::kClassKey, actual.FullName());
    for (auto& [name, field] : fields.AsObject()) {
        checked.Set(name, std::move(field));
    }
    return checked;
}

Json ValueChecker::CheckList(const Type& type, const Json& value) {
    // A list that cannot be resized has a fixed room, which is measured on a fresh value of the
    // type. Fewer items than that are accepted.
    if (!type.list->resize) {
        const size_t room = type.list->size(Value(type, nullptr).Address());
        if (value.Size() > room) {
            throw Error("the list has room for {} items, not {}", room, value.Size());
        }
    }
    Json::Array items;
    for (const Json& item : value.AsArray()) {
        // Items are added only once checked, so the size is also the index of the item at hand.
        At(fmt::format("[{}]", items.size()), [&] { items.push_back(Check(*type.element, item)); });
    }
    return items;
}

// Both forms, an object or an array of [key, value], end as an array of pairs, since a key need
// not be a text. {"3": "a"} with integer keys becomes [[3, "a"]].
Json ValueChecker::CheckMap(const Type& type, const Json& value) {
    Json::Array pairs;
    const auto add = [&](const Json& key, const Json& element) {
        At(fmt::format("[{}]", key.Dump()),
           [&] { pairs.emplace_back(Json::Array{Check(*type.key, key), Check(*type.element, element)}); });
    };
    if (value.IsObject()) {
        for (const auto& [name, element] : value.AsObject()) {
            if (!IsComment(name)) {
                add(KeyFromText(*type.key, name), element);
            }
        }
        return pairs;
    }
    for (const Json& pair : value.AsArray()) {
        if (pair.AsArray().size() != 2) {
            throw Error("an entry of a map is [key, value], not {}", pair.Dump());
        }
        add(pair.AsArray().front(), pair.AsArray().back());
    }
    return pairs;
}

Json ValueChecker::CheckReference(const Class& wanted, const Json& value) {
    // A reference that was already checked passes unchanged, so checking a value twice does not
    // rebase its path again.
    if (value.IsNull() || CheckedReference::Is(value)) {
        return value;
    }
    const std::string_view text = value.AsString();
    Json reference;
    if (text.empty()) {
        throw Error("a reference cannot be empty; write null for none");
    } else if (text.starts_with('@')) {
        AddObjectTarget(reference, text.substr(1));
    } else if (text.starts_with(kBuiltinPrefix)) {
        const std::string_view name = text.substr(kBuiltinPrefix.size());
        if (!AssetTypes::FindBuiltin(name, wanted)) {
            throw Error("there is no built-in {} named '{}'", wanted.Name(), name);
        }
        reference.Set(CheckedReference::kBuiltin, name);
    } else {
        reference.Set(CheckedReference::kAsset, SourceLibrary::Rebase(text, m_file));
    }
    // Noted before the reference is handed out, as the reference itself carries only the index.
    s_wantedClasses[wanted.Index()] = &wanted;
    reference.Set(CheckedReference::kWanted, wanted.Index());
    reference.Set(CheckedReference::kPlace, fmt::format("{}: {}", m_file, m_place));
    return reference;
}

// Splits off a component at the last colon. If `Collider` is a known class, "Arm:Collider#2" gives
// the component "Collider#2" and the object path "Arm"; the part from "#" on is left out of the
// class lookup only. If `Hand` is no class, "rig:Hand" stays whole as an object path.
void ValueChecker::AddObjectTarget(Json& reference, std::string_view path) const {
    if (!m_findObject) {
        throw Error("only a template or a scene has objects for '@{}' to name", path);
    }
    // Bones often have a colon in their name, so only a known class counts as a component.
    const size_t colon = path.rfind(':');
    const std::string_view component = colon == std::string_view::npos ? "" : path.substr(colon + 1);
    if (!component.empty() && Class::Find(component.substr(0, component.find('#')))) {
        reference.Set(CheckedReference::kComponent, component);
        path = path.substr(0, colon);
    }
    reference.Set(CheckedReference::kObject, m_findObject(path));
}

}  // namespace engine
