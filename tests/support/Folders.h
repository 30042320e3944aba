#pragma once

#include <string>
#include <string_view>

namespace test {

/// The absolute path of a file in the checkout.
std::string SourcePath(std::string_view relative);

/// The absolute path of one of our programs in this build, such as "brask-serve".
std::string ProgramPath(std::string_view name);

/// A fresh folder that goes away with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view relative) const;

    /// Makes the folders on the way, and returns the file's full path.
    std::string Write(std::string_view relative, std::string_view content) const;
    std::string Read(std::string_view relative) const;
    bool Has(std::string_view relative) const;

private:
    std::string m_path;
};

}  // namespace test
