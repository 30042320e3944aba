#pragma once

#include "engine/object/ClassBuilder.h"

#include <string>
#include <vector>

namespace BraskEngine {

/// The "Info.plist" of a generated Xcode project, as lines, for the iOS build step to add keys to.
class PlistFile {
    BRASK_CLASS(PlistFile)

public:
    /// Reads the project's "Info.plist". A missing file is logged as an error and leaves no lines.
    explicit PlistFile(const std::string& projectPath);

    /// A new entry before the last two lines, which close the dictionary and the list; only with more than one line.
    void AddKey(std::string_view text);
    /// In every line that holds the key.
    void ReplaceKey(std::string_view key, std::string_view replacement);
    /// Writes every line back, each with a line end. A file that was missing stays missing.
    void Save();
    void Dispose();

    std::string filePath;
    std::vector<std::string> contents;

private:
    bool m_exists = false;
};

}  // namespace BraskEngine
