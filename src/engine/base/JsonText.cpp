#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

/// Builds a value from the parser's events.
class JsonBuilder final : public nlohmann::json::json_sax_t {
public:
    Json TakeResult() { return std::move(m_root); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        return value > INT64_MAX ? Put(static_cast<double>(value)) : Put(value);
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    // The parser clears its buffer before it reads the next token, so the text can be taken rather than copied.
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        m_name = name;
        return true;
    }

    // Leaves out the library's prefix, and its quotation of the input, which may be a secret.
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        std::string_view reason = error.what();
        reason.remove_prefix(reason.find(' ') + 1);
        throw Error("Invalid JSON: {}.", reason.substr(0, reason.find("; last read")));
    }

private:
    // Copying, writing and destroying a value recurse, so outside data must not choose the depth.
    static constexpr size_t kDeepest = 512;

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
        if (m_open.size() == kDeepest) {
            throw Error("Invalid JSON: it is nested more than {} deep.", kDeepest);
        }
        m_open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    Json m_root;
    std::vector<Json*> m_open;
    std::string m_name;
};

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

    void Write(const Json::Object::value_type& member) {
        WriteString(member.first);
        Append(m_indent > 0 ? ": " : ":");
        Write(member.second);
    }

    template <class Items>
    void WriteAll(char open, const Items& items, char close) {
        m_text += open;
        ++m_depth;
        for (const auto& item : items) {
            Append(&item == &items.front() ? "" : ",");
            BreakLine();
            Write(item);
        }
        --m_depth;
        if (!items.empty()) {
            BreakLine();
        }
        m_text += close;
    }

    void BreakLine() {
        if (m_indent > 0) {
            m_text.append("\n").append(m_depth * m_indent, ' ');
        }
    }

    // A whole double keeps a fraction, so that it is read back as a double.
    void WriteDouble(double value) {
        const std::string text = std::isfinite(value) ? fmt::format("{}", value) : "null";
        Append(text);
        Append(text.find_first_not_of("-0123456789") == std::string::npos ? ".0" : "");
    }

    void WriteString(std::string_view text) {
        constexpr std::u32string_view kEscaped = U"\"\\\b\f\n\r\t";
        constexpr std::string_view kEscapes = "\"\\bfnrt";
        m_text += '"';
        for (size_t offset = 0; offset < text.size();) {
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
    JsonBuilder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.TakeResult();
}

Json Json::ParseFile(std::string_view path) {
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
