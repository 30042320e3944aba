#pragma once

namespace engine {

class Json;

/// Throws, naming the place, when a member of a glTF document has the wrong kind of value. The library would take such
/// a member for absent, and a damaged model would import as a wrong one.
void CheckGltfValueKinds(const Json& document);

}  // namespace engine
