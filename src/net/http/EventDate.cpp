/*
 * Registers EventDate with the script layer, so that scripts can create one and use its fields.
 * All but m_json are bound straight to their members; that one goes through JsonOf and SetJson,
 * which convert between engine::Json and script values.
 */
#include "net/http/EventDate.h"

#include "engine/graphics/Texture2D.h"
#include "lua/LuaJson.h"

using namespace engine;

namespace {

Value JsonOf(EventDate& record) {
    return BraskClient::LuaJson::ToValue(record.m_json);
}

void SetJson(EventDate& record, const LuaValue& value) {
    record.m_json = BraskClient::LuaJson::FromLua(value);
}

}  // namespace

void EventDate::Describe(ClassBuilder<EventDate>& type) {
    BRASK_ENUM(ContentType, Image, Text, Other);
    type.Constructor<>()
        .Field("m_url", &EventDate::m_url, Scripted)
        .Field("m_content", &EventDate::m_content, Scripted)
        .Field("m_error", &EventDate::m_error, Scripted)
        .Field("m_texture", &EventDate::m_texture, Scripted)
        .ExtensionProperty("m_json", &JsonOf, &SetJson, Scripted)
        .Field("m_type", &EventDate::m_type, Scripted);
}
