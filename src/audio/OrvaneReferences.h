/*
 * Defines the assets that name objects of the sound engine's project. OrvaneObjectReference holds
 * the name and ids, OrvaneGroupValueObjectReference adds the group that a state or switch belongs
 * to, and a macro stamps out one final class per kind, which differ only in base class and
 * reported type. The wrappers in Orvane::Refs hold such an asset and read its name, id and kind.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/DataAsset.h"

/// What kind of sound engine object a reference names.
enum class OrvaneObjectType : int32_t {
    // Reported by a plain OrvaneObjectReference, and by a wrapper that holds no reference.
    None,
    AcousticTexture,
    AuxBus,
    Bank,
    Event,
    GameParameter,
    State,
    StateGroup,
    Switch,
    SwitchGroup,
    Trigger,
};

/// Names one object of the sound engine's project: the editor tooling makes one per object, and components and data
/// assets refer to it.
class OrvaneObjectReference : public engine::DataAsset {
    BRASK_CLASS(OrvaneObjectReference, engine::DataAsset)

public:
    std::string objectName;
    uint32_t id = 0;  ///< The object's short id.
    std::string guid;

    // Group values override this with "group / name", so use objectName where the bare name is
    // needed.
    virtual std::string DisplayName() const { return objectName; }
    virtual OrvaneObjectType GetObjectType() const { return OrvaneObjectType::None; }
};

/// A state or a switch, which belongs to a group.
class OrvaneGroupValueObjectReference : public OrvaneObjectReference {
    BRASK_CLASS(OrvaneGroupValueObjectReference, OrvaneObjectReference)

public:
    engine::Handle<OrvaneObjectReference> GroupReference;

    // The name methods read the group through this virtual method, not through the field, so an
    // override changes them all.
    virtual engine::Handle<OrvaneObjectReference> GroupObjectReference() const { return GroupReference; }
    std::string DisplayName() const override;
    std::string GetGroupName() const;
    void SetGroupName(const std::string& name);
    std::string GetChildName() const { return objectName; }
    void SetChildName(const std::string& name) { objectName = name; }
};

// Each class made here also needs its Describe in the source file, where a matching macro supplies
// an empty one.
#define BRASK_ORVANE_REFERENCE(Name, Base, Kind)          \
    class Name final : public Base {                      \
        BRASK_CLASS(Name, Base)                           \
                                                          \
    public:                                               \
        OrvaneObjectType GetObjectType() const override { \
            return Kind;                                  \
        }                                                 \
    };

// Only State and Switch take the group base; BaseGroupType finds their group by casting to it.
BRASK_ORVANE_REFERENCE(OrvaneEventReference, OrvaneObjectReference, OrvaneObjectType::Event)
BRASK_ORVANE_REFERENCE(OrvaneBankReference, OrvaneObjectReference, OrvaneObjectType::Bank)
BRASK_ORVANE_REFERENCE(OrvaneStateGroupReference, OrvaneObjectReference, OrvaneObjectType::StateGroup)
BRASK_ORVANE_REFERENCE(OrvaneSwitchGroupReference, OrvaneObjectReference, OrvaneObjectType::SwitchGroup)
BRASK_ORVANE_REFERENCE(OrvaneStateReference, OrvaneGroupValueObjectReference, OrvaneObjectType::State)
BRASK_ORVANE_REFERENCE(OrvaneSwitchReference, OrvaneGroupValueObjectReference, OrvaneObjectType::Switch)
BRASK_ORVANE_REFERENCE(OrvaneRtpcReference, OrvaneObjectReference, OrvaneObjectType::GameParameter)
BRASK_ORVANE_REFERENCE(OrvaneTriggerReference, OrvaneObjectReference, OrvaneObjectType::Trigger)
BRASK_ORVANE_REFERENCE(OrvaneAuxBusReference, OrvaneObjectReference, OrvaneObjectType::AuxBus)
BRASK_ORVANE_REFERENCE(OrvaneAcousticTextureReference, OrvaneObjectReference, OrvaneObjectType::AcousticTexture)

#undef BRASK_ORVANE_REFERENCE
