#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// The fields and files of a POST, in order. It is sent URL-encoded, or as multipart data once it holds a file.
class WebForm {
    BRASK_CLASS(WebForm)

public:
    struct Encoded {
        std::string contentType;
        std::string body;
    };

    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, double value);
    /// The file name defaults to the field's name with ".dat", and the type to "application/octet-stream".
    void AddBinaryData(std::string_view name, std::string bytes, std::string_view fileName = {},
                       std::string_view mimeType = {});

    Encoded Encode() const;

private:
    struct Entry {
        std::string name;
        std::string content;
        std::string fileName;  ///< Empty for a plain field.
        std::string mimeType;
    };

    Encoded EncodeAsQuery() const;
    Encoded EncodeAsMultipart() const;

    std::vector<Entry> m_entries;
};

}  // namespace engine
