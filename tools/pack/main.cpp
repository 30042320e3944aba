#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "assets/packaging/PackageBuilder.h"
#include "engine/base/Error.h"
#include "engine/base/LinkedTypes.h"

namespace {

struct PackOptions {
    std::string source;
    std::string package;
    std::vector<std::string> addedFolders;
    bool isVerbose = false;
};

void Pack(const PackOptions& options) {
    BraskEngine::PackageBuilder builder(options.source, options.package);
    for (const std::string& added : options.addedFolders) {
        const size_t equals = added.find('=');
        if (equals == std::string::npos) {
            throw engine::Error("--add takes PREFIX=FOLDER, not '{}'.", added);
        }
        builder.AddFolder(added.substr(0, equals), added.substr(equals + 1));
    }
    const BraskEngine::PackageReport report = builder.Build();
    if (options.isVerbose) {
        for (const std::string& bundle : report.repacked) {
            fmt::print("{}\n", bundle);
        }
    }
    fmt::print("Packed {} of {} bundles into {}.\n", report.repacked.size(), report.bundleCount, options.package);
}

void AddPackCommand(CLI::App& program) {
    const auto options = std::make_shared<PackOptions>();
    CLI::App* command =
        program.add_subcommand("package", "Turn a source folder into a package, repacking only what changed");
    command->add_option("source", options->source, "The folder with package.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("package", options->package, "The folder to write")->required();
    command
        ->add_option("--add", options->addedFolders, "Take in another folder, as if it lay at PREFIX among the sources")
        ->type_name("PREFIX=FOLDER")
        ->allow_extra_args(false);
    command->add_flag("-v,--verbose", options->isVerbose, "List the bundles that were repacked");
    command->callback([options] { Pack(*options); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Packs Brask's content. docs/content.md describes the sources.", "brask-pack");
    program.require_subcommand(1);
    AddPackCommand(program);
    try {
        brask::RegisterLinkedTypes();
        program.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        return program.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brask-pack: {}\n", error.what());
        return 1;
    }
}
