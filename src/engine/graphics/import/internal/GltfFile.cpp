/*
 * Parses a glTF 2 source, as JSON text or in the binary container, and gives out its numbers,
 * picture bytes and unique asset names. The constructor checks the JSON on its own first, then has
 * tinygltf fill `m_model`, with side files read through the import and pictures left encoded.
 * `ReadNumbers` works in a fixed order: zeros, dense elements, sparse replacements, then the
 * finite check and normalising. Buffer data is reached through `ViewBytes`, which bounds it, and
 * the views handed out point into `m_model`. Names are claimed in one shared set, so the order of
 * claims decides which asset gets a number.
 */
#include "engine/graphics/import/internal/GltfFile.h"

#include "engine/base/ByteReader.h"
#include "engine/base/Text.h"
#include "engine/content/Importer.h"
#include "engine/graphics/import/internal/GltfSchema.h"

#include <cmath>

namespace engine {
namespace {

// Bounds the allocation in `ReadNumbers`: 67,108,864 doubles take 512 MiB. An accessor without a
// buffer view has no data that would otherwise limit its count.
constexpr size_t kMostNumbers = size_t{1} << 26;

struct ComponentType {
    int code;
    size_t size;
    double largest;  ///< What a normalised 1 is stored as.
    double (*read)(ByteReader& reader);
};

template <class T>
constexpr ComponentType TypeWithCode(int code) {
    // A signed byte gives 127 and an unsigned one 255. Floats get 1, so that dividing by it
    // changes nothing.
    return {code, sizeof(T), std::is_integral_v<T> ? std::numeric_limits<T>::max() : 1.0,
            [](ByteReader& reader) { return static_cast<double>(reader.Read<T>()); }};
}

const ComponentType& FindComponentType(int code) {
    static constexpr ComponentType kTypes[] = {TypeWithCode<std::int8_t>(TINYGLTF_COMPONENT_TYPE_BYTE),
                                               TypeWithCode<std::uint8_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE),
                                               TypeWithCode<std::int16_t>(TINYGLTF_COMPONENT_TYPE_SHORT),
                                               TypeWithCode<std::uint16_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT),
                                               TypeWithCode<std::uint32_t>(TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT),
                                               TypeWithCode<float>(TINYGLTF_COMPONENT_TYPE_FLOAT)};
    const auto found = std::ranges::find(kTypes, code, &ComponentType::code);
    if (found == std::end(kTypes)) {
        throw Error("{} is not a component type.", code);
    }
    return *found;
}

std::string_view AsBytes(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsBinary(std::string_view source) {
    return source.starts_with("glTF");
}

std::string_view JsonTextOf(std::string_view source) {
    if (!IsBinary(source)) {
        return source;
    }
    // A binary file opens with 12 bytes of magic, version and total length. The first chunk
    // follows with its own length and type, and then the JSON.
    constexpr size_t kFirstChunk = 12;
    ByteReader reader(source);
    reader.Seek(kFirstChunk);
    const auto [length, type] = reader.Read<std::array<std::uint32_t, 2>>();
    return reader.ReadBytes(length);
}

void CheckDocument(const Json& document) {
    // The dot matters: "2.0" and "2.1" pass, "20.0" does not.
    if (const std::string version = document["asset"].GetString("version"); !version.starts_with("2.")) {
        throw Error("The file is of glTF version \"{}\". Export it as version 2.", version);
    }
    if (const Json::Array& required = document.GetArray("extensionsRequired"); !required.empty()) {
        throw Error("The model needs the extension {}. Export it without.", required.front().AsString());
    }
    CheckGltfValueKinds(document);
}

tinygltf::FsCallbacks FilesOf(Import& import) {
    const auto exists = [](const std::string& name, void* user) {
        Import& owner = *static_cast<Import*>(user);
        return owner.HasFile(owner.Locate(name));
    };
    const auto read = [](std::vector<unsigned char>* bytes, std::string*, const std::string& name, void* user) {
        Import& owner = *static_cast<Import*>(user);
        const std::string content = owner.ReadFile(owner.Locate(name));
        bytes->assign(content.begin(), content.end());
        return true;
    };
    // Names are passed on unexpanded, because `Locate` resolves them. The import travels as the
    // user pointer, so it has to stay alive while the loader runs.
    return {exists, [](const std::string& name, void*) { return name; }, read, nullptr, &import};
}

// Takes the place of the library's decoder and copies the encoded bytes as they are;
// `GltfMaterials` decodes them later. A picture in a buffer view stays empty here, and
// `ImageBytes` goes by the view's index instead.
bool KeepImageEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
    // The library has not checked a buffer view's bounds, so `ImageBytes` reads those.
    if (image->bufferView < 0) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

}  // namespace

