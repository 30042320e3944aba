/*
 * Packs source files into bundles and skips those whose recorded fingerprint still holds. Pack
 * first maps each planned source to its bundle, then takes the plans one by one. For a bundle that
 * must be made anew, a BundleAssembler starts from the planned assets and follows their
 * references, either linking to another bundle or drawing the asset into this one. The inputs
 * gathered on the way go into the cache, where the next run finds what to compare.
 */
#include "engine/content/Packer.h"

#include <sys/stat.h>

#include <set>

#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/content/internal/AssetWriter.h"
#include "engine/content/internal/SourceLibrary.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

std::string PathOf(const std::string& file, const ImportedAsset& asset) {
    return asset.name.empty() ? file : file + "#" + asset.name;
}

/// Gathers a plan's assets, and those without a bundle of their own that they lead to.
class BundleAssembler {
public:
    BundleAssembler(SourceLibrary& library, const BundlePlan& plan, const OrderedMap<std::string, std::string>& homes)
        : m_library(library), m_name(plan.name), m_homes(homes) {
        // Planned assets go in before any link is followed. The first entry for a path stays, so
        // an asset that is also referred to keeps its listed mark.
        for (const std::string& source : plan.sources) {
            for (const ImportedAsset& asset : AssetsOf(source)) {
                Include(PathOf(source, asset), asset, true);
            }
        }
    }

    std::string ToBytes() {
        BundleFileWriter bundle(m_name);
        // Writing an asset may include more, at the end.
        for (const auto& [path, included] : m_included) {
            const AssetWriter writer(*included.asset, std::bind_front(&BundleAssembler::Link, this));
            const Class& type = SavedForm::AssetClass(included.asset->className);
            bundle.Add({path, type.FullName(), included.isListed, writer.Links()}, writer.Fields(),
                       included.asset->payload);
        }
        return bundle.ToBytes();
    }

    const std::set<std::string>& Inputs() const { return m_inputs; }

private:
    struct Included {
        const ImportedAsset* asset;
        bool isListed;
    };

    const std::deque<ImportedAsset>& AssetsOf(const std::string& path) {
        const ImportedFile& file = m_library.Imported(path);
        // This also counts the files behind links into other bundles, since a change there can
        // alter which asset a reference picks.
        m_inputs.insert(file.inputs.begin(), file.inputs.end());
        return file.assets;
    }

    void Include(const std::string& path, const ImportedAsset& asset, bool isListed) {
        // The map ignores case, so "A.txt" meets an existing "a.txt". The same address means the
        // same asset, met again through another reference; a different address means two files
        // that one key cannot tell apart.
        const auto& [knownPath, known] = *m_included.emplace(path, {&asset, isListed}).first;
        if (known.asset != &asset) {
            throw Error("'{}' and '{}' differ only in case, so they cannot share the bundle '{}'", knownPath, path,
                        m_name);
        }
    }

    // A file without a home counts as belonging here. Say bundle "one" holds a.prefab and "two"
    // holds b.prefab: from a.prefab, a reference to b.prefab becomes a link to "two", while one to
    // an unplanned c.txt copies that asset into "one", unlisted, and links to it with an empty
    // bundle name.
    AssetLink Link(const std::string& reference, const Class& wanted) {
        const std::string file = SourceLibrary::FileOf(reference);
        const ImportedAsset& asset = SourceLibrary::Pick(AssetsOf(file), reference, wanted);
        const std::string path = PathOf(file, asset);
        if (const std::string home = m_homes.GetOr(file, m_name); home != m_name) {
            return {home, path};
        }
        Include(path, asset, false);
        return {{}, path};
    }

    SourceLibrary& m_library;
    std::string m_name;
    const OrderedMap<std::string, std::string>& m_homes;
    OrderedMap<std::string, Included, Text::IgnoreCaseHash, Text::IgnoreCaseEqual> m_included;
    std::set<std::string> m_inputs;
};

// Reads the result back from the bundle's bytes, so that a kept bundle and a new one are reported
// in the same way.
PackedBundle Summarise(std::string bytes, const std::string& path, bool wasUpToDate) {
    const BundleFile file(std::move(bytes), path);
    std::set<std::string> dependencies;
    for (const AssetEntry& entry : file.Entries()) {
        for (const AssetLink& link : entry.links) {
            dependencies.insert(link.bundle);
        }
    }
    // The empty name stands for links within the bundle itself.
    dependencies.erase("");
    return {file.Name(), file.Entries(), {dependencies.begin(), dependencies.end()}, wasUpToDate};
}

