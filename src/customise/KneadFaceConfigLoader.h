#pragma once

#include "engine/object/ClassBuilder.h"

/// Pulls the face bone control table "faceBoneCtlTable" from the scripts into `KneadFaceConfigManager`. The scripts
/// call it before the first face model is initialised; the client never does.
class KneadFaceConfigLoader {
    BRASK_CLASS(KneadFaceConfigLoader)

public:
    static void Load();
};