GltfFile::GltfFile(Import& import) : m_path(import.Path()) {
    const std::string& source = import.Source();
    CheckDocument(Json::Parse(JsonTextOf(source)));

    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(FilesOf(import));
    loader.SetImageLoader(&KeepImageEncoded, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned>(source.size());
    const bool isLoaded = IsBinary(source)
                              ? loader.LoadBinaryFromMemory(&m_model, &error, &warning,
                                                            reinterpret_cast<const unsigned char*>(source.data()), size)
                              : loader.LoadASCIIFromString(&m_model, &error, &warning, source.data(), size, "");
    if (!isLoaded) {
        throw Error("The model is malformed: {}", Text::Trim(error));
    }
}

int GltfFile::ComponentsOf(int accessor) const {
    return tinygltf::GetNumComponentsInType(GltfItem(m_model.accessors, accessor, "accessor").type);
}

std::vector<double> GltfFile::ReadNumbers(int index, int components) const {
    const tinygltf::Accessor& accessor = GltfItem(m_model.accessors, index, "accessor");
    // Dividing the limit keeps `count * components` from overflowing: with 16 components, at most
    // 4,194,304 elements pass. `components` must be above zero.
    if (ComponentsOf(index) != components || accessor.count > kMostNumbers / components) {
        throw Error("Accessor {} has {} elements of {} numbers. Here it must have {} numbers each, and {} at most.",
                    index, accessor.count, ComponentsOf(index), components, kMostNumbers);
    }
    // Starts as zeros, which is what glTF asks of an accessor without a buffer view, and the base
    // on which sparse values then land.
    std::vector<double> numbers(accessor.count * components);
    if (accessor.bufferView >= 0) {
        ReadElements(accessor.bufferView, accessor.byteOffset, accessor.componentType, components, numbers);
    }
    if (accessor.sparse.isSparse) {
        ApplySparse(accessor, components, numbers);
    }
    const double largest = FindComponentType(accessor.componentType).largest;
    for (double& number : numbers) {
        if (!std::isfinite(number)) {
            throw Error("Accessor {} holds a number that is not finite.", index);
        }
        // A signed byte of -128 would give -128 / 127, about -1.008, hence the clamp. Sparse
        // values share the accessor's component type, so they have to be in place before this
        // loop.
        number = accessor.normalized ? std::max(number / largest, -1.0) : number;
    }
    return numbers;
}

void GltfFile::ReadElements(int view, size_t offset, int componentType, int components,
                            std::span<double> numbers) const {
    const ComponentType& type = FindComponentType(componentType);
    // `ViewBytes` also checks `view` itself, so this comes before the unchecked
    // `bufferViews[view]` below.
    ByteReader reader(ViewBytes(view));
    const size_t elementSize = type.size * components;
    // A stride of 0 means tightly packed: three floats then advance by 12 bytes.
    const size_t stride = std::max(m_model.bufferViews[view].byteStride, elementSize);
    const size_t count = numbers.size() / components;
    // The last element needs its own size, not a whole stride: 3 elements of 12 bytes at stride 20
    // take 2 * 20 + 12 = 52 bytes. Testing `offset` first keeps the subtraction from wrapping, and
    // `count > 0` does so for `count - 1`.
    if (count > 0 &&
        (offset > reader.Remaining() || (count - 1) * stride + elementSize > reader.Remaining() - offset)) {
        throw Error("{} elements from byte {} on do not fit buffer view {}.", count, offset, view);
    }
    for (size_t element = 0; element < count; ++element) {
        reader.Seek(offset + element * stride);
        std::ranges::generate(numbers.subspan(element * components, components), [&] { return type.read(reader); });
    }
}

void GltfFile::ApplySparse(const tinygltf::Accessor& accessor, int components, std::span<double> numbers) const {
    const auto& sparse = accessor.sparse;
    // A negative count becomes a huge `size_t` and is refused too, before it sizes the vectors
    // below.
    if (static_cast<size_t>(sparse.count) > accessor.count) {
        throw Error("A sparse accessor replaces {} of {} elements.", sparse.count, accessor.count);
    }
    std::vector<double> places(sparse.count);
    std::vector<double> values(places.size() * components);
    ReadElements(sparse.indices.bufferView, sparse.indices.byteOffset, sparse.indices.componentType, 1, places);
    ReadElements(sparse.values.bufferView, sparse.values.byteOffset, accessor.componentType, components, values);
    for (size_t i = 0; i < places.size(); ++i) {
        // This counts elements, not numbers: with 3 components, place 5 overwrites numbers 15 to
        // 17. If a place occurs twice, the later value stays.
        const auto place = static_cast<size_t>(Mathf::ToInt(places[i]));
        if (place >= accessor.count) {
            throw Error("A sparse accessor replaces element {} of {}.", places[i], accessor.count);
        }
        std::copy_n(&values[i * components], components, &numbers[place * components]);
    }
}

std::string_view GltfFile::ViewBytes(int index) const {
    const tinygltf::BufferView& view = GltfItem(m_model.bufferViews, index, "buffer view");
    const std::string_view buffer = AsBytes(GltfItem(m_model.buffers, view.buffer, "buffer").data);
    // Written without adding offset and length, whose sum could wrap around and pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw Error("Buffer view {} reaches beyond its buffer.", index);
    }
    return buffer.substr(view.byteOffset, view.byteLength);
}

std::string_view GltfFile::ImageBytes(int index) const {
    const tinygltf::Image& image = GltfItem(m_model.images, index, "image");
    if (image.bufferView < 0 && image.image.empty()) {
        throw Error("The picture \"{}\" is missing.", image.uri);
    }
    return image.bufferView >= 0 ? ViewBytes(image.bufferView) : AsBytes(image.image);
}

std::string GltfFile::ClaimAssetName(const std::string& wanted, std::string_view kind, int index) {
    return ClaimName(m_assetNames, wanted.empty() ? fmt::format("{}{}", kind, index) : wanted);
}

std::string ClaimName(OrderedSet<std::string>& taken, const std::string& wanted) {
    std::string name = wanted;
    // The number is added to `wanted`, not to the last try: three claims of "Rock" give "Rock",
    // "Rock_1" and "Rock_2". Each try is looked up, so a numbered name that is already in use is
    // passed over.
    for (int number = 1; taken.contains(name); ++number) {
        name = fmt::format("{}_{}", wanted, number);
    }
    taken.insert(name);
    return name;
}

}  // namespace engine
