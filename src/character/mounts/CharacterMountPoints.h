#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

/// The points of a model to which weapons and effects attach. Lookups go through an index that is built once: a later
/// change of `Points` shows only after `InitDictionary`.
class CharacterMountPoints : public engine::Behaviour {
    BRASK_CLASS(CharacterMountPoints, engine::Behaviour)

public:
    enum class MountPointType {
        AimPoint = -2,
        Root,
        Centroid,
        Spine,
        Head,
        FootRight,
        FootLeft,
        Pelvis,
        Weapon01,
        Weapon02,
        Weapon03,
        WeaponBody01,
        WeaponBody02,
        WeaponBody03,
        WeaponBody04,
        WeaponBody05,
        WeaponBody06,
        WeaponBody07,
        WeaponBody08,
        WeaponBody09,
        LeftHand,
        RightHand,
    };

    struct MountPointData {
        BRASK_RECORD(MountPointData)

        MountPointType Type = MountPointType::Centroid;
        engine::Handle<engine::Transform> Point;
    };

    using Index = engine::OrderedMap<MountPointType, engine::Handle<engine::Transform>>;

    /// By name or path: among the children of `root` first, and then below each in turn.
    static engine::Handle<engine::Transform> Find(const engine::Transform& root, std::string_view pointName);

    const Index& PointDic();
    void InitDictionary();
    engine::Handle<engine::Transform> GetPoint(MountPointType type) { return PointDic().GetOr(type); }
    engine::Handle<engine::Transform> GetPoint(int typeNumber) { return GetPoint(MountPointType{typeNumber}); }
    /// Straight from `Points`.
    engine::Handle<engine::Transform> GetPointInEditMode(MountPointType type) const;

    /// Fills `Points` anew from the names of the model's nodes.
    void Find();
    void CreatePoints();
    /// A child of `parent` with that name is taken as it stands.
    void CreatePoint(MountPointType type, const std::string& pointName, const engine::Vector3& position,
                     const engine::Transform& parent);

    std::vector<MountPointData> Points;

protected:
    void Awake() override { InitDictionary(); }

private:
    std::optional<Index> _pointDic;
};

/// Four fixed sockets, found by the names of their nodes.
class CharacterMountPoint : public engine::Behaviour {
    BRASK_CLASS(CharacterMountPoint, engine::Behaviour)

public:
    static engine::Handle<engine::Transform> Find(const engine::Transform& root, std::string_view pointName) {
        return CharacterMountPoints::Find(root, pointName);
    }
    void Find();

    engine::Handle<engine::Transform> BackPoint;
    engine::Handle<engine::Transform> DecoPoint;
    engine::Handle<engine::Transform> MinarmPoint;
    engine::Handle<engine::Transform> WeaponPoint;
};
