/*
 * Collects form entries and turns them into a request body together with its content type. Whether
 * an entry has a file name decides the format of the whole form. The boundary is made anew for
 * each multipart encoding, so two encodings of the same form differ.
 */
#include "engine/web/WebForm.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/web/Url.h"

namespace engine {
namespace {

/// Keeps a text from ending its quotes or its header line.
std::string ForHeader(std::string_view text) {
    return Text::Replace(Text::Replace(Text::Replace(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

std::string RandomBoundary() {
    std::random_device random;
    // The contents are not searched for the boundary; 128 random bits make a clash practically
    // impossible.
    return fmt::format("brask{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

}  // namespace

void WebForm::AddField(std::string_view name, std::string_view value) {
    // The empty file name marks a plain field. The type is used only if another entry makes the
    // form multipart.
    m_entries.push_back({std::string(name), std::string(value), "", "text/plain; charset=utf-8"});
}

void WebForm::AddField(std::string_view name, double value) {
    AddField(name, ToText(value));
}

void WebForm::AddBinaryData(std::string_view name, std::string bytes, std::string_view fileName,
                            std::string_view mimeType) {
    // The file name is never left empty, so a single call makes Encode choose multipart, even with
    // no bytes.
    m_entries.push_back({std::string(name), std::move(bytes),
                         fileName.empty() ? fmt::format("{}.dat", name) : std::string(fileName),
                         std::string(mimeType.empty() ? "application/octet-stream" : mimeType)});
}

WebForm::Encoded WebForm::Encode() const {
    const bool hasFile = std::ranges::any_of(m_entries, [](const Entry& entry) { return !entry.fileName.empty(); });
    return hasFile ? EncodeAsMultipart() : EncodeAsQuery();
}

WebForm::Encoded WebForm::EncodeAsQuery() const {
    std::string body;
    for (const Entry& entry : m_entries) {
        // Each entry adds at least "=", so the body is empty only before the first. The fields
        // "a"=1 and "b c"=2 give "a=1&b+c=2".
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Url::Escape(entry.name), Url::Escape(entry.content));
    }
    return {"application/x-www-form-urlencoded", std::move(body)};
}

WebForm::Encoded WebForm::EncodeAsMultipart() const {
    const std::string boundary = RandomBoundary();
    std::string body;
    for (const Entry& entry : m_entries) {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, ForHeader(entry.name));
        if (!entry.fileName.empty()) {
            body += fmt::format("; filename=\"{}\"", ForHeader(entry.fileName));
        }
        body += fmt::format("\r\nContent-Type: {}\r\n\r\n", ForHeader(entry.mimeType));
        // The content goes in as raw bytes. The line break after it belongs to the next boundary,
        // not to the content.
        body.append(entry.content).append("\r\n");
    }
    // The two dashes at the end mark the last boundary.
    body += fmt::format("--{}--\r\n", boundary);
    return {"multipart/form-data; boundary=" + boundary, std::move(body)};
}

void WebForm::Describe(ClassBuilder<WebForm>& type) {
    type.Constructor<>()
        .Method("AddField", Overload<std::string_view, std::string_view>(&WebForm::AddField), Scripted)
        .Method("AddField", Overload<std::string_view, double>(&WebForm::AddField), Scripted)
        .Method("AddBinaryData", &WebForm::AddBinaryData, Scripted)
        .Defaults({"", ""});
}

}  // namespace engine
