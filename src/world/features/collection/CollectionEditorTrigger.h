#pragma once

#include <algorithm>

#include "engine/base/OrderedSet.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "world/features/collection/CollectionDebrisInfo.h"

namespace BraskClient::Collection {

/// Records, during a bake, which pieces and whether the floor touch one piece of a broken box.
class CollectionEditorTrigger : public engine::Behaviour, public engine::ITriggerListener {
    BRASK_CLASS(CollectionEditorTrigger, engine::Behaviour)

public:
    engine::OrderedSet<int> m_ids;
    CollectionDebrisInfo::Info info;
    engine::Handle<engine::GameObject> floor;

    void OnStart() { m_ids.clear(); }
    /// The contacts become the piece's ascending `connectNodeIds`.
    void OnEnd() {
        info.connectNodeIds.assign(m_ids.begin(), m_ids.end());
        std::sort(info.connectNodeIds.begin(), info.connectNodeIds.end());
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace BraskClient::Collection
