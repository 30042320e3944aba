/*
 * Brings the content lists into the "Lists" directory of the download folder and turns them into
 * lookup tables. CopyPlistFile and DownLoadFile put the text on disk, from the package or the list
 * server; ReadListFiles then parses what lies there, so it has to run after them. Its results go
 * into three shared tables: the items per list, the items by file name, and the names of the first
 * list. Failures on the way are logged and not thrown, so a caller learns of them through what the
 * tables lack.
 */
#include <random>

#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "update/playing/DWPRuntime.h"

using namespace engine;

namespace BraskEngine {

namespace {

constexpr double kListTimeout = 5;
// Counts the first attempt too: nRetryTimes starts at 1 and grows while it is below 5, which makes
// one attempt and at most four repeats.
constexpr int kMostListAttempts = 5;

// The request comes back already sent, so the caller awaits it and then reads the error or the
// text from the same object.
std::shared_ptr<WebRequest> FetchList(std::string url) {
    const auto request = WebRequest::Get(std::move(url));
    request->SetTimeout(kListTimeout);
    return request->Send();
}

/// A list that is already in place is left alone: writing it safely again takes a flush to the disk at every start.
void Install(const std::string& target, std::string_view list) {
    if (Files::TryRead(target) != list) {
        Files::Replace(target, list);
    }
}

// Random hex digits in the 8-4-4-4-12 form. The mask keeps a group within four digits, and the
// padding fills it up, so 0x2A gives "002a"; the last group is one half and one full number, 4 + 8
// digits.
std::string NewGuid() {
    std::random_device random;
    const auto half = [&random] { return random() & 0xFFFF; };
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", random(), half(), half(), half(), half(), random());
}

}  // namespace

std::string DWPRuntime::LocalListDirectory() {
    return Files::Join(AssetBundleFileManager::GetDownloadPath(), "Lists");
}

// On Android the package's content lies inside an archive that plain file access can't open, hence
// the web request there. A failure is logged and leaves the target untouched, so a list installed
// earlier stays in use.
Routine DWPRuntime::CopyPlistFile(std::string name) {
    const std::string source = BraskClient::Define::AppContentPath() + name;
    const std::string target = Files::JoinOutsideName(LocalListDirectory(), name);
    if (Application::Platform() == RuntimePlatform::Android) {
        const auto request = FetchList(source);
        co_await request;
        if (request->HasError()) {
            Debugger::LogError(Concat("[DWP]", request->ErrorText(), " path:", source));
        } else {
            Install(target, request->GetText());
        }
    } else if (Files::IsFile(source)) {
        Install(target, Files::Read(source));
    } else {
        Debugger::LogError("[DWP] path:" + source);
    }
}

// The name is taken by value because the coroutine still needs it after a suspension, when a
// caller's string could be gone.
Routine DWPRuntime::DownLoadFile(std::string file, bool isFirst) {
    const std::string folder = LocalListDirectory();
    const std::string target = Files::JoinOutsideName(folder, file);
    // Repeats pass false, or they would reset the count and never reach the limit. The counter
    // belongs to the class and not to a list, so it holds for lists that are fetched one after the
    // other.
    if (isFirst) {
        nRetryTimes = 1;
    }
    // The random query makes the address new for each attempt, so that no cache on the way answers
    // with an older list.
    const std::string url = Concat(PLIST_HTTP_PREFIX, file, "?", NewGuid());
    Debugger::Log("[DWP]PURL {0} ", url);
    const auto request = FetchList(url);
    co_await request;

    if (request->HasError()) {
        Debugger::LogError("[DWP]Can not get {0} from web {1}", file, request->ErrorText());
        if (nRetryTimes < kMostListAttempts) {
            ++nRetryTimes;
            // Awaited and not just started: whoever awaits the first call goes on only after the
            // last attempt.
            co_await DownLoadFile(file, false);
        }
    } else if (Files::IsFolder(folder)) {
        Files::Replace(target, request->GetText());
    } else {
        Debugger::LogError("[DWP]No local dir!! {0}", folder);
    }
}

void DWPRuntime::ReadListFiles() {
    const std::string folder = LocalListDirectory();
    if (!Files::IsFolder(folder)) {
        Debugger::LogError("[DWP]No local file: {0}!", folder);
        return;
    }
    for (const std::string& listName : Files::ListFiles(folder)) {
        const std::string path = Files::Join(folder, listName);
        // A list that can't be read ends the whole reading. Lists read before it stay in the
        // tables; those after it, the check for the first list and the totals are skipped.
        try {
            if (listName.ends_with(".txt")) {
                ReadListFile(listName, path);
            }
        } catch (const std::exception&) {
            Debugger::LogError("[DWP]Read {0} failed!", path);
            return;
        }
    }
    if (!mListDictionary.contains(P1_LIST_NAME)) {
        Debugger::LogError("[DWP]No init list, dictionary count: {0}", mListDictionary.size());
    }
    LogListTotals();
}

void DWPRuntime::ReadListFile(const std::string& listName, const std::string& path) {
    // Read before the old items are cleared, so an exception here leaves the list as it was.
    const std::vector<std::string> lines = ContentList::ReadEntryLines(path);
    // The access also creates the entry, so a list without a single item still counts as present
    // when ReadListFiles looks for P1_LIST_NAME.
    mListDictionary[listName].clear();
    for (const std::string& line : lines) {
        if (std::optional<FileListItem> item = FileListItem::Parse(line)) {
            AddListItem(listName, std::move(*item));
        } else {
            Debugger::LogError("[DWP]Malformed line: {0} in {1}", line, listName);
        }
    }
}

void DWPRuntime::AddListItem(const std::string& listName, FileListItem item) {
    // A listed name becomes a path in the download folder, and must not lead out of it.
    if (!Files::IsSafeName(item.fileName)) {
        Debugger::LogError("[DWP]Error while make list: {0}",
                           Concat("'", item.fileName, "' does not stay inside the download folder."));
        return;
    }
    // The first item of a name wins. If "a" stands in two lists, GetFileItemByFileName gives the
    // one read first, yet both lists keep their own item below.
    if (!mAllFileItemDictionary.emplace(item.fileName, item).second) {
        Debugger::LogError("[DWP]Duplicated {0} in dictionary", item.fileName);
    }
    // Has to come before the move at the end, which takes the name out of the item.
    if (listName == P1_LIST_NAME) {
        mFilesInStreamingAssetOrP1.insert(item.fileName);
    }
    mListDictionary[listName].push_back(std::move(item));
}

void DWPRuntime::LogListTotals() {
    for (const auto& [listName, items] : mListDictionary) {
        // Not an integer, which absurd sizes could overflow.
        double size = 0;
        for (const FileListItem& item : items) {
            size += static_cast<double>(item.length);
        }
        Debugger::Log("[DWP]{0} files in list {1}, total size {2:N0}", items.size(), listName, size);
    }
}

// Null for a name that no list carries. The pointer leads into the table and survives later
// insertions, but not the removal of its item.
const FileListItem* DWPRuntime::GetFileItemByFileName(const std::string& fileName) {
    const auto found = mAllFileItemDictionary.find(fileName);
    return found == mAllFileItemDictionary.end() ? nullptr : &found->second;
}

}  // namespace BraskEngine
