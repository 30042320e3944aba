/*
 * Feeds each input to the bundle loader three times: as a whole file, as an index and as the
 * fields of two assets. LoadEverything unloads and frees after each attempt, so objects do not
 * pile up between inputs.
 */
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/LinkedTypes.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleFile.h"
#include "tests/engine/content/SampleTypes.h"

namespace {

using namespace engine;

void LoadEverything(std::string bytes) {
    // A null bundle means the bytes were refused.
    if (const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(std::move(bytes))) {
        bundle->LoadAllAssets();
        bundle->Unload(true);
    }
    FreeDestroyedObjects();
}

/// Checksums would stop nearly every input, so it is also tried behind good ones: as an index, and as fields.
std::string WithIndex(std::string_view index) {
    ByteWriter file;
    file.WriteBytes(BundleFileWriter("").ToBytes().substr(0, 2 * sizeof(uint32_t)));
    // The first byte chooses the index size, capped by what follows it. Ten bytes starting with 4
    // give an index of 4 and leave 5 behind it; starting with 200 they give 9.
    const size_t size = index.empty() ? 0 : std::min<size_t>(index.size() - 1, static_cast<uint8_t>(index[0]));
    index.remove_prefix(index.empty() ? 0 : 1);
    file.Write(static_cast<uint32_t>(size));
    file.Write(Crc32(index.substr(0, size)));
    file.WriteBytes(index);
    return file.Take();
}

std::string WithFields(std::string_view fields) {
    BundleFileWriter writer("fuzz");
    // Both assets get both links, so fields can refer to their own asset or form a cycle.
    const std::vector<AssetLink> links = {{"", "a.prefab"}, {"", "b.asset"}};
    writer.Add({"a.prefab", ClassOf<GameObject>().FullName(), true, links}, fields, {});
    writer.Add({"b.asset", ClassOf<Sample::Table>().FullName(), true, links}, fields, {});
    return writer.ToBytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brask::RegisterLinkedTypes();
    Sample::RegisterTypes();
    Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    LoadEverything(input);
    LoadEverything(WithIndex(input));
    LoadEverything(WithFields(input));
    return 0;
}
