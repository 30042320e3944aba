/*
 * Keeps two language codes, the current one and that of the resources, in memory and in one text
 * file as `current|resources`. The first `GetCurlanguage` reads that file, derives the file mask
 * and tells the Android activity; `SetCurlanguage` sets the code and mask, writes the file and
 * tells it again. The other getters read the fields as they stand, so before either call they see
 * empty codes and mask 0.
 */
#include "ui/text/LanguageMgr.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"

namespace BraskEngine {

using namespace engine;

namespace {

struct Language {
    std::string_view code;
    int mask;
    std::string_view forSdk;
    std::string_view forPlatform;
};

constexpr Language kLanguages[] = {
    {LanguageMgr::En, LanguageMgr::LangFileMaskEN, "en", "en-us"},
    {LanguageMgr::Tw, LanguageMgr::LangFileMaskTW, "zh-tw", "zh-zh"},
    {LanguageMgr::Cn, LanguageMgr::LangFileMaskCN, "zh-cn", "zh-cn"},
    {LanguageMgr::Th, LanguageMgr::LangFileMaskTH, "th", "th-th"},
    {LanguageMgr::Ru, LanguageMgr::LangFileMaskRU, "ru", "ru-ru"},
    {LanguageMgr::Kr, LanguageMgr::LangFileMaskKR, "ko", "kr-kr"},
};

// A code outside the table gets mask 0, itself as the SDK code and an empty platform code. That
// result views the caller's string and must not outlive it.
Language LanguageOf(std::string_view code) {
    const auto found = std::ranges::find(kLanguages, code, &Language::code);
    return found != std::end(kLanguages) ? *found : Language{code, LanguageMgr::LangFileMaskAll, code, ""};
}

std::string FilePath() {
    return BraskClient::Define::UserDataPath() + "/langugae.txt";
}

}  // namespace

LanguageMgr& LanguageMgr::Instance() {
    static LanguageMgr instance;
    return instance;
}

std::string LanguageMgr::GetValidLanguage(std::string_view lang) {
    return std::string(std::ranges::find(LangArr, lang) != LangArr.end() ? lang : En);
}

// The system language is only logged; the result does not depend on it.
std::string LanguageMgr::GetDefaultlanguage() {
    Debugger::Log(Concat("GetDefaultlanguage: ", Application::SystemLanguage(), "  languageType ", Cn));
    return std::string(Cn);
}

int LanguageMgr::GetLangType(std::string_view lang) {
    return LanguageOf(lang).mask;
}

std::string LanguageMgr::GetCurlanguage(bool isForSDK) {
    // An empty code means that nothing is loaded yet. `ReadFile` leaves a code behind, so this
    // block does not run again.
    if (m_CurLanguage.empty()) {
        ReadFile();
        m_CurLangFileMask = GetLangType(m_CurLanguage);
        SendLanguage();
    }
    return isForSDK ? std::string(LanguageOf(m_CurLanguage).forSdk) : m_CurLanguage;
}

void LanguageMgr::SetCurlanguage(std::string_view language) {
    if (language.empty()) {
        return;
    }
    // The code is not checked against `LangArr`. An unknown one is kept with mask 0, and turns
    // into English when the file is next read.
    m_CurLanguage = language;
    m_CurLangFileMask = GetLangType(language);
    WriteFile("新语言写入 ");
    SendLanguage();
}

std::string LanguageMgr::GetLanguageForPlatForm() const {
    return std::string(LanguageOf(m_CurLanguage).forPlatform);
}

void LanguageMgr::SendLanguage() const {
    try {
        Host::CurrentActivity()->Call("setLanguage", m_CurLanguage);
        Debugger::Log("SetCurlanguage call");
    } catch (const std::exception& error) {
        // A failed call is only logged, so the language that was just chosen stays in force.
        Debugger::LogError(Concat("SetCurlanguage error:", error.what()));
    }
}

void LanguageMgr::UpdateCurReslanguage() {
    if (CheckResLanguageComplete()) {
        Debugger::Log("no need UpdateCurReslanguage  m_CurResLanguage " + m_CurResLanguage);
        return;
    }
    // After a switch from `cn` to `en` the file holds `en|cn`; this makes it `en|en`.
    m_CurResLanguage = m_CurLanguage;
    WriteFile("SetCurReslanguage ");
}

std::string LanguageMgr::getLangStr() const {
    return m_CurResLanguage.empty() ? m_CurLanguage : m_CurLanguage + "|" + m_CurResLanguage;
}

void LanguageMgr::ReadFile() {
    const std::string path = FilePath();
    if (!Files::IsFile(path)) {
        m_CurLanguage = GetDefaultlanguage();
        // Only the bare code is written. The resource language stays empty, so
        // `CheckResLanguageComplete` is false until `UpdateCurReslanguage` runs.
        Files::Replace(path, m_CurLanguage);
        return;
    }
    const std::vector<std::string> pieces = Text::Split(Files::ReadText(path), '|');
    m_CurLanguage = GetValidLanguage(pieces[0]);
    // A file without `|` leaves the resource language empty. Unlike the first piece, the second is
    // taken as it is.
    if (pieces.size() > 1) {
        m_CurResLanguage = pieces[1];
    }
}

void LanguageMgr::WriteFile(std::string_view logPrefix) const {
    const std::string path = FilePath();
    const std::string text = getLangStr();
    Files::Replace(path, text);
    Debugger::Log(Concat(logPrefix, path, "   ", text));
}

}  // namespace BraskEngine
