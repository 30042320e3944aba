/*
 * Converts text between UTF-8 and code page 936 with ICU. Each direction opens a pair of
 * converters for the one call and passes them to a shared loop in opposite roles, and the owning
 * pointers close them on return or throw. No converter is kept between calls, so calls do not
 * share conversion state.
 */
#include "engine/text/CodePage936.h"

#include <unicode/ucnv.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr const char* kConverterName = "windows-936";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter Open(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    if (U_FAILURE(error)) {
        throw std::runtime_error(std::string("the text converter \"") + name + "\" is missing: " + u_errorName(error));
    }
    return converter;
}

/// Runs `from` into `to` through UTF-16 with substitution, which ICU does for both directions.
std::string Convert(UConverter* to, UConverter* from, std::string_view text) {
    std::string out;
    // The extra 4 keep the buffer from being empty for empty text, so doubling it can make
    // progress; 3 bytes of text start with 16.
    out.resize(text.size() * 4 + 4);
    while (true) {
        UErrorCode error = U_ZERO_ERROR;
        char* write = out.data();
        const char* read = text.data();
        ucnv_resetToUnicode(from);
        ucnv_resetFromUnicode(to);
        ucnv_convertEx(to, from, &write, out.data() + out.size(), &read, text.data() + text.size(), nullptr, nullptr,
                       nullptr, nullptr, true, true, &error);
        // An overflow is a failure code too, so it has to be caught before the general check. The
        // retry converts from the first byte again.
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() * 2);
            continue;
        }
        if (U_FAILURE(error)) {
            throw std::runtime_error(std::string("code page 936 conversion failed: ") + u_errorName(error));
        }
        out.resize(static_cast<size_t>(write - out.data()));
        return out;
    }
}

}  // namespace

std::string CodePage936::FromUtf8(std::string_view text) {
    Converter utf8 = Open("UTF-8");
    Converter page = Open(kConverterName);
    UErrorCode error = U_ZERO_ERROR;
    // Bytes that are no UTF-8 first become U+FFFD, which the page lacks, so they end as the same
    // "?" as unmapped characters.
    ucnv_setSubstChars(page.get(), "?", 1, &error);
    return Convert(page.get(), utf8.get(), text);
}

std::string CodePage936::ToUtf8(std::string_view bytes) {
    Converter utf8 = Open("UTF-8");
    Converter page = Open(kConverterName);
    return Convert(utf8.get(), page.get(), bytes);
}

void CodePage936::Describe(ClassBuilder<CodePage936>& type) {
    type.Method("FromUtf8", &CodePage936::FromUtf8, Scripted).Method("ToUtf8", &CodePage936::ToUtf8, Scripted);
}

}  // namespace engine
