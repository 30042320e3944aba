#pragma once

#include <string>

#include "engine/base/Json.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Texture2D;
}

/// The result of an `HttpRequest`. What a request does not produce stays empty.
class EventDate {
    BRASK_CLASS(EventDate)

public:
    enum class ContentType { Image = 1, Text = 2, Other = 3 };

    std::string m_url;
    std::string m_content;
    std::string m_error;  ///< Empty on success.
    engine::Handle<engine::Texture2D> m_texture;
    engine::Json m_json;
    ContentType m_type = {};  ///< Only scripts set it.
};
