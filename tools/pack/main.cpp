/*
 * Turns the command line of brask-pack into one of four jobs: packing a source folder, baking
 * skinned animations, publishing an update, or dividing files between package and downloads. The
 * Add functions register a subcommand, bind its arguments to an options struct and set a callback
 * that hands the filled struct to the function doing the work. CLI11 runs that callback inside
 * `program.parse`, so the job starts and ends within the try block of `main`. Problems travel as
 * exceptions, which `main` turns into a message and an exit status.
 */
#include <fmt/core.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <map>

#include "assets/packaging/PackageBuilder.h"
#include "core/Debugger.h"
#include "core/log/WriterLog.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/LinkedTypes.h"
#include "engine/base/Settings.h"
#include "engine/content/Package.h"
#include "engine/device/Application.h"
#include "engine/script/LuaState.h"
#include "engine/script/ScriptSource.h"
#include "tools/pack/PlayerPackage.h"
#include "tools/pack/Publisher.h"
#include "tools/pack/SkinningBaker.h"
#include "update/lists/DWPEditorUtil.h"

namespace {

struct PackOptions {
    std::string source;
    std::string package;
    // Kept as typed, in the form PREFIX=FOLDER; `Pack` splits and checks them.
    std::vector<std::string> addedFolders;
    bool isVerbose = false;
};

/// A script that does not compile is packed all the same, but would stop the client at its check screen with the
/// reason in its log alone, so the packer says so where the author sees it.
void WarnOfBrokenScripts(const std::vector<std::string>& folders) {
    // One state serves all the folders: scripts are loaded just to see whether they compile, and
    // what `Load` returns is dropped.
    const std::shared_ptr<engine::LuaState> lua = engine::LuaState::Create(std::make_shared<engine::ScriptSource>());
    for (const std::string& folder : folders) {
        for (const std::string& name : engine::Files::ListFiles(folder, engine::Files::Depth::All)) {
            if (!name.ends_with(".lua")) {
                continue;
            }
            const std::string path = engine::Files::Join(folder, name);
            // The catch sits inside the loop, so one broken script does not hide the warnings for
            // those after it. Only Lua errors become warnings; a file that cannot be read still
            // ends the command.
            try {
                lua->Load(engine::Files::Read(path), path);
            } catch (const engine::LuaError& error) {
                fmt::print(stderr, "brask-pack: warning: {}. The client stops when it loads this script.\n",
                           error.what());
            }
        }
    }
    // Closing has to come before the call below, which frees states that are already closed.
    lua->Close();
    // No frame loop runs here to free it.
    engine::LuaState::FreeClosedStates();
}

/// The source's hidden folder ".data", which the builder skips, holds files that the client reads from its data folder
/// by path, such as developers' test scripts. They are copied as they stand; none may take the place of what the
/// builder writes there.
constexpr std::string_view kLooseFolder = ".data";

// Goes over the names twice: the first loop checks them all and the second copies, so a name that
// is refused leaves the package without a partial copy. A source without the hidden folder is
// normal and copies nothing.
void CopyLooseFiles(const std::string& source, const std::string& package) {
    const std::string from = engine::Files::Join(source, kLooseFolder);
    if (!engine::Files::IsFolder(from)) {
        return;
    }
    // The slash at the end limits the check to what lies inside that folder; a loose file called
    // "StreamingAssets.txt" passes.
    constexpr std::string_view kStreamingFolder = "StreamingAssets/";
    const std::vector<std::string> names = engine::Files::ListFiles(from, engine::Files::Depth::All);
    for (const std::string& name : names) {
        if (name.starts_with(kStreamingFolder) || name == engine::Package::kBuiltInBundle) {
            throw engine::Error("The loose file '{}/{}' would replace one that the package makes.", kLooseFolder, name);
        }
    }
    const std::string to = engine::Files::Join(package, engine::Package::kDataFolder);
    for (const std::string& name : names) {
        const std::string bytes = engine::Files::Read(engine::Files::Join(from, name));
        const std::string target = engine::Files::Join(to, name);
        // Files whose bytes already match are left untouched, so packing again without changes
        // writes none of them. The `IsFile` test comes first because a new file has no target to
        // read yet.
        if (!engine::Files::IsFile(target) || engine::Files::Read(target) != bytes) {
            // The listing goes into subfolders, so a name such as "tests/a.lua" needs its folder
            // made before the write.
            engine::Files::MakeFolders(engine::Files::FolderOf(target));
            engine::Files::Write(target, bytes);
        }
    }
}

// The added folders must be known to the builder before `Build` runs. A malformed --add throws
// while they are gathered, before anything is built.
void Pack(const PackOptions& options) {
    BraskEngine::PackageBuilder builder(options.source, options.package);
    std::vector<std::string> scriptFolders = {engine::Files::Join(options.source, "Luas")};
    for (const std::string& added : options.addedFolders) {
        // The first equals sign splits the argument, so the folder may contain more of them:
        // "Luas=../a=b" gives the prefix "Luas" and the folder "../a=b".
        const size_t equals = added.find('=');
        if (equals == std::string::npos) {
            throw engine::Error("--add takes PREFIX=FOLDER, not '{}'.", added);
        }
        builder.AddFolder(added.substr(0, equals), added.substr(equals + 1));
        // An added folder joins the script check when its prefix is exactly "Luas"; other prefixes
        // are packed without it.
        if (added.substr(0, equals) == "Luas") {
            scriptFolders.push_back(added.substr(equals + 1));
        }
    }
    // The warnings come before the build, so the author sees them even when the build then throws.
    WarnOfBrokenScripts(scriptFolders);
    const BraskEngine::PackageReport report = builder.Build();
    CopyLooseFiles(options.source, options.package);
    if (options.isVerbose) {
        for (const std::string& bundle : report.repacked) {
            fmt::print("{}\n", bundle);
        }
    }
    fmt::print("Packed {} of {} bundles into {}.\n", report.repacked.size(), report.bundleCount, options.package);
}

// The options are shared because CLI11 keeps references to their fields and fills them during the
// parse, after this function has returned. The copy of the pointer in the callback keeps them
// alive as long as the program object; a local struct would dangle.
void AddPackCommand(CLI::App& program) {
    const auto options = std::make_shared<PackOptions>();
    CLI::App* command =
        program.add_subcommand("package", "Turn a source folder into a package, repacking only what changed");
    command->add_option("source", options->source, "The folder with package.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("package", options->package, "The folder to write")->required();
    // A vector option would otherwise go on taking the words after it, positional arguments among
    // them. With extra arguments off, --add takes one value and is repeated for more folders.
    command
        ->add_option("--add", options->addedFolders, "Take in another folder, as if it lay at PREFIX among the sources")
        ->type_name("PREFIX=FOLDER")
        ->allow_extra_args(false);
    command->add_flag("-v,--verbose", options->isVerbose, "List the bundles that were repacked");
    command->callback([options] { Pack(*options); });
}

struct BakeCommand {
    std::string source;
    std::string model;
    std::string name;
    brask::pack::SkinningBakeOptions options;
};

void AddBakeCommand(CLI::App& program) {
    const auto command = std::make_shared<BakeCommand>();
    CLI::App* bake = program.add_subcommand(
        "bake", "Bake the skinned animations of a model for crowds: NAME_info.asset and NAME_bytes.bytes beside it");
    bake->add_option("source", command->source, "The folder with package.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    bake->add_option("model", command->model, "The template or model, below the source folder")->required();
    bake->add_option("name", command->name, "What the baked files are named after")->required();
    // The default shown in the help is the value the field holds at this moment, 30 from the
    // initializer in `SkinningBakeOptions`.
    bake->add_option("--fps", command->options.frameRate, "Frames a second")->capture_default_str();
    bake->add_option("--renderer", command->options.renderer, "The path of the skinned renderer, if not the first");
    // Takes one path each time, as --add does, so several joints need --joint several times.
    bake->add_option("--joint", command->options.joints, "The path of an object that things are attached to")
        ->allow_extra_args(false);
    // The message is printed after the bake has returned; a bake that throws goes to `main`
    // without it.
    bake->callback([command] {
        brask::pack::BakeSourceModel(command->source, command->model, command->name, command->options);
        fmt::print("Baked {} into {}_info.asset and {}_bytes.bytes.\n", command->model, command->name, command->name);
    });
}

// Holds two sets of options because they go to different places: `update` to the publisher and
// `install` to the maker of the player package. An empty `install.folder` means that no player
// package is wanted.
struct PublishCommand {
    std::string package;
    std::string updateFolder;
    brask::pack::PublishOptions update;
    brask::pack::PlayerPackageOptions install;
    bool isVerbose = false;
};

void Publish(const PublishCommand& command) {
    using namespace brask::pack;
    Debugger::UseLog = false;
    const PackageFiles package(command.package);
    // The player package is made first, while the update folder is still as it was before this
    // publish. If making it throws, nothing is published.
    if (!command.install.folder.empty()) {
        MakePlayerPackage(package, command.updateFolder, command.update.url, command.install);
    }
    const PublishReport report = Publisher(package, command.updateFolder, command.update).Publish();
    if (command.isVerbose) {
        for (const std::string& name : report.changed) {
            fmt::print("{}\n", name);
        }
    }
    fmt::print("Published {} with {} changed files.\n", report.version, report.changed.size());
}

void AddInstallOptions(CLI::App& command, brask::pack::PlayerPackageOptions& options) {
    // Kept so that the options below can depend on it: with `needs(install)`, giving one of them
    // without --install is a parse error and not a silently ignored setting.
    CLI::Option* install = command.add_option("--install", options.folder,
                                              "Also write the package that players install, which knows the URL");
    command
        .add_option("--first-list", options.firstList,
                    "The bundles that it carries: all, minimal, recorded, or those used in that many seconds of play")
        ->capture_default_str()
        ->needs(install);
    command.add_option("--usage", options.usageFolder, "The folder with the usage logs")
        ->check(CLI::ExistingDirectory)
        ->needs(install);
    command.add_flag("--package-zip", options.needsPackageZip, "The other bundles come at the first start, as one zip")
        ->needs(install);
}

void AddPublishCommand(CLI::App& program) {
    const auto options = std::make_shared<PublishCommand>();
    CLI::App* command = program.add_subcommand("publish", "Publish a package as the next version of an update folder");
    command->add_option("package", options->package, "The package, with all its bundles")->required();
    command->add_option("update-folder", options->updateFolder, "The folder that the update server serves")->required();
    command->add_option("--url", options->update.url, "Where clients reach that folder")->required();
    command->add_option("--backup-url", options->update.backupUrl, "Where they reach a copy of it");
    command->add_option("--version", options->update.version, "In place of the next version");
    command->add_option("--max-lua-count", options->update.maxLuaCount,
                        "With more changed scripts than this, clients fetch the script bundle");
    command->add_flag("--patch-zip", options->update.makesPatchZip,
                      "Offer new installations all changes since the package's version as one zip");
    // Works on the same shared struct as the options above, so the references it binds stay valid
    // until the callback runs.
    AddInstallOptions(*command, options->install);
    command->add_flag("-v,--verbose", options->isVerbose, "List the files that changed");
    command->callback([options] { Publish(*options); });
}

// The step and its inputs. The three numbers matter to "by-time" alone; by default its first list
// covers 600 seconds, or ten minutes, of play.
struct ListOptions {
    std::string step;
    std::string package;
    float firstSeconds = 600;
    float secondSeconds = 0;
    float sizeMb = 0;
    std::vector<std::string> settings;
};

using BraskEngine::DWPEditor;

// `run` is a plain function pointer, so a table entry must be a lambda without captures; whatever
// a step needs from the command line reaches it through the `ListOptions` argument.
struct ListStep {
    void (*run)(const ListOptions&);
    std::string_view help;
};

// The one table behind the accepted step names, the help text and the call in `BuildLists`, so a
// new entry here is enough to add a step. The map sorts by name, so the help starts with "by-time"
// and not with "catalogue".
const std::map<std::string, ListStep> kListSteps = {
    {"catalogue",
     {[](const ListOptions&) { DWPEditor::CommandMakeAllFilesList(); },
      "the sizes and digests of the built bundles, which the other steps read"}},
    {"full", {[](const ListOptions&) { DWPEditor::CommandMakeFullP1Lists(); }, "the package gets every bundle"}},
    {"minimal",
     {[](const ListOptions&) { DWPEditor::CommandMakeEmptyP1Lists(); },
      "the package gets only the files that it must have"}},
    {"recorded",
     {[](const ListOptions&) { DWPEditor::CommandMakeLists(); }, "the package gets all that the usage logs record"}},
    {"by-time",
     {[](const ListOptions& o) { DWPEditor::MakeFileLists(o.firstSeconds, o.secondSeconds, o.sizeMb); },
      "the package gets what the first --first seconds of play use"}},
    {"copy-first",
     {[](const ListOptions&) { DWPEditor::CopyP1List(); },
      "copies the bundles of the package's list into the package"}},
    {"trial-order",
     {[](const ListOptions&) { DWPEditor::TestSortP3List(); },
      "writes testP3.txt, the order in which the download list would be fetched"}},
    {"small-files",
     {[](const ListOptions&) { DWPEditorUtil::GetSmallFiles(); },
      "counts the download list's bundles of at most 20 KiB, which belong in the package, and their size"}},
};

/// Each step with what it does, a line each, for the foot of the help.
std::string ListStepsHelp() {
    std::string help = "Steps:\n";
    for (const auto& [name, step] : kListSteps) {
        // Names are padded to 13 columns. The longest, "trial-order" and "small-files", have 11
        // letters and keep two spaces before their text; a name of 13 or more would touch it.
        help += fmt::format("  {:<13}{}\n", name, step.help);
    }
    return help + "docs/downloads.md says more.";
}

// The settings and the package folder are in place before the step runs, as the steps take most of
// their input from global state and not from `options`.
void BuildLists(const ListOptions& options) {
    // A named object, so that it lives until the step has finished; a temporary would be gone at
    // the end of this statement. Entries go to stderr, apart from normal output.
    const WriterLog::OnLog echo([](std::string_view entry) { fmt::print(stderr, "{}\n", entry); });
    for (const std::string& assignment : options.settings) {
        engine::Settings::Override(assignment);
    }
    engine::Application::Configure({.packageFolder = options.package});
    // `at` finds the step because the parser has already refused names that are not keys of the
    // table.
    kListSteps.at(options.step).run(options);
}

void AddListsCommand(CLI::App& program) {
    const auto options = std::make_shared<ListOptions>();
    CLI::App* command = program.add_subcommand("lists", "Divide the files between the package and the downloads");
    command->add_option("step", options->step, "What to do: one of the steps below")
        ->required()
        ->check(CLI::IsMember(kListSteps));
    command->footer(ListStepsHelp());
    command->add_option("package", options->package, "The package that gets the lists")
        ->required()
        ->check(CLI::ExistingDirectory);
    // This option and the two after it write straight into static variables that the list code
    // owns, not into `options`. The parse sets them before the callback runs, and one that is not
    // given leaves its variable as it was.
    command->add_option("--project", DWPEditor::ProjectFolder, "The folder with the catalogue and the usage logs");
    command->add_option("--bundles", DWPEditor::AB_BASE_PATH_NAME, "The built bundles, from the project folder");
    command->add_option("--package-version", BraskEngine::DWPRuntime::package_version, "For Version.txt");
    command->add_option("--first", options->firstSeconds, "by-time: the seconds of play that the package covers");
    command->add_option("--second", options->secondSeconds, "by-time: the seconds that the second list covers");
    command->add_option("--size", options->sizeMb, "by-time: the most that the package may hold, in MiB");
    command->add_option("--set", options->settings, "A setting")->type_name("KEY=VALUE")->allow_extra_args(false);
    command->callback([options] { BuildLists(*options); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Packs Brask's content. docs/content.md describes the sources, docs/update.md the updates.",
                     "brask-pack");
    // Exactly one subcommand has to be given; without one, the parse throws the `RequiredError`
    // that is handled below.
    program.require_subcommand(1);
    AddPackCommand(program);
    AddBakeCommand(program);
    AddPublishCommand(program);
    AddListsCommand(program);
    try {
        // Must come before the parse, since the parse already runs the chosen command. Being
        // inside the try block, a failure here is reported like any other.
        brask::RegisterLinkedTypes();
        program.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        // CLI11 would only say that a command is required.
        if (program.get_subcommands().empty() && dynamic_cast<const CLI::RequiredError*>(&error)) {
            // Reached when no subcommand was recognised. A missing argument of a chosen command,
            // such as `package` without its source, is also a `RequiredError`, but goes to
            // `program.exit` below.
            std::vector<std::string> names;
            // With a filter, `get_subcommands` looks through all registered commands; without one,
            // as in the condition above, it gives those found on the command line.
            for (const CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
                names.push_back(command->get_name());
            }
            // What the parser could not place. For `brask-pack pak src` the first word is "pak",
            // giving "there is no command 'pak'"; for `brask-pack --fast` it is "there is no
            // option '--fast'".
            const std::vector<std::string> given = program.remaining();
            std::string problem = "give a command";
            if (!given.empty()) {
                problem = fmt::format("there is no {} '{}'", given.front().starts_with('-') ? "option" : "command",
                                      given.front());
            }
            fmt::print(stderr, "brask-pack: {}. The commands are {}; brask-pack --help says more.\n", problem,
                       fmt::join(names, ", "));
            return static_cast<int>(CLI::ExitCodes::RequiredError);
        }
        // Also the way out for --help, which CLI11 throws as a parse error: `exit` prints the help
        // and returns 0.
        return program.exit(error);
    } catch (const std::exception& error) {
        // Failures of the commands themselves arrive here. `CLI::ParseError` is a standard
        // exception too, so its handler has to stand before this one.
        fmt::print(stderr, "brask-pack: {}\n", error.what());
        return 1;
    }
}
