/*
 * Turns shader text into a definition in one run over its lines. Parser applies directives as it
 * meets them, expands includes by recursion, and copies the remaining lines into the code of the
 * current pass. Whatever comes before the first pass goes to a shared definition, and each new
 * pass starts as a copy of that. The stack of open files supplies the place for errors and for the
 * origin of code lines. ShaderNameOf repeats only the scan, to find the name.
 */
#include "engine/graphics/shader/ShaderParser.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/graphics/shader/EngineShaders.h"
#include "engine/graphics/shader/StateDirectives.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

using Words = std::span<const std::string>;

constexpr int kMaxLines = 200'000;
constexpr size_t kMaxPasses = 64;
constexpr size_t kMaxIncludeDepth = 32;

/// Splits at blanks outside double quotes, up to a comment.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    while (line = Text::TrimStart(line, " \t"), !line.empty() && !line.starts_with("//")) {
        const bool isQuoted = line.starts_with('"');
        // A quote counts only at the start of a word: `tag "a b" // c` gives `tag` and `a b`, and
        // `""` gives an empty word. Likewise `x//y` is one word, as a comment must start where a
        // word could.
        const size_t end = isQuoted ? line.find('"', 1) : std::min(line.find_first_of(" \t"), line.size());
        if (end == std::string_view::npos) {
            throw Error("A quote is not closed.");
        }
        words.emplace_back(isQuoted ? line.substr(1, end - 1) : line.substr(0, end));
        line.remove_prefix(isQuoted ? end + 1 : end);
    }
    return words;
}

/// Jumps from mark to mark: shaders are long, and most of their lines hold no comment at all.
bool EndsInsideComment(std::string_view line, bool isInside) {
    for (size_t at = 0;;) {
        if (isInside) {
            const size_t end = line.find("*/", at);
            if (end == std::string_view::npos) {
                return true;
            }
            isInside = false;
            at = end + 2;
            continue;
        }
        const size_t slash = line.find('/', at);
        if (slash == std::string_view::npos || slash + 1 == line.size() || line[slash + 1] == '/') {
            return false;
        }
        isInside = line[slash + 1] == '*';
        at = slash + (isInside ? 2 : 1);
    }
}

/// Takes the next line off the text, which ends at "\r\n", "\r" or "\n".
std::string_view NextLine(std::string_view& text) {
    size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    const std::string_view line = text.substr(0, end);
    // The minimum keeps a last line without a line end from being cut past the end of the text.
    // "\r\n" is taken as one end, or it would count as an additional empty line.
    text.remove_prefix(text.substr(end).starts_with("\r\n") ? end + 2 : std::min(end + 1, text.size()));
    return line;
}

/// Whether each step of the path is a name, which most includes' are.
bool IsPlainPath(std::string_view path) {
    for (size_t start = 0;;) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view step = path.substr(start, end - start);
        // A leading, trailing or doubled slash gives an empty step, and so does an empty path.
        if (step.empty() || step == "." || step == "..") {
            return false;
        }
        if (end == path.size()) {
            return true;
        }
        start = end + 1;
    }
}

std::string WithoutDotSteps(std::string_view path) {
    if (IsPlainPath(path)) {
        return std::string(path);
    }
    std::vector<std::string> steps;
    for (std::string& step : Text::Split(path, '/', Text::EmptyParts::Drop)) {
        // A ".." removes the step before it, but stays when there is none to remove: "a/b/../c"
        // becomes "a/c", and "a/../../x" becomes "../x".
        if (step == ".." && !steps.empty() && steps.back() != "..") {
            steps.pop_back();
        } else if (step != ".") {
            steps.push_back(std::move(step));
        }
    }
    return Text::Join(steps, "/");
}

void RequireCount(Words words, size_t count, std::string_view form) {
    if (words.size() != count) {
        throw Error("Expected \"{}\".", form);
    }
}

