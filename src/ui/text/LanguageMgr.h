#pragma once

#include <array>
#include <string>
#include <string_view>

namespace BraskEngine {

/// Knows the language of the screens and that of the resources on disk, and keeps both in the user's language file.
class LanguageMgr {
public:
    static constexpr std::string_view En = "en";
    static constexpr std::string_view Tw = "tw";
    static constexpr std::string_view Cn = "cn";
    static constexpr std::string_view Th = "th";
    static constexpr std::string_view Ru = "ru";
    static constexpr std::string_view Kr = "kr";
    static constexpr std::array LangArr = {En, Tw, Cn, Th, Ru, Kr};

    static constexpr int LangFileMaskAll = 0;
    static constexpr int LangFileMaskEN = 1;
    static constexpr int LangFileMaskTW = 2;
    static constexpr int LangFileMaskCN = 4;
    static constexpr int LangFileMaskTH = 8;
    static constexpr int LangFileMaskRU = 16;
    static constexpr int LangFileMaskKR = 32;

    static LanguageMgr& Instance();

    /// Any code that is not ours gives English.
    static std::string GetValidLanguage(std::string_view lang);
    static std::string GetDefaultlanguage();
    /// The language's file mask, or 0.
    static int GetLangType(std::string_view lang);

    /// The first call reads the language file, or writes it. The SDK spells three languages in its own way.
    std::string GetCurlanguage(bool isForSDK = false);
    void SetCurlanguage(std::string_view language);
    std::string GetLanguageForPlatForm() const;
    int GetCurLangMask() const { return m_CurLangFileMask; }
    /// Tells the Android side.
    void SendLanguage() const;

    const std::string& GetCurReslanguage() const { return m_CurResLanguage; }
    /// Notes that the resources of the current language are now on disk.
    void UpdateCurReslanguage();
    bool CheckResLanguageComplete() const { return m_CurResLanguage == m_CurLanguage; }

    /// The text of the language file.
    std::string getLangStr() const;

private:
    void ReadFile();
    void WriteFile(std::string_view logPrefix) const;

    std::string m_CurLanguage;
    std::string m_CurResLanguage;
    int m_CurLangFileMask = 0;
};

}  // namespace BraskEngine