/// Changes with the importers and the descriptions, which are compiled in.
std::string ProgramStamp() {
    struct stat program = {};
    stat("/proc/self/exe", &program);
    return fmt::format("{} {}.{}", program.st_size, program.st_mtim.tv_sec, program.st_mtim.tv_nsec);
}

/// A cache that is missing or damaged only costs time.
Json ReadCache(const std::string& path) {
    try {
        return Json::Parse(Files::TryRead(path).value_or("{}")).AsObject();
    } catch (const Error&) {
        return Json::Object{};
    }
}

}  // namespace

Packer::Packer(std::string sourceFolder, std::string cacheFile)
    : m_library(std::make_unique<SourceLibrary>(std::move(sourceFolder))),
      m_cacheFile(std::move(cacheFile)),
      m_cache(ReadCache(m_cacheFile)) {}

Packer::~Packer() = default;

void Packer::AddGenerated(std::string path, std::string content) {
    m_library->AddGenerated(std::move(path), std::move(content));
}

std::vector<PackedBundle> Packer::Pack(std::span<const BundlePlan> plans, std::string_view outputFolder) {
    // The map must be complete before the first bundle is packed, because a bundle may link to one
    // that is planned after it. A source listed twice within one plan is refused as well.
    Homes homes;
    for (const BundlePlan& plan : plans) {
        for (const std::string& source : plan.sources) {
            if (const auto [home, isNew] = homes.emplace(source, plan.name); !isNew) {
                throw Error("'{}' is planned for both '{}' and '{}'", source, home->second, plan.name);
            }
        }
    }
    std::vector<PackedBundle> bundles;
    for (const BundlePlan& plan : plans) {
        bundles.push_back(Pack(plan, homes, Files::JoinOutsideName(outputFolder, plan.name)));
    }
    // Written once all bundles are done. If one of them throws, the old records remain, and those
    // of bundles already rewritten no longer match the new output and only cause another packing.
    if (!m_cacheFile.empty()) {
        Files::Write(m_cacheFile, m_cache.Dump());
    }
    return bundles;
}

PackedBundle Packer::Pack(const BundlePlan& plan, const Homes& homes, const std::string& path) {
    const Json& record = m_cache[plan.name];
    std::optional<std::string> earlier = record.IsObject() ? Files::TryRead(path) : std::nullopt;
    // The inputs recorded last time are enough to test: the bundle can come to need another file
    // only if one of these, the plan or the program has changed.
    if (earlier && record.GetString("fingerprint") == Fingerprint(plan, homes, record["inputs"], *earlier)) {
        return Summarise(std::move(*earlier), path, true);
    }

    BundleAssembler assembler(*m_library, plan, homes);
    std::string bytes = assembler.ToBytes();
    Files::Write(path, bytes);
    if (!m_cacheFile.empty()) {
        const Json inputs = Json::Array(assembler.Inputs().begin(), assembler.Inputs().end());
        m_cache.Set(plan.name,
                    Json::Object{{"inputs", inputs}, {"fingerprint", Fingerprint(plan, homes, inputs, bytes)}});
    }
    return Summarise(std::move(bytes), path, false);
}

std::string Packer::Fingerprint(const BundlePlan& plan, const Homes& homes, const Json& inputs,
                                std::string_view output) {
    ByteWriter facts;
    facts.WriteString(ProgramStamp());
    // With the output's own digest in it, a bundle file that was altered or replaced since is
    // packed again.
    facts.WriteString(Md5::Digest(output));
    // Checked objects store layers as numbers, so renaming a layer can change the bytes though no
    // source did.
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        facts.WriteString(Layers::LayerToName(layer));
    }
    facts.WriteString(Text::Join(plan.sources, "\n"));
    for (const Json& input : inputs.AsArray()) {
        facts.WriteString(input.AsString());
        facts.WriteString(m_library->DigestOf(input.AsString()));
        // The home decides between a link and a copy, so moving an input to another bundle must
        // count as a change. The inputs come from a sorted set, which keeps their order the same
        // from run to run.
        facts.WriteString(homes.GetOr(input.AsString()));
    }
    return Md5::Hex(facts.Bytes());
}

}  // namespace engine
