/*
 * Maps kinds of mount point to nodes of a model. Find rebuilds the list of points from known node
 * names and adds an aim point, creating its node if needed; InitDictionary then turns the list
 * into the index that GetPoint reads. The two steps are separate, so after a new search the index
 * has to be rebuilt before lookups see the result. The class of four sockets shares the search by
 * name but keeps plain fields and no index.
 */
#include "character/mounts/CharacterMountPoints.h"

#include <algorithm>

#include "core/Debugger.h"

using namespace engine;

namespace {

using enum CharacterMountPoints::MountPointType;

// The order here is the order of the entries in Points. AimPoint is missing because CreatePoints
// adds it, and Root has no node name, so a search never yields it.
constexpr std::pair<CharacterMountPoints::MountPointType, std::string_view> PointNameDic[] = {
    {Centroid, "centroid"},
    {Spine, "Tspine01"},
    {Head, "Thead01"},
    {FootRight, "Tfoot01"},
    {FootLeft, "Tfoot02"},
    {Pelvis, "Tpelvis01"},
    {Weapon01, "Tweapon01"},
    {Weapon02, "Tweapon02"},
    {Weapon03, "Tweapon03"},
    {WeaponBody01, "Tweapon_body_01"},
    {WeaponBody02, "Tweapon_body_02"},
    {WeaponBody03, "Tweapon_body_03"},
    {WeaponBody04, "Tweapon_body_04"},
    {WeaponBody05, "Tweapon_body_05"},
    {WeaponBody06, "Tweapon_body_06"},
    {WeaponBody07, "Tweapon_body_07"},
    {WeaponBody08, "Tweapon_body_08"},
    {WeaponBody09, "Tweapon_body_09"},
    {LeftHand, "Bip001 L Hand"},
    {RightHand, "Bip001 R Hand"},
};

}  // namespace

// A direct child wins over a deeper node of the same name, even one in an earlier branch. Below
// that the search is depth first, in child order. The root's own name is not compared, and null
// means that no node matched.
Handle<Transform> CharacterMountPoints::Find(const Transform& root, std::string_view pointName) {
    if (const Handle<Transform> point = root.Find(pointName)) {
        return point;
    }
    for (const Transform* child : root.Children()) {
        if (const Handle<Transform> point = Find(*child, pointName)) {
            return point;
        }
    }
    return nullptr;
}

const CharacterMountPoints::Index& CharacterMountPoints::PointDic() {
    // Serves a lookup that comes before Awake has built the index.
    if (!_pointDic) {
        InitDictionary();
    }
    return *_pointDic;
}

void CharacterMountPoints::InitDictionary() {
    // Drops the former index first, so entries that have gone from Points do not linger.
    Index& index = _pointDic.emplace();
    for (const MountPointData& entry : Points) {
        // A second entry of a type already present is reported and not added, so the first one in
        // Points counts, as it does in GetPointInEditMode.
        if (!index.emplace(entry.Type, entry.Point).second) {
            Debugger::Log("这个物体的CharacterMountPoints脚本中有两个相同类型的挂点，请检查！，类型为 " +
                          EnumName(entry.Type));
        }
    }
}

// Needs no index, so it sees entries that were added a moment ago; CreatePoints depends on that.
Handle<Transform> CharacterMountPoints::GetPointInEditMode(MountPointType type) const {
    const auto entry = std::ranges::find(Points, type, &MountPointData::Type);
    return entry != Points.end() ? entry->Point : nullptr;
}

void CharacterMountPoints::Find() {
    // Entries that were added by hand are lost here as well. A name with no matching node simply
    // gets no entry.
    Points.clear();
    for (const auto& [type, name] : PointNameDic) {
        if (const Handle<Transform> point = Find(*GetTransform(), name)) {
            Points.push_back({type, point});
        }
    }
    // Has to follow the loop, because the aim point is placed at the Spine entry that the loop may
    // have added.
    CreatePoints();
}

void CharacterMountPoints::CreatePoints() {
    const Handle<Transform> spine = GetPointInEditMode(Spine);
    // Without a spine the aim point falls back to the object's own position.
    CreatePoint(AimPoint, "AimPoint", spine ? spine->Position() : GetTransform()->Position(), *GetTransform());
}

void CharacterMountPoints::CreatePoint(MountPointType type, const std::string& pointName, const Vector3& position,
                                       const Transform& parent) {
    Handle<Transform> point = parent.Find(pointName);
    if (!point) {
        point = GameObject::Create(pointName)->GetTransform();
        point->SetParent(GetTransform(), false);
        // Set after attaching, so the position given here is the one that holds in the end.
        point->SetPosition(position);
    }
    // Appends without looking for an entry of the same type, so CreatePoints counts on Find having
    // cleared the list.
    Points.push_back({type, point});
}

// Each field is overwritten, so a socket whose node is absent becomes null even if it was set
// before.
void CharacterMountPoint::Find() {
    BackPoint = Find(*GetTransform(), "backpoint");
    DecoPoint = Find(*GetTransform(), "decopoint");
    MinarmPoint = Find(*GetTransform(), "minarmpoint");
    WeaponPoint = Find(*GetTransform(), "weaponpoint");
}

void CharacterMountPoints::MountPointData::Describe(ClassBuilder<MountPointData>& type) {
    type.Constructor<>()
        .Field("Type", &MountPointData::Type, Saved | Scripted)
        .Field("Point", &MountPointData::Point, Saved | Scripted);
}

void CharacterMountPoints::Describe(ClassBuilder<CharacterMountPoints>& type) {
    BRASK_ENUM(MountPointType, AimPoint, Root, Centroid, Spine, Head, FootRight, FootLeft, Pelvis, Weapon01, Weapon02,
               Weapon03, WeaponBody01, WeaponBody02, WeaponBody03, WeaponBody04, WeaponBody05, WeaponBody06,
               WeaponBody07, WeaponBody08, WeaponBody09, LeftHand, RightHand);
    // The overload by number is the one that scripts get, so the enum's values matter to them: -2
    // is AimPoint, 0 is Centroid and 1 is Spine. Inserting an enumerator would shift the numbers
    // after it.
    type.Field("Points", &CharacterMountPoints::Points, Saved | Scripted)
        .Method("GetPoint", Overload<int>(&CharacterMountPoints::GetPoint), Scripted)
        .Method("Find", Overload<>(&CharacterMountPoints::Find), Scripted)
        .Method("InitDictionary", &CharacterMountPoints::InitDictionary, ByName);
}

void CharacterMountPoint::Describe(ClassBuilder<CharacterMountPoint>& type) {
    type.Field("BackPoint", &CharacterMountPoint::BackPoint, Saved)
        .Field("DecoPoint", &CharacterMountPoint::DecoPoint, Saved)
        .Field("MinarmPoint", &CharacterMountPoint::MinarmPoint, Saved)
        .Field("WeaponPoint", &CharacterMountPoint::WeaponPoint, Saved)
        .Method("Find", Overload<>(&CharacterMountPoint::Find), ByName);
}
