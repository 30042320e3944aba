/*
 * Times the decision which of 50,000 listed files must be downloaded. One side parses the list
 * into an Md5Data and asks Md5Check about each entry; the other splits the text into lines and
 * calls stat on each name. List() prepares the disk, the md5 store and the text once, on the first
 * call, and both sides must arrive at the same number of due files.
 */
#include <sys/stat.h>

#include "benchmarks/support/Comparison.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "tests/engine/device/support/TestApplication.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5Check.h"

namespace {

using namespace BraskClient;
using namespace engine;

constexpr int kFiles = 50'000;
// 50,000 / 500 is 100, so files 0, 100, 200 and so on up to 49,900 are kept out of the disk and
// the store, which makes 500.
constexpr int kDue = 500;

/// The list of an installation in which all but the due files are on disk and in the md5 store.
const std::string& List() {
    // Static, so that it outlives the call and both benchmarks work on the same files.
    static const test::TestApplication application;
    static const std::string list = [] {
        std::string text;
        for (int file = 0; file < kFiles; ++file) {
            const std::string name = Concat("art_village_props_", file, "___prefab.ab");
            const std::string md5 = Md5::Shorten(Md5::Hex(name));
            text += Concat(name, "=1:", md5, ":", 1000 + file, ":0:1.0.0.7\n");
            if (file % (kFiles / kDue) != 0) {
                Files::Write(Define::DownLoadPath() + name, "");
                AutoSaveDict::SetString(name, md5);
            }
        }
        AutoSaveDict::Flush();
        return text;
    }();
    return list;
}

void RequireDue(benchmark::State& state, int due) {
    if (due != kDue) {
        state.SkipWithError("The wrong files are due.");
    }
}

void ParseAndCompare(benchmark::State& state) {
    const std::string& text = List();
    const std::vector<std::string> variants = {".low"};
    for (auto _ : state) {
        const auto list = Md5Data::Create(text, "main", "backup", false);
        int due = 0;
        for (const auto& [name, file] : list->mDic) {
            due += Md5Check::NeedDownload(*file, "1.0.0.0", variants) ? 1 : 0;
        }
        RequireDue(state, due);
    }
}

void SplitAndStat(benchmark::State& state) {
    const std::string& text = List();
    const std::string folder = Define::DownLoadPath();
    for (auto _ : state) {
        int due = 0;
        for (const std::string& line : Text::Split(text, '\n', Text::EmptyParts::Drop)) {
            struct stat facts{};
            // The name is the part before the first '=', and a failing stat counts the file as
            // absent and so as due.
            due += stat((folder + line.substr(0, line.find('='))).c_str(), &facts) != 0 ? 1 : 0;
        }
        RequireDue(state, due);
    }
}

const bench::Comparison kCompare("update/compare", 2, ParseAndCompare, SplitAndStat);

}  // namespace
