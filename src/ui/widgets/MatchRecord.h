#pragma once

#include "engine/scene/Behaviour.h"

/// Loads a saved match replay from the persistent folder, and hands its bytes to the scripts.
class MatchRecord : public engine::Behaviour {
    BRASK_CLASS(MatchRecord, engine::Behaviour)

public:
    /// Ends a load that is running. Throws for a name that leads out of the folder.
    void LoadRecord(const std::string& fileName);

private:
    engine::Routine StartLoadRecord(std::string path);

    std::string m_fileName;  ///< Empty unless a load is running.
};
