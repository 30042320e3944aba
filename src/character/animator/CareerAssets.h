#pragma once

#include <map>
#include <utility>

#include "assets/RefSet.h"
#include "engine/object/Object.h"

/// One asset for each pair of a body and a career.
class CareerAssets {
public:
    /// Null when there is none, or it is dead.
    engine::Handle<engine::Object> Get(int body, int career) const {
        const auto found = m_assets.find({body, career});
        return found != m_assets.end() && found->second ? found->second : nullptr;
    }
    void Set(int body, int career, engine::Handle<engine::Object> asset) { m_assets[{body, career}] = asset; }
    void Clear() { m_assets.clear(); }

private:
    std::map<std::pair<int, int>, engine::Handle<engine::Object>> m_assets;
};
