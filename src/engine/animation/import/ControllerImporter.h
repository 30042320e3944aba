#pragma once

namespace engine {

class Import;

/// For ".controller". Beyond the packer's own checks, it refuses names of states and parameters that lead nowhere.
void ImportController(Import& import);

}  // namespace engine
