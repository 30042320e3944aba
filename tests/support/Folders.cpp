/*
 * Finds source files and built programs for tests, and gives a test a scratch folder whose
 * relative paths all resolve through operator/ and whose contents are deleted with the object.
 */
#include "tests/support/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Error.h"

namespace test {

namespace fs = std::filesystem;

std::string SourcePath(std::string_view relative) {
    return fs::path(BRASK_SOURCE_DIR) / relative;
}

std::string ProgramPath(std::string_view name) {
    // The link names the running test binary, so the program has to lie in the same directory as
    // that binary.
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

TempFolder::TempFolder() : m_path(fs::temp_directory_path() / "brask-test-XXXXXX") {
    // mkdtemp overwrites the six X's in place, so m_path holds the real name from here on.
    if (!mkdtemp(m_path.data())) {
        throw engine::Error("Cannot make the folder {}.", m_path);
    }
}

TempFolder::~TempFolder() {
    // With an error code to fill, remove_all reports a failed deletion there and does not throw it
    // out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::operator/(std::string_view relative) const {
    return fs::path(m_path) / relative;
}

std::string TempFolder::Write(std::string_view relative, std::string_view content) const {
    const fs::path path = *this / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(std::string_view relative) const {
    const std::ifstream file(*this / relative, std::ios::binary);
    if (!file) {
        throw engine::Error("Cannot read {}.", *this / relative);
    }
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool TempFolder::Has(std::string_view relative) const {
    return fs::exists(*this / relative);
}

}  // namespace test
