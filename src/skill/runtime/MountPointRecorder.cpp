/*
 * Registers the list as saved data and both methods for scripts, and refuses repeats on insertion.
 */
#include "skill/runtime/MountPointRecorder.h"

#include <algorithm>

using namespace engine;

namespace SkillsEditor::Difference {

void MountPointRecorder::AddMountPoint(const std::string& name) {
    // Names are compared exactly, so "Hand" and "hand" are two entries; a repeat keeps its first
    // place.
    if (std::ranges::find(MountPoints, name) == MountPoints.end()) {
        MountPoints.push_back(name);
    }
}

void MountPointRecorder::Describe(ClassBuilder<MountPointRecorder>& type) {
    type.Field("MountPoints", &MountPointRecorder::MountPoints, Saved | Scripted)
        .Method("AddMountPoint", &MountPointRecorder::AddMountPoint, Scripted)
        .Method("Clear", &MountPointRecorder::Clear, Scripted);
}

}  // namespace SkillsEditor::Difference
