/*
 * Keeps the values that game code steers sounds with: global states, switches per object, and
 * parameters that are global or per object. Loaded banks define which groups, values and
 * parameters exist, and the setters refuse what they do not list. What is stored is ids, not
 * names. ResolveSound later reads states and switches to choose a sound, and CurveGain turns
 * parameters into gains at each render.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/orvane/internal/SoundEngineState.h"

namespace Orvane {

using namespace internal;

namespace {

const BankGroup* FindStateGroup(std::string_view name) {
    return FindInBanks<BankGroup>(&BankData::stateGroups, name);
}

const BankGroup* FindSwitchGroup(std::string_view name) {
    return FindInBanks<BankGroup>(&BankData::switchGroups, name);
}

const BankParameter* FindParameter(UniqueID id) {
    return FindIdInBanks<BankParameter>(&BankData::parameters, id);
}

// The most specific value wins: the object's own, then the global one, then the bank's default. A
// null object skips the first step.
float ParameterValue(const BankParameter& parameter, const ObjectInfo* object) {
    const UniqueID id = IdOf(parameter.name);
    if (object) {
        if (const auto found = object->parameters.find(id); found != object->parameters.end()) {
            return found->second;
        }
    }
    if (const auto found = S().parameters.find(id); found != S().parameters.end()) {
        return found->second;
    }
    return parameter.defaultValue;
}

}  // namespace

namespace internal {

float CurveGain(CurveTarget target, std::string_view name, const ObjectInfo* object) {
    float gain = 1;
    for (const LoadedBank& bank : S().banks) {
        for (const BankParameter& parameter : bank.data.parameters) {
            for (const ParameterCurve& curve : parameter.curves) {
                if (curve.target == target && curve.name == name) {
                    // A curve may dip below 0; the limit keeps two negative results from
                    // multiplying into a positive gain.
                    gain *= std::max(0.0f, EvaluateCurve(curve.points, ParameterValue(parameter, object)));
                }
            }
        }
    }
    return gain;
}

}  // namespace internal

Result SoundEngine::SetState(std::string_view group, std::string_view state) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankGroup* found = FindStateGroup(group);
    // The value must be listed in the group, so even "None" can be set only where the bank lists
    // it.
    if (!found || std::ranges::count(found->values, state) == 0) {
        return Result::IDNotFound;
    }
    S().states[IdOf(group)] = IdOf(state);
    return Result::Success;
}

Result SoundEngine::GetState(std::string_view group, UniqueID& state) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindStateGroup(group)) {
        return Result::IDNotFound;
    }
    const auto found = S().states.find(IdOf(group));
    // A group that was never set counts as "None", the same default ResolveSound uses.
    state = found == S().states.end() ? IdOf("None") : found->second;
    return Result::Success;
}

Result SoundEngine::SetSwitch(std::string_view group, std::string_view value, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // The object is checked before the group, and both failures give IDNotFound, so the result
    // alone does not tell which was missing.
    const BankGroup* switchGroup = FindSwitchGroup(group);
    if (!switchGroup || std::ranges::count(switchGroup->values, value) == 0) {
        return Result::IDNotFound;
    }
    found->second.switches[IdOf(group)] = IdOf(value);
    return Result::Success;
}

Result SoundEngine::SetRTPCValue(std::string_view parameter, float value, GameObjectID object) {
    return SetRTPCValue(GetIDFromString(parameter), value, object);
}

Result SoundEngine::SetRTPCValue(UniqueID parameter, float value, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankParameter* found = FindParameter(parameter);
    if (!found) {
        return Result::IDNotFound;
    }
    // NaN passes through std::clamp unchanged, so it has to be refused before that.
    if (!std::isfinite(value)) {
        return Result::InvalidParameter;
    }
    // A bank may give its limits in reverse, and std::clamp needs the lower one first: with
    // minimum 100 and maximum 0, a value of 120 becomes 100.
    value = std::clamp(value, std::min(found->minimum, found->maximum), std::max(found->minimum, found->maximum));
    // Without an object the value is global. It does not override objects that have their own
    // value for this parameter.
    if (object == kInvalidGameObject) {
        S().parameters[parameter] = value;
        return Result::Success;
    }
    const auto target = S().objects.find(object);
    if (target == S().objects.end()) {
        return Result::IDNotFound;
    }
    target->second.parameters[parameter] = value;
    return Result::Success;
}

Result SoundEngine::GetRTPCValue(UniqueID parameter, GameObjectID object, float& value) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankParameter* found = FindParameter(parameter);
    if (!found) {
        return Result::IDNotFound;
    }
    // An unknown object is no error here: FindObject gives null and the global or default value is
    // returned.
    value = ParameterValue(*found, FindObject(object));
    return Result::Success;
}

std::string SoundEngine::StateName(std::string_view group) {
    const BankGroup* found = FindStateGroup(group);
    if (!found) {
        return {};
    }
    // Only the id of a state is stored, so its name is found again by comparing the ids of the
    // group's values. The result is empty when the group is unknown or does not list the current
    // state.
    UniqueID state = IdOf("None");
    if (const auto current = S().states.find(IdOf(group)); current != S().states.end()) {
        state = current->second;
    }
    for (const std::string& value : found->values) {
        if (IdOf(value) == state) {
            return value;
        }
    }
    return {};
}

}  // namespace Orvane
