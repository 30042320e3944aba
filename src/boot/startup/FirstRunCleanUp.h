#pragma once

#include <string>

#include "engine/scene/Routine.h"

/// Removes what earlier installations left in the persistent folder. It gives up the frame after each half second.
namespace BraskClient::FirstRunCleanUp {

/// For another version type everything of the client's goes. For the same one, downloads that still match the package's
/// md5 record stay.
engine::Routine MobileDeleteFile(bool isSameVersionType);
engine::Routine DeleteResFolder(std::string versionTypeFolder);
/// A failure is only logged.
void DeleteFileOrDir(const std::string& path);

}  // namespace BraskClient::FirstRunCleanUp