ShaderName Identifier(const std::string& word) {
    // The parameter is unsigned because the C character functions are undefined for negative
    // values, which a plain char can hold for non-ASCII text.
    const bool isWord = std::ranges::all_of(word, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (word.empty() || !isWord || std::isdigit(static_cast<unsigned char>(word.front()))) {
        throw Error("\"{}\" is not an identifier.", word);
    }
    return word;
}

template <class T, size_t kCount>
T Choose(std::string_view word, const std::pair<std::string_view, T> (&choices)[kCount], std::string_view what) {
    for (const auto& [name, value] : choices) {
        if (name == word) {
            return value;
        }
    }
    throw Error("\"{}\" is no {}.", word, what);
}

int ParseQueue(std::string_view word) {
    // A plain number is tried first, so that a leading minus is read as part of it and not as an
    // offset from a nameless queue.
    if (const std::optional<std::int16_t> number = Text::TryParse<std::int16_t>(word)) {
        return *number;
    }
    // "Geometry+10" splits at the sign into the base "Geometry" and the offset "+10". Without a
    // sign the whole word is the name.
    const size_t sign = word.find_first_of("+-");
    const int base = Choose<int>(word.substr(0, sign),
                                 {{"Background", RenderQueue::kBackground},
                                  {"Geometry", RenderQueue::kGeometry},
                                  {"AlphaTest", RenderQueue::kAlphaTest},
                                  {"Transparent", RenderQueue::kTransparent},
                                  {"Overlay", RenderQueue::kOverlay}},
                                 "queue");
    return base + (sign == std::string_view::npos ? 0 : Text::Parse<std::int16_t>(word.substr(sign)));
}

ShaderProperty ParseProperty(Words words) {
    using enum ShaderProperty::Type;
    if (words.size() < 3) {
        throw Error("Expected \"property TYPE NAME DEFAULT\".");
    }
    ShaderProperty property = {Identifier(words[1])};
    property.type = Choose<ShaderProperty::Type>(
        words[0], {{"float", Float}, {"vector", Vector}, {"color", Color}, {"texture", Texture}}, "type of property");
    const Words values = words.subspan(2);
    // In "color _Tint 1 1 1 1" the type and name leave four values, as a colour needs; a texture's
    // single value is a word and not a number.
    const size_t expected = property.type == Vector || property.type == Color ? 4 : 1;
    if (values.size() != expected) {
        throw Error("The default of a {} is {} value(s), not {}.", words[0], expected, values.size());
    }
    if (property.type == Texture) {
        using enum DefaultTexture;
        property.texture = Choose<DefaultTexture>(
            values[0], {{"black", Black}, {"white", White}, {"grey", Grey}, {"bump", Bump}}, "default texture");
        return property;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        property.value[static_cast<int>(i)] = Text::Parse<float>(values[i]);
    }
    return property;
}

class Parser {
public:
    explicit Parser(const IncludeReader& readInclude) : m_readInclude(readInclude) {}

    ShaderDefinition Parse(std::string_view text, const std::string& path) {
        // This entry stays open for the whole parse, so the other methods can use m_open.back()
        // without a check.
        m_open.push_back({path});
        try {
            ReadLines(text);
        } catch (const Error& error) {
            // An error skips the pop in Include, so the top of the stack is still the file that
            // holds the fault, even deep inside includes.
            throw Error("{}:{}: {}", m_open.back().path, m_open.back().line, error.what());
        }
        if (m_shader.passes.empty()) {
            throw Error("{}: There is no \"#pragma pass\" or \"#pragma kernel\".", path);
        }
        if (m_shader.name.empty()) {
            m_shader.name = Files::StemOf(path);
        }
        // The result is moved out, so a Parser is good for one parse.
        return std::move(m_shader);
    }

private:
    struct OpenFile {
        std::string path;
        int line = 0;
        // True while the file's "#ifndef" still waits for its "#endif".
        bool isGuarded = false;
    };

    // Adding a pass may move the others in memory, so the reference must not be kept across
    // StartPass.
    PassDefinition& Pass() { return m_shader.passes.empty() ? m_shared : m_shader.passes.back(); }

    void Emit(std::string_view line) { Pass().code.AddLine(line, m_open.back().path, m_open.back().line); }

    void ReadLines(std::string_view text) {
        bool isInComment = false;
        for (std::string_view rest = Text::WithoutByteOrderMark(text); !rest.empty();) {
            const std::string_view line = NextLine(rest);
            ++m_open.back().line;
            // The count runs on through includes, so a short file that pulls in others many times
            // over still meets the limit.
            if (++m_lineCount > kMaxLines) {
                throw Error("With its includes the shader has more than {} lines.", kMaxLines);
            }
            // Inside a block comment the start is taken as empty, so a directive there is copied
            // like other text and not applied.
            const std::string_view start = isInComment ? "" : Text::TrimStart(line, " \t");
            if (start.starts_with("#pragma")) {
                ApplyPragma(SplitWords(start));
            } else if (start.starts_with("#include")) {
                Include(SplitWords(start));
            } else {
                isInComment = EndsInsideComment(line, isInComment);
                Emit(line);
            }
        }
    }

    std::pair<std::string, std::string> FindInclude(const std::string& name) const {
        // The folder of the including file is tried before the root: from "fx/a.shader", "b.glsl"
        // is looked for as "fx/b.glsl" and then as "b.glsl". If the folder is empty,
        // WithoutDotSteps drops the leading slash.
        const std::string beside = Files::FolderOf(m_open.back().path) + "/" + name;
        for (const std::string& path : {WithoutDotSteps(beside), WithoutDotSteps(name)}) {
            // The engine's files win over the reader's at the same path.
            std::optional<std::string> text = ReadEngineShaderFile(path);
            if (!text && m_readInclude && Files::IsSafeName(path)) {
                text = m_readInclude(path);
            }
            if (text) {
                return {path, std::move(*text)};
            }
        }
        throw Error("There is no file \"{}\" to include.", name);
    }

    /// Only the preprocessor knows whether an earlier include was inside a false `#if`, so it gets a guard to decide
    /// by.
    void Include(Words words) {
        RequireCount(words, 2, "#include \"FILE\"");
        const auto [path, text] = FindInclude(words[1]);
        // The guards work only in the preprocessor and cannot stop this expansion. Skipping a file
        // that is still open ends a cycle: when a includes b and b includes a, the second a adds
        // nothing.
        if (std::ranges::count(m_open, path, &OpenFile::path) > 0) {
            return;
        }
        if (m_open.size() == kMaxIncludeDepth) {
            throw Error("Includes are nested more than {} deep.", kMaxIncludeDepth);
        }
        // A path keeps the number it got on its first include, so that all its copies test the
        // same macro.
        const size_t guard = m_guards.try_emplace(path, m_guards.size()).first->second;
        // Emitted before the file is pushed, so that these two lines are traced to the "#include"
        // in the outer file.
        Emit(fmt::format("#ifndef INCLUDED_{}", guard));
        Emit(fmt::format("#define INCLUDED_{}", guard));
        m_open.push_back({path, 0, true});
        ReadLines(text);
        CloseGuard(m_open.back());
        m_open.pop_back();
    }

    void CloseGuard(OpenFile& file) {
        // The flag is cleared on the first call. If StartPass has closed the guard already, the
        // end of the include adds no second "#endif".
        if (std::exchange(file.isGuarded, false)) {
            Emit("#endif");
        }
    }

    void ApplyPragma(Words words) {
        if (words.size() < 2) {
            throw Error("The pragma is empty.");
        }
        const std::string& directive = words[1];
        const Words arguments = words.subspan(2);
        if (directive == "shader") {
            RequireCount(arguments, 1, "shader NAME");
            m_shader.name = arguments[0];
        } else if (directive == "queue") {
            RequireCount(arguments, 1, "queue QUEUE");
            // An offset can lead outside the valid queues, and such a value is moved to the
            // nearest end instead of refused: "queue -5" gives 0.
            m_shader.renderQueue = std::clamp(ParseQueue(arguments[0]), 0, RenderQueue::kLast);
        } else if (directive == "tag") {
            AddTag(arguments);
        } else if (directive == "property") {
            AddProperty(ParseProperty(arguments));
        } else if (directive == "keywords") {
            AddKeywords(arguments);
        } else if (directive == "pass" || directive == "kernel") {
            StartPass(arguments);
        } else if (!ApplyStateDirective(directive, arguments, Pass())) {
            throw Error("\"{}\" is no directive.", directive);
        }
    }

    void AddTag(Words words) {
        RequireCount(words, 2, "tag KEY VALUE");
        // "LightMode" belongs to a pass, and given before the first one it is inherited by all of
        // them. Other tags belong to the shader, wherever they stand.
        if (words[0] == "LightMode") {
            Pass().lightMode = words[1];
        } else {
            m_shader.tags[words[0]] = words[1];
        }
    }

    /// The first declaration holds, so that a shader can give an include's property another default.
    void AddProperty(const ShaderProperty& property) {
        if (std::ranges::count(m_shader.properties, property.name, &ShaderProperty::name) == 0) {
            m_shader.properties.push_back(property);
        }
    }

    void AddKeywords(Words words) {
        std::vector<ShaderName>& keywords = Pass().keywords;
        for (const std::string& word : words) {
            if (std::ranges::count(keywords, Identifier(word)) == 0) {
                keywords.emplace_back(word);
            }
        }
        // Keywords copied from the shared definition count towards the limit too.
        if (keywords.size() > PassDefinition::kMaxKeywords) {
            throw Error("A pass can have at most {} keywords.", PassDefinition::kMaxKeywords);
        }
    }

    void StartPass(Words words) {
        if (words.size() > 1) {
            throw Error("A name with spaces goes in double quotes.");
        }
        if (m_shader.passes.size() == kMaxPasses) {
            throw Error("A shader can have at most {} passes.", kMaxPasses);
        }
        // An include may hold whole passes, and its guard cannot span them.
        for (OpenFile& file : m_open) {
            // The "#endif" lands in the code that precedes the new pass, since Pass() still
            // returns the old one.
            CloseGuard(file);
        }
        // Must come after the guards are closed: for the first pass they are in m_shared, and a
        // copy made earlier would carry an "#ifndef" without its end.
        m_shader.passes.push_back(m_shared);
        Pass().name = words.empty() ? ShaderName() : ShaderName(words[0]);
    }

    // Only a reference, so the reader must outlive the parser. In ParseShader even the default
    // argument lives until the call is over.
    const IncludeReader& m_readInclude;
    ShaderDefinition m_shader;
    PassDefinition m_shared;
    std::vector<OpenFile> m_open;
    OrderedMap<std::string, size_t> m_guards;
    int m_lineCount = 0;
};

}  // namespace

ShaderDefinition ParseShader(std::string_view text, const std::string& path, const IncludeReader& readInclude) {
    return Parser(readInclude).Parse(text, path);
}

std::string ShaderNameOf(std::string_view text, const std::string& path) {
    std::string name;
    bool isInComment = false;
    for (std::string_view rest = Text::WithoutByteOrderMark(text); !rest.empty();) {
        const std::string_view line = NextLine(rest);
        const std::string_view start = isInComment ? "" : Text::TrimStart(line, " \t");
        if (!start.starts_with("#pragma")) {
            isInComment = !start.starts_with("#include") && EndsInsideComment(line, isInComment);
            continue;
        }
        try {
            const std::vector<std::string> words = SplitWords(start);
            if (words.size() == 3 && words[1] == "shader") {
                name = words[2];
            }
        } catch (const Error&) {
            // A faulty line is the parse's to refuse; only the name is wanted here.
        }
    }
    return name.empty() ? Files::StemOf(path) : name;
}

}  // namespace engine
