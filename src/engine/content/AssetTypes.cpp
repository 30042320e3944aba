/*
 * Keeps two registries for the whole program, one of decoders by class and one of ready-made
 * objects by name, which the header's templates fill and the loader searches.
 */
#include "engine/content/AssetTypes.h"

#include <fmt/core.h>

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<const Class*, AssetTypes::Decoder> s_decoders;
// A deque, since push_back leaves its elements in place and FindBuiltin hands out pointers to
// them.
std::deque<AssetTypes::Builtin> s_builtins;

}  // namespace

std::string AssetTypes::PayloadOrigin::DescribeFailure(std::string_view reason) const {
    return fmt::format("Cannot load '{}' from '{}': {}", path, bundle, reason);
}

void AssetTypes::AddDecoder(const Class& type, Decoder decoder) {
    s_decoders[&type] = std::move(decoder);
}

const AssetTypes::Decoder* AssetTypes::FindDecoder(const Class& type) {
    // From the class itself up to its root, so the nearest decoder wins: a derived class's own
    // entry hides its base's.
    for (const Class* candidate = &type; candidate; candidate = candidate->Base()) {
        if (const auto found = s_decoders.find(candidate); found != s_decoders.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

void AssetTypes::AddBuiltin(const Class& type, std::string_view name, std::function<Object*()> get) {
    s_builtins.push_back({&type, std::string(name), std::move(get)});
}

const AssetTypes::Builtin* AssetTypes::FindBuiltin(std::string_view name, const Class& wanted) {
    for (const Builtin& builtin : s_builtins) {
        if (builtin.name == name && builtin.type->IsA(wanted)) {
            return &builtin;
        }
    }
    return nullptr;
}

}  // namespace engine
