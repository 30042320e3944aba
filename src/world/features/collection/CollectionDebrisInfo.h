#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient::Collection {

/// The touch graph of a broken box's pieces, as the bake found it. A piece's id is its place in `infos`.
struct CollectionDebrisInfo {
    BRASK_RECORD(CollectionDebrisInfo)

    struct Info {
        BRASK_RECORD(Info)

        int id = 0;
        std::vector<int> connectNodeIds;  ///< The pieces that touch this one, ascending.
        bool isConnect2Floor = false;
    };

    std::vector<Info> infos;
    std::vector<int> floorDebris;  ///< The pieces that rest on the floor, ascending.

    int Count() const { return static_cast<int>(infos.size()); }
    /// The bake file: the count first, for people who read it, then the graph as `JsonUtil` writes it.
    std::string ToBakeJson() const;
};

/// Gives a piece of a broken box its id in the box's touch graph.
class CollectionDebrisRuntimeInfo : public engine::Behaviour {
    BRASK_CLASS(CollectionDebrisRuntimeInfo, engine::Behaviour)

public:
    int id = 0;
};

}  // namespace BraskClient::Collection
