/*
 * Feeds arbitrary bytes to the text parsers and formatters. They may refuse input by throwing
 * Error, while another exception, a crash or a failed Require ends the run.
 */
#include <cstdlib>

#include "engine/base/Base64.h"
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace {

using namespace engine;

void Require(bool holds) {
    if (!holds) {
        // Aborting is no exception, so MayRefuse can't swallow a failed check made inside it.
        std::abort();
    }
}

template <class Function>
void MayRefuse(Function function) {
    try {
        function();
    } catch (const Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const std::string_view text(bytes, size);
    Require(Text::FromUtf16(Text::ToUtf16(text)) == Text::Sanitize(text));
    MayRefuse([text] { Format(text, -1234.5678, INT64_MIN, 1e-30f, Text::Trim(text)); });
    MayRefuse([text] { Base64::Decode(text); });
    // Text that is no date falls back to a default DateTime, so the same bytes still get tried as
    // a format.
    MayRefuse([text] { DateTime::TryParse(text).value_or(DateTime()).Format(text); });
    MayRefuse([text] {
        const Json json = Json::Parse(text);
        Require(Json::Parse(json.Dump(2)) == json);
    });
    return 0;
}
