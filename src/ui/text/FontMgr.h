#pragma once

#include "assets/RefSet.h"
#include "ui/text/FontLangAsset.h"

namespace BraskEngine {

/// Holds the font set of the current language. A request loads it when there is none; while none can be loaded, texts
/// keep the font that they have.
class FontMgr {
public:
    static FontMgr& Instance();
    /// Has the set dropped and loaded again whenever the asset depot takes a new manifest.
    static void ConnectAssetHooks();

    /// Throws when the depot does not know the language's set.
    void initFont();
    /// Does nothing during a repair.
    void Clear();

    engine::Handle<engine::Font> getFontByIndex(FontType index);
    float getFontScaleByType(FontType index);
    void applyFont(engine::TextGraphic& text, FontType fontIndex);

private:
    /// False when there is still no set.
    bool EnsureLoaded();
    std::string NameOfSet() const;

    engine::Handle<FontLangAsset> _currentFont;
    RefSetPtr _currentRefset;
    std::string _currentFontName;  ///< The language of the set.
    std::string m_currentFontAssetName;
};

}  // namespace BraskEngine
