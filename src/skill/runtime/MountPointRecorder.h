#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace SkillsEditor::Difference {

/// A stored list of the mount-point names that skills use; the tool that collects them lies outside the client.
class MountPointRecorder : public engine::DataAsset {
    BRASK_CLASS(MountPointRecorder, engine::DataAsset)

public:
    std::vector<std::string> MountPoints;

    /// Adds the name unless the list holds it already.
    void AddMountPoint(const std::string& name);
    /// Keeps the list: the collecting tool decides when to start anew.
    void Clear() {}
};

}  // namespace SkillsEditor::Difference

namespace SkillEditor::difference {

/// A plug-in that uses mount points names them to a recorder.
class IMountPointRecorder {
public:
    virtual void RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) = 0;

protected:
    ~IMountPointRecorder() = default;
};

}  // namespace SkillEditor::difference
