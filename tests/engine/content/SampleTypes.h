/*
 * Declares assets, components and plain records whose Describe functions list the fields that are
 * saved, open to scripts, or both. RegisterTypes has to run before content names any of these
 * classes. The members textWhenLoaded and hadPartnerWhenWoken are left out of Describe: the hooks
 * OnLoaded and Awake set them, which shows what was already in place when each hook ran.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

/// Classes with a saved field of every kind. They are defined here so that the fuzz target has them too.
namespace Sample {

using namespace engine;

// The values are separate bits, so elements can be combined: Fire with Storm is 1 + 4 = 5.
enum class Element { None = 0, Fire = 1, Ice = 2, Storm = 4 };

// The defaults are part of what tests expect: a shot written as {} keeps damage 7 and has no
// muzzle.
struct Shot {
    BRASK_RECORD(Shot)
    int damage = 7;
    Element element = Element::None;
    std::vector<Vector3> path;
    Handle<Transform> muzzle;
};

// Rules nest through inner, whose entries may be null. The virtual destructor makes the type
// polymorphic, which dynamic_cast needs to get from a Rule to a RangeRule.
struct Rule {
    BRASK_CLASS(Rule)

public:
    virtual ~Rule() = default;
    std::vector<std::shared_ptr<Rule>> inner;
};

struct RangeRule : Rule {
    BRASK_CLASS(RangeRule, Rule)

public:
    float range = 0;
};

class Table : public DataAsset {
    BRASK_CLASS(Table, DataAsset)

public:
    uint8_t small = 0;
    int64_t large = 0;
    double precise = 0;
    float unset = 0;
    Element elements = Element::None;
    Color tint;
    Color32 badge;
    Quaternion turn;
    std::vector<bool> flags;
    // A shorter list in a source replaces only the leading elements, so [9] gives 9, 2, 3.
    std::array<int, 3> fixed = {1, 2, 3};
    std::map<int, std::string> names;
    std::map<Element, Shot> shots;
    std::optional<float> limit;
    std::shared_ptr<Rule> rule;
    Handle<TextAsset> text;
    Handle<Table> next;
    std::string textWhenLoaded;

protected:
    // Copies the bytes at this moment, so the copy is filled only if text was already usable when
    // the hook ran.
    void OnLoaded() override { textWhenLoaded = text ? text->Bytes() : ""; }
};

class Turret : public Behaviour {
    BRASK_CLASS(Turret, Behaviour)

public:
    // Needs at least one shot, and that shot needs a muzzle; at(0) throws on an empty list.
    void Aim(const Vector3& point) { shots.at(0).muzzle->SetLocalPosition(point); }
    std::string_view Label() const { return m_label; }
    void SetLabel(std::string_view label) { m_label = label; }

    std::vector<Shot> shots;
    Handle<Turret> partner;
    Handle<GameObject> target;
    Handle<Table> table;
    bool hadPartnerWhenWoken = false;

protected:
    void Awake() override { hadPartnerWhenWoken = partner != nullptr; }

private:
    std::string m_label;
};

class Sight : public Component {
    BRASK_CLASS(Sight, Component)
};

// Being a Transform itself, a Frame serves as the transform of its object, so a handle found
// through the hierarchy can be cast to it.
class Frame : public Transform {
    BRASK_CLASS(Frame, Transform)

public:
    float width = 0;
};

inline void Shot::Describe(ClassBuilder<Shot>& type) {
    type.Field("damage", &Shot::damage, Saved | Scripted)
        .Field("element", &Shot::element, Saved | Scripted)
        .Field("path", &Shot::path, Saved | Scripted)
        .Field("muzzle", &Shot::muzzle, Saved | Scripted);
}

inline void Rule::Describe(ClassBuilder<Rule>& type) {
    type.Field("inner", &Rule::inner, Saved);
}

inline void RangeRule::Describe(ClassBuilder<RangeRule>& type) {
    type.Field("range", &RangeRule::range, Saved);
}

inline void Table::Describe(ClassBuilder<Table>& type) {
    type.Field("small", &Table::small, Saved)
        .Field("large", &Table::large, Saved | Scripted)
        .Field("precise", &Table::precise, Saved)
        .Field("unset", &Table::unset, Saved)
        .Field("elements", &Table::elements, Saved)
        .Field("tint", &Table::tint, Saved)
        .Field("badge", &Table::badge, Saved)
        .Field("turn", &Table::turn, Saved)
        .Field("flags", &Table::flags, Saved)
        .Field("fixed", &Table::fixed, Saved)
        .Field("names", &Table::names, Saved)
        .Field("shots", &Table::shots, Saved)
        .Field("limit", &Table::limit, Saved)
        .Field("rule", &Table::rule, Saved)
        .Field("text", &Table::text, Saved | Scripted)
        .Field("next", &Table::next, Saved);
}

// The label is private, so it is saved and scripted through its getter and setter, while the other
// values are bound directly.
inline void Turret::Describe(ClassBuilder<Turret>& type) {
    type.Field("shots", &Turret::shots, Saved | Scripted)
        .Field("partner", &Turret::partner, Saved | Scripted)
        .Field("target", &Turret::target, Saved | Scripted)
        .Field("table", &Turret::table, Saved | Scripted)
        .Property("label", &Turret::Label, &Turret::SetLabel, Saved | Scripted)
        .Method("Aim", &Turret::Aim, Scripted);
}

inline void Sight::Describe(ClassBuilder<Sight>& type) {
    // Components the source already lists count towards this, so an object that names its own
    // Turret and Frame gets no extra ones.
    type.Requires<Turret>().Requires<Frame>();
}

inline void Frame::Describe(ClassBuilder<Frame>& type) {
    type.Field("width", &Frame::width, Saved);
}

inline void RegisterTypes() {
    // Sources and scripts use these names for the values, and the message for an unknown name
    // lists them in this order.
    BRASK_ENUM(Element, None, Fire, Ice, Storm);
    Register<Shot, RangeRule, Table, Turret, Sight, Frame>();
}

}  // namespace Sample
