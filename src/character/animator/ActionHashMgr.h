#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace BraskClient {

/// The animator hashes of the state names that the scripts fire by action id. Only the scripts fill it. Main thread
/// only.
class ActionHashMgr {
    BRASK_CLASS(ActionHashMgr)

public:
    /// Refills the table with the ids and names of the same index; a repeated id ends the filling there.
    static void InitAction(const std::vector<int>& idArray, const std::vector<std::string>& actionArray);
    /// -1, with an error, for an id that the table lacks.
    static int GetActionHash(int id);

private:
    static inline std::unordered_map<int, int> ActionHashList;
};

}  // namespace BraskClient
