/*
 * Makes the text module known to the engine: its classes and enums for reflection, its importers
 * by file extension, and its font assets.
 */
#include "engine/text/RegisterTypes.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/CodePage936.h"
#include "engine/text/DistanceFieldFont.h"
#include "engine/text/FontImporters.h"
#include "engine/text/OutlineFont.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/UIVertex.h"

namespace brask::text {

using namespace engine;

void RegisterTypes() {
    Register<Font, OutlineFont, BitmapFont, DistanceFieldFont, UIVertex, CodePage936>();
    BRASK_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);
    BRASK_ENUM(HorizontalWrapMode, Wrap, Overflow);
    BRASK_ENUM(VerticalWrapMode, Truncate, Overflow);

    for (const std::string_view extension : {".ttf", ".ttc", ".otf"}) {
        Importers::Add(extension, ImportOutlineFont);
    }
    Importers::Add(".fnt", ImportBitmapFont);
    // The font is handed a function that reads its file, not the bytes, so the face is made on
    // first use.
    AssetTypes::AddDeferred<OutlineFont>(&OutlineFont::SetFaceSource);
    // The default font is looked up when the lambda is called, not during registration.
    AssetTypes::AddBuiltin<OutlineFont>("DefaultFont", [] { return &Font::Default(); });
}

}  // namespace brask::text
