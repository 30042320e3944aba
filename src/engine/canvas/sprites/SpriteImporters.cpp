/*
 * Turns pictures and atlas lists into sprite assets. A single picture gets one sprite over its
 * whole area. For an atlas, the listed pictures are decoded, the area to keep of each is chosen,
 * all are packed into one texture, and then each entry becomes a sprite at its packed place.
 * Entries and pieces correspond by index throughout.
 */
#include "engine/canvas/sprites/SpriteImporters.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/canvas/sprites/AtlasPacking.h"
#include "engine/content/Importer.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/texture/ImageCodecs.h"

namespace engine {
namespace {

// Applied on every side of a picture, so two neighbours lie at least 4 texels apart.
constexpr int kAtlasMargin = 2;
constexpr int kLargestAtlas = 4096;

/// One entry of an atlas's list.
struct AtlasEntry {
    Json settings;
    Bitmap picture;
};

void AddSprite(Import& import, std::string_view name, const TexelRect& area, const Json& settings, Json fields = {}) {
    fields.Set("texture", import.Path());
    fields.Set("textureRect", Json::Array{area.x, area.y, area.width, area.height});
    // The 1 serves this check alone. When the setting is missing, nothing is written for it below,
    // and the sprite's own default applies.
    if (!(settings.GetFloat("pixelsPerUnit", 1) > 0)) {
        throw Error("The pixels per unit of the sprite \"{}\" must be above 0.", name);
    }
    constexpr std::pair<std::string_view, std::string_view> kFieldOfSetting[] = {
        {"border", "border"}, {"pivot", "normalizedPivot"}, {"pixelsPerUnit", "pixelsPerUnit"}};
    // Copies only what is set, so the rest keeps the defaults of `Sprite`. The pivot changes its
    // name, since the sprite stores it as a fraction.
    for (const auto& [setting, field] : kFieldOfSetting) {
        if (const Json* value = settings.Find(setting)) {
            fields.Set(field, *value);
        }
    }
    import.Add(name, "Sprite").fields = std::move(fields);
}

/// An entry is a file's name, or an object with "file". What it does not set, it takes from the atlas.
AtlasEntry ReadEntry(Import& import, const Json& atlas, const Json& listed) {
    // A bare name is turned into an object first, so the code after this handles a single form.
    Json settings = listed.IsString() ? Json(Json::Object{{"file", listed}}) : listed;
    for (const std::string_view shared : {"trim", "polygon", "pixelsPerUnit"}) {
        // The entry's own value wins even when it is false, so one picture can opt out of an
        // atlas-wide "trim".
        if (atlas.Contains(shared) && !settings.Contains(shared)) {
            settings.Set(shared, atlas[shared]);
        }
    }
    Bitmap picture = DecodeImage(import.ReadFile(import.Locate(settings.At("file").AsString())));
    return {std::move(settings), std::move(picture)};
}

TexelRect AreaToPack(const AtlasEntry& entry) {
    // "polygon" implies trimming unless "trim" says otherwise. With "polygon" true and "trim"
    // false, the whole picture is kept and only its corners are cut.
    const bool trims = entry.settings.GetBool("trim", entry.settings.GetBool("polygon"));
    return trims ? AtlasPacking::VisibleArea(entry.picture)
                 : TexelRect{0, 0, entry.picture.Width(), entry.picture.Height()};
}

void AddPackedSprite(Import& import, const AtlasEntry& entry, const AtlasPacking::Piece& piece) {
    const TexelRect& kept = piece.source;
    Json fields;
    // In the sprite's order of left, bottom, right, top. A picture of 64 x 64 that keeps 40 x 50
    // from (10, 4) gets 10, 4, 14, 10.
    fields.Set("padding", Json::Array{kept.x, kept.y, entry.picture.Width() - kept.x - kept.width,
                                      entry.picture.Height() - kept.y - kept.height});
    if (entry.settings.GetBool("polygon")) {
        Json& outline = fields.Set("outline", Json::Array{});
        // The points count from the corner of the kept area, as the sprite stores them, so they
        // hold wherever the piece is placed.
        for (const Vector2 point : AtlasPacking::VisibleOutline(entry.picture, kept)) {
            outline.Add(Json::Array{point.x, point.y});
        }
    }
    const std::string name = entry.settings.GetString("name", Files::StemOf(entry.settings.At("file").AsString()));
    AddSprite(import, name, piece.place, entry.settings, std::move(fields));
}

}  // namespace

void ImportSprite(Import& import) {
    const Json& settings = import.Options()["sprite"];
    // The option may be an object with settings or a plain true. Without either, the picture gets
    // no sprite.
    if (settings.IsObject() || import.Options().GetBool("sprite")) {
        const Bitmap picture = DecodeImage(import.Source());
        AddSprite(import, Files::StemOf(import.Path()), {0, 0, picture.Width(), picture.Height()}, settings);
    }
}

void ImportAtlas(Import& import) {
    const Json atlas = import.SourceAsJson();
    // Filled completely before any piece is made. Pieces point at the pictures in here, and a
    // vector that grows would move them and leave those pointers dangling.
    std::vector<AtlasEntry> entries;
    for (const Json& listed : atlas.At("sprites").AsArray()) {
        entries.push_back(ReadEntry(import, atlas, listed));
    }
    std::vector<AtlasPacking::Piece> pieces;
    for (const AtlasEntry& entry : entries) {
        pieces.push_back({&entry.picture, AreaToPack(entry)});
    }

    // Each sprite names the import's own path as its texture, so the texture is the main asset.
    ImportedAsset& texture = import.AddMain("Texture2D");
    texture.payload =
        EncodeMipChain(MakeMipChain(AtlasPacking::Pack(pieces, kAtlasMargin, kLargestAtlas), false, true));
    texture.fields.Set("wrapMode", "Clamp");
    texture.fields.Set("filterMode", atlas.GetString("filterMode", "Bilinear"));
    // Has to follow `Pack`, which fills in the place of each piece that the sprites take as their
    // texture rectangle.
    for (size_t i = 0; i < entries.size(); ++i) {
        AddPackedSprite(import, entries[i], pieces[i]);
    }
}

}  // namespace engine
