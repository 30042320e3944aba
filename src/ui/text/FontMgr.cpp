#include "ui/text/FontMgr.h"

#include "assets/AssetHooks.h"
#include "core/Debugger.h"
#include "ui/text/LanguageMgr.h"

namespace BraskEngine {

using namespace engine;

FontMgr& FontMgr::Instance() {
    static FontMgr instance;
    return instance;
}

void FontMgr::ConnectAssetHooks() {
    AssetHooks::Fonts::ClearCurrentFont = [] { Instance().Clear(); };
    AssetHooks::Fonts::LoadCurrentFont = [] { Instance().initFont(); };
}

void FontMgr::initFont() {
    const std::string lang = LanguageMgr::Instance().GetCurlanguage();
    if (lang == _currentFontName && _currentFont) {
        return;
    }
    Debugger::Log("FontMgr initFont start " + lang);
    Clear();
    _currentFontName = lang;
    m_currentFontAssetName = Format("FontLangAsset_{0}", lang);
    // A language that a damaged language file or a script names, but for which no set was shipped, would leave every
    // text without a font and the start stuck; the default language's set stands in.
    if (!AssetDepot::ExistResource(m_currentFontAssetName)) {
        const std::string fallback = Format("FontLangAsset_{0}", LanguageMgr::Cn);
        Debugger::LogError(Concat("FontMgr has no font set ", m_currentFontAssetName, ", and takes ", fallback));
        m_currentFontAssetName = fallback;
    }
    // A set that a repair kept is still held, and goes with the next `Clear`.
    if (!_currentRefset) {
        _currentRefset = RefSet::New();
    }
    DestroyImmediate(_currentFont);
    // A copy, because `Clear` empties the set, while the depot may hand out the same asset again.
    if (const auto asset = AssetDepot::LoadAsset(m_currentFontAssetName, _currentRefset).As<FontLangAsset>()) {
        _currentFont = CreateObject<FontLangAsset>();
        _currentFont->SetName(asset->Name());
        _currentFont->fontList = asset->fontList;
    }
    Debugger::Log(Concat("FontMgr initFont end ", m_currentFontAssetName, " ", NameOfSet()));
}

void FontMgr::Clear() {
    Debugger::Log("FontMgr Clear " + m_currentFontAssetName);
    if (AssetHooks::Updates::GetRepairing()) {
        return;
    }
    Debugger::Log("FontMgr Clear " + NameOfSet());
    if (const Handle<FontLangAsset> set = std::exchange(_currentFont, nullptr)) {
        set->destroy();
        DestroyImmediate(set);
    }
    if (_currentRefset) {
        std::exchange(_currentRefset, nullptr)->ReleaseRef();
    }
    _currentFontName.clear();
    m_currentFontAssetName.clear();
}

Handle<Font> FontMgr::getFontByIndex(FontType index) {
    return EnsureLoaded() ? _currentFont->getFontByIndex(index) : nullptr;
}

float FontMgr::getFontScaleByType(FontType index) {
    return EnsureLoaded() ? _currentFont->getFontScaleByType(index) : 1;
}

void FontMgr::applyFont(TextGraphic& text, FontType fontIndex) {
    if (EnsureLoaded()) {
        _currentFont->applyFont(text, fontIndex);
    }
}

bool FontMgr::EnsureLoaded() {
    if (!_currentFont) {
        initFont();
    }
    return static_cast<bool>(_currentFont);
}

std::string FontMgr::NameOfSet() const {
    return _currentFont ? _currentFont->Name() : "";
}

}  // namespace BraskEngine
