#pragma once

#include "update/lists/DWPEditor.h"

/// The rule that files too small to be worth a request go into the package.
class DWPEditorUtil {
public:
    /// A file of exactly this size is still small.
    static constexpr int64_t minFileSize = 20480;

    static std::vector<std::string> GetSmallFilesByAllInfo(const BraskEngine::DWPEditor::Catalogue& allABs,
                                                           const std::vector<std::string>& p3);
    /// Logs what the rule makes of the bundles in the setting "lists.contentFolder" and the list "lists.thirdList".
    static void GetSmallFiles();
};
