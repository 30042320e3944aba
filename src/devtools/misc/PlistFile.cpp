/*
 * Holds a property list as lines in memory: the constructor reads it, the edits change `contents`,
 * and only `Save` writes to disk. With no file, the list stays empty and edits and saving do
 * nothing.
 */
#include "devtools/misc/PlistFile.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace BraskEngine {

using namespace engine;

PlistFile::PlistFile(const std::string& projectPath) : filePath(Files::Join(projectPath, "Info.plist")) {
    if (!Files::Exists(filePath)) {
        Log::Error(filePath + "路径下文件不存在");
        return;
    }
    m_exists = true;
    contents = Text::SplitAny(Files::ReadText(filePath), "\n", Text::EmptyParts::Keep);
    // The final line break yields an empty last part. Dropping it keeps the closing tags as the
    // last two lines, which `AddKey` counts on.
    if (!contents.empty() && contents.back().empty()) {
        contents.pop_back();
    }
    for (std::string& line : contents) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
    }
}

void PlistFile::AddKey(std::string_view text) {
    if (contents.size() > 1) {
        // Lands before the last two lines, `</dict>` and `</plist>` in a usual file, and so inside
        // the outer dictionary.
        contents.insert(contents.end() - 2, std::string(text));
    }
}

void PlistFile::ReplaceKey(std::string_view key, std::string_view replacement) {
    for (std::string& line : contents) {
        // Each element is searched alone, so a key that runs across two lines read from the file
        // is not found.
        line = Text::Replace(line, key, replacement);
    }
}

void PlistFile::Save() {
    // Writing an empty list in place of a missing file would leave a broken project behind.
    if (!m_exists) {
        return;
    }
    std::string text;
    for (const std::string& line : contents) {
        text += line + "\n";
    }
    Files::Replace(filePath, text);
}

void PlistFile::Dispose() {
    // Call `Save` first, as it writes whatever `contents` holds.
    contents.clear();
}

void PlistFile::Describe(ClassBuilder<PlistFile>& type) {
    type.Constructor<const std::string&>()
        .Field("filePath", &PlistFile::filePath, Scripted)
        .Field("contents", &PlistFile::contents, Scripted)
        .Method("AddKey", &PlistFile::AddKey, Scripted)
        .Method("ReplaceKey", &PlistFile::ReplaceKey, Scripted)
        .Method("Save", &PlistFile::Save, Scripted)
        .Method("Dispose", &PlistFile::Dispose, Scripted);
}

}  // namespace BraskEngine
