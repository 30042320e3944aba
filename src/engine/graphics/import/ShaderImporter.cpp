/*
 * Packs a shader and its includes into one payload, and parses the shader again from that payload.
 * The payload is a run of path and text pairs with the shader's own first; both decoding and the
 * quick name lookup rely on that order.
 */
#include "engine/graphics/import/ShaderImporter.h"

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"
#include "engine/content/Importer.h"
#include "engine/graphics/shader/ShaderParser.h"

namespace engine {
namespace {

/// Texts by path, the shader's own first.
using SourceFiles = OrderedMap<std::string, std::string>;

SourceFiles ReadSources(std::string_view payload) {
    ByteReader reader(payload);
    SourceFiles files;
    do {
        // Read in a statement of its own: in one assignment the right side would be evaluated
        // first, and swap path and text.
        const std::string path = reader.ReadString();
        files[path] = reader.ReadString();
    } while (!reader.AtEnd());
    return files;
}

}  // namespace

void ImportShader(Import& import, std::string_view className) {
    SourceFiles files;
    files[import.Path()] = import.Source();
    const ShaderDefinition definition = ParseShader(import.Source(), import.Path(), [&](const std::string& path) {
        // An include the import does not have yields nothing and stays out of the payload;
        // `DecodeShader` gives the parser the same answer for it.
        return import.HasFile(path) ? std::optional(files[path] = import.ReadFile(path)) : std::nullopt;
    });
    if (definition.name != ShaderNameOf(import.Source(), import.Path())) {
        throw Error(
            "The name \"{}\" is declared in an include. A loaded shader is known by its name before its includes "
            "are read: declare it with \"#pragma shader\" in {} itself.",
            definition.name, import.Path());
    }

    ByteWriter writer;
    for (const auto& [path, text] : files) {
        writer.WriteString(path);
        writer.WriteString(text);
    }
    import.AddMain(className).payload = writer.Take();
}

ShaderDefinition DecodeShader(std::string_view payload) {
    const SourceFiles files = ReadSources(payload);
    return ParseShader(files.begin()->second, files.begin()->first, [&](const std::string& path) {
        const std::string* text = files.TryGet(path);
        return text ? std::optional(*text) : std::nullopt;
    });
}

// Stops after the first pair, leaving includes unread.
std::string ShaderNameOfPayload(std::string_view payload) {
    ByteReader reader(payload);
    const std::string path = reader.ReadString();
    return ShaderNameOf(reader.ReadStringView(), path);
}

}  // namespace engine
