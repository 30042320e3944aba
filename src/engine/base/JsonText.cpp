/*
 * Turns JSON text into `Json` values and back. Parsing is driven by events: a hand-written reader
 * goes over the text first, and nlohmann's parser reads it again from the start if that reader
 * gives up. Both report to the same kind of builder, which keeps a stack of open containers and
 * puts each value in its final place as it arrives. The two attempts use separate builders, so a
 * half-built value from the first never reaches the result. Writing is a recursive walk over the
 * value that appends to one string.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

/// Builds a value from the parser's events.
class JsonBuilder final : public nlohmann::json::json_sax_t {
public:
    // Moves the root out, so call it once, after the whole text has been read.
    Json TakeResult() { return std::move(m_root); }

    // Returning true tells the parser to go on. Errors leave the builder as exceptions instead.
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // `Json` holds signed integers only. 9223372036854775807 stays an integer, while
        // 9223372036854775808 becomes a double and may lose digits when larger still.
        return value > INT64_MAX ? Put(static_cast<double>(value)) : Put(value);
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    // The parser clears its buffer before it reads the next token, so the text can be taken rather than copied.
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    // The size is a hint that text formats cannot give, so it is ignored.
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // One name is enough for any depth: a container is placed under its name when it opens,
        // before the keys inside it overwrite `m_name`.
        m_name = name;
        return true;
    }

    // Leaves out the library's prefix, and its quotation of the input, which may be a secret.
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        std::string_view reason = error.what();
        // Without a space `find` gives `npos`, and adding 1 wraps to 0, so nothing is cut off. In
        // the same way, the `substr` below keeps the whole reason when the marker is absent.
        reason.remove_prefix(reason.find(' ') + 1);
        throw Error("Invalid JSON: {}.", reason.substr(0, reason.find("; last read")));
    }

private:
    // Copying, writing and destroying a value recurse, so outside data must not choose the depth.
    static constexpr size_t kDeepest = 512;

    // Puts a value where the next one belongs and returns it there: as the root when nothing is
    // open, else at the end of the innermost open array, or under the last key of the innermost
    // open object.
    Json& Place(Json&& value) {
        if (m_open.empty()) {
            return m_root = std::move(value);
        }
        Json& parent = *m_open.back();
        return parent.IsArray() ? parent.Add(std::move(value)) : parent.Set(m_name, std::move(value));
    }

    bool Put(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        // The 513th container open at once throws. `QuickReader` recurses only after this call, so
        // the limit bounds its stack use too.
        if (m_open.size() == kDeepest) {
            throw Error("Invalid JSON: it is nested more than {} deep.", kDeepest);
        }
        // The pointer leads into the parent's storage, which may move when the parent grows. That
        // cannot happen while the child is open, because new values then go into the child.
        m_open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        // The container already sits in its parent, so closing it only makes the parent the target
        // again.
        m_open.pop_back();
        return true;
    }

    Json m_root;
    // The path from the root to the innermost open container. The pointers own nothing and lead
    // into `m_root`.
    std::vector<Json*> m_open;
    std::string m_name;
};

/// Reads the JSON that files and peers mostly hold, several times faster than the library, and gives up on all else:
/// a byte order mark, a number that the library would read otherwise, and every error. The library then reads the
/// text again, so that its results and its messages stay the only ones. What it accepts is a part of what the
/// library accepts, read to the same values in the same order of events.
class QuickReader {
public:
    // Keeps a view and a reference, so the text and the builder must outlive the reader.
    QuickReader(std::string_view text, JsonBuilder& builder) : m_text(text), m_builder(builder) {}

    /// False when the library must read the text. The builder may throw, as it does under the library.
    bool Read() {
        SkipSpace();
        if (!Value()) {
            return false;
        }
        SkipSpace();
        // Anything left after the value, as in `1 2`, makes the read fail even though the builder
        // already has a value.
        return m_at == m_text.size();
    }

private:
    // Expects `m_at` on the first byte of a value and leaves it just behind the last. A false from
    // any depth ends the whole read.
    bool Value() {
        if (m_at == m_text.size()) {
            return false;
        }
        switch (m_text[m_at]) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"':
                return String() && m_builder.string(m_buffer);
            case 't':
                return Word("true") && m_builder.boolean(true);
            case 'f':
                return Word("false") && m_builder.boolean(false);
            case 'n':
                return Word("null") && m_builder.null();
            default:
                return Number();
        }
    }

    bool Object() {
        ++m_at;
        // Comes before the members, so that the builder has the object open when they arrive.
        // `SIZE_MAX` is the library's sign for an unknown count.
        m_builder.start_object(SIZE_MAX);
        SkipSpace();
        if (Take('}')) {
            return m_builder.end_object();
        }
        do {
            SkipSpace();
            // This also refuses a comma before the closing brace: in `{"a":1,}` the brace stands
            // where a quotation mark must.
            if (m_at == m_text.size() || m_text[m_at] != '"' || !String()) {
                return false;
            }
            // Must precede `Value`, which reuses `m_buffer` for the strings it reads.
            m_builder.key(m_buffer);
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            if (!Value()) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take('}') && m_builder.end_object();
    }

    bool Array() {
        ++m_at;
        m_builder.start_array(SIZE_MAX);
        SkipSpace();
        // An empty array is settled here, because the loop demands a value each time round. `[1,]`
        // therefore fails: `Value` finds the bracket and no number.
        if (Take(']')) {
            return m_builder.end_array();
        }
        do {
            SkipSpace();
            if (!Value()) {
                return false;
            }
            SkipSpace();
        } while (Take(','));
        return Take(']') && m_builder.end_array();
    }

    /// Into `m_buffer`, from the opening quotation mark.
    bool String() {
        // The buffer may hold the last string, or be left over from a move by the builder;
        // clearing makes it usable in either case.
        m_buffer.clear();
        ++m_at;
        while (m_at < m_text.size()) {
            // Plain bytes are appended a run at a time, not one by one.
            const size_t plain = m_at;
            while (m_at < m_text.size() && IsPlain(static_cast<unsigned char>(m_text[m_at]))) {
                ++m_at;
            }
            m_buffer.append(m_text.substr(plain, m_at - plain));
            if (m_at == m_text.size()) {
                return false;
            }
            const auto byte = static_cast<unsigned char>(m_text[m_at]);
            if (byte == '"') {
                ++m_at;
                return true;
            }
            // A raw control byte, such as a line break inside the quotation marks, is neither an
            // escape nor 0x80 or above, so it ends the read.
            if (!(byte == '\\' ? Escape() : byte >= 0x80 && MultiByte())) {
                return false;
            }
        }
        return false;
    }

    static bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

    bool Escape() {
        if (++m_at == m_text.size()) {
            return false;
        }
        // The two tables run in parallel: `n` is at index 5 of the first, and the line feed at
        // index 5 of the second. Keep their order the same.
        constexpr std::string_view kNamed = "\"\\/bfnrt";
        constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        const char named = m_text[m_at++];
        if (const size_t found = kNamed.find(named); found != std::string_view::npos) {
            m_buffer += kMeant[found];
            return true;
        }
        if (named != 'u') {
            return false;
        }
        const std::optional<char32_t> unit = Hex();
        // A low surrogate is valid only as the second half of a pair.
        if (!unit || IsLowSurrogate(*unit)) {
            return false;
        }
        if (*unit < 0xD800 || *unit >= 0xDC00) {
            Text::AppendCodePoint(m_buffer, *unit);
            return true;
        }
        // A high surrogate is the first half of a pair written as two escapes.
        if (m_text.substr(m_at, 2) != "\\u") {
            return false;
        }
        m_at += 2;
        const std::optional<char32_t> low = Hex();
        if (!low || !IsLowSurrogate(*low)) {
            return false;
        }
        // Each half carries ten bits. D83D gives 0x3D, shifted to 0xF400, and DE00 gives 0x200;
        // with 0x10000 added the result is U+1F600.
        Text::AppendCodePoint(m_buffer, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
        return true;
    }

    static bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

    std::optional<char32_t> Hex() {
        // Keeps `first + 4` within the text.
        if (m_text.size() - m_at < 4) {
            return std::nullopt;
        }
        uint32_t value = 0;
        const char* first = m_text.data() + m_at;
        const auto [end, error] = std::from_chars(first, first + 4, value, 16);
        // `from_chars` stops without an error at the first byte that is no hexadecimal digit, so
        // `12G4` is caught only by where it ended.
        if (error != std::errc() || end != first + 4) {
            return std::nullopt;
        }
        m_at += 4;
        return static_cast<char32_t>(value);
    }

    /// A well-formed UTF-8 sequence, as the library checks it: no overlong forms, surrogates or values past U+10FFFF.
    bool MultiByte() {
        // Past the end this gives 0, which lies in none of the ranges below, so a sequence cut
        // short is refused without a check of its own.
        const auto byte = [this](size_t offset) {
            return m_at + offset < m_text.size() ? static_cast<unsigned char>(m_text[m_at + offset]) : 0;
        };
        const auto within = [](unsigned char value, unsigned char low, unsigned char high) {
            return value >= low && value <= high;
        };
        const unsigned char lead = byte(0);
        size_t length = 0;
        if (within(lead, 0xC2, 0xDF)) {
            length = within(byte(1), 0x80, 0xBF) ? 2 : 0;
        } else if (within(lead, 0xE0, 0xEF)) {
            // The second byte alone decides these cases: after E0, less than A0 would be an
            // overlong form, and after ED, more than 9F would be a surrogate.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            length = within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) ? 3 : 0;
        } else if (within(lead, 0xF0, 0xF4)) {
            // Likewise, F0 needs at least 90 to avoid an overlong form, and F4 at most 8F to stay
            // within U+10FFFF.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            length = within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) && within(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        m_buffer.append(m_text.substr(m_at, length));
        m_at += length;
        return length > 0;
    }

    /// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        const size_t first = m_at;
        Take('-');
        // After a leading zero no more digits are taken. `01` thus reads as 0, and the caller then
        // fails on the `1`, where it expects a separator or the end.
        if (!Take('0') && !Digits()) {
            return false;
        }
        bool isWhole = true;
        if (Take('.')) {
            isWhole = false;
            if (!Digits()) {
                return false;
            }
        }
        if (Take('e') || Take('E')) {
            isWhole = false;
            // At most one sign is taken, so `1e+-5` fails for want of digits.
            if (!Take('+')) {
                Take('-');
            }
            if (!Digits()) {
                return false;
            }
        }
        const char* begin = m_text.data() + first;
        const char* end = m_text.data() + m_at;
        if (isWhole && *begin == '-') {
            int64_t value = 0;
            // An integer below the range of `int64_t` makes `from_chars` report an error, which
            // leaves the number to the library.
            return std::from_chars(begin, end, value).ec == std::errc() && m_builder.number_integer(value);
        }
        if (isWhole) {
            uint64_t value = 0;
            // Takes values up to 18446744073709551615; the builder turns those too large for
            // `int64_t` into doubles.
            return std::from_chars(begin, end, value).ec == std::errc() && m_builder.number_unsigned(value);
        }
        // The library refuses what overflows, and reads what underflows by another way.
        double value = 0;
        const auto [last, error] = std::from_chars(begin, end, value);
        // `m_buffer` merely fills the parameter for the number's text, which the builder ignores.
        return error == std::errc() && last == end && std::isfinite(value) && m_builder.number_float(value, m_buffer);
    }

    bool Digits() {
        const size_t first = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            ++m_at;
        }
        return m_at > first;
    }

    bool Word(std::string_view word) {
        // `substr` shortens itself at the end of the text, so a cut-off `tru` just compares
        // unequal.
        if (m_text.substr(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    // Moves on only when the byte matches, so callers can try one alternative after another.
    bool Take(char wanted) {
        if (m_at < m_text.size() && m_text[m_at] == wanted) {
            ++m_at;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r' || m_text[m_at] == '\t')) {
            ++m_at;
        }
    }

    std::string_view m_text;
    JsonBuilder& m_builder;
    size_t m_at = 0;
    // Holds the last string or key, until the next `String` call or until the builder takes it.
    std::string m_buffer;
};

// Writes a value depth first. `Write` and `WriteAll` call each other for nested containers, and
// `m_depth` counts those open, for the indentation.
class JsonWriter {
public:
    explicit JsonWriter(int indent) : m_indent(indent) {}

    std::string TakeText() { return std::move(m_text); }

    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null:
                return Append("null");
            case Json::Kind::Bool:
                return Append(value.AsBool() ? "true" : "false");
            case Json::Kind::Integer:
                return Append(std::to_string(value.AsInt64()));
            case Json::Kind::Double:
                return WriteDouble(value.AsDouble());
            case Json::Kind::String:
                return WriteString(value.AsString());
            case Json::Kind::Array:
                return WriteAll('[', value.AsArray(), ']');
            case Json::Kind::Object:
                return WriteAll('{', value.AsObject(), '}');
        }
    }

private:
    void Append(std::string_view text) { m_text += text; }

    // An object's member. The name goes through `WriteString`, so it is escaped like any other
    // string.
    void Write(const Json::Object::value_type& member) {
        WriteString(member.first);
        Append(m_indent > 0 ? ": " : ":");
        Write(member.second);
    }

    // Serves arrays and objects alike, as the type of the item picks the `Write` overload. With an
    // indent of 2, `[1,2]` becomes a bracket, `1,` and `2` on lines of their own behind two
    // spaces, and a bracket at the margin.
    template <class Items>
    void WriteAll(char open, const Items& items, char close) {
        m_text += open;
        ++m_depth;
        for (const auto& item : items) {
            // The first item is known by its address, so that commas stand between items and none
            // follows the last.
            Append(&item == &items.front() ? "" : ",");
            BreakLine();
            Write(item);
        }
        // Lowered before the line break, so that the closing bracket lines up with the line that
        // opened it.
        --m_depth;
        // An empty container stays on one line, as `[]` or `{}`.
        if (!items.empty()) {
            BreakLine();
        }
        m_text += close;
    }

    void BreakLine() {
        // Zero and negative indents both give a single line.
        if (m_indent > 0) {
            m_text.append("\n").append(m_depth * m_indent, ' ');
        }
    }

    // A whole double keeps a fraction, so that it is read back as a double.
    void WriteDouble(double value) {
        // JSON has no notation for infinities and NaN, so they are written as `null` and read back
        // as null, not as a number.
        const std::string text = std::isfinite(value) ? fmt::format("{}", value) : "null";
        Append(text);
        // 3.0 is formatted as `3` and gets `.0` added. Text with a point, an exponent or the
        // letters of `null` is left alone.
        Append(text.find_first_not_of("-0123456789") == std::string::npos ? ".0" : "");
    }

    void WriteString(std::string_view text) {
        // Again two parallel tables: the line feed is at index 4 here, and `n` at index 4 below.
        constexpr std::u32string_view kEscaped = U"\"\\\b\f\n\r\t";
        constexpr std::string_view kEscapes = "\"\\bfnrt";
        m_text += '"';
        for (size_t offset = 0; offset < text.size();) {
            // The loop has no step of its own and relies on this call to move `offset` forward.
            const char32_t codePoint = Text::NextCodePoint(text, offset);
            if (const size_t escape = kEscaped.find(codePoint); escape != std::string_view::npos) {
                m_text += {'\\', kEscapes[escape]};
            } else if (codePoint < ' ') {
                Append(fmt::format("\\u{:04x}", static_cast<int>(codePoint)));
            } else {
                Text::AppendCodePoint(m_text, codePoint);
            }
        }
        m_text += '"';
    }

    std::string m_text;
    int m_indent;
    int m_depth = 0;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    // `quick` lives only within this `if`, so what a failed read has built is dropped. If the
    // builder throws for too deep a nesting, that error goes straight to the caller, without a
    // second read.
    if (JsonBuilder quick; QuickReader(text, quick).Read()) {
        return quick.TakeResult();
    }
    JsonBuilder builder;
    // The result needs no check, since `parse_error` throws instead of returning false.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.TakeResult();
}

Json Json::ParseFile(std::string_view path) {
    // Stands outside the `try`, so that only errors from parsing get the path put in front of them
    // here.
    const std::string text = Files::Read(path);
    try {
        return Parse(text);
    } catch (const Error& error) {
        throw Error("{}: {}", path, error.what());
    }
}

std::string Json::Dump(int indent) const {
    JsonWriter writer(indent);
    writer.Write(*this);
    return writer.TakeText();
}

}  // namespace engine
