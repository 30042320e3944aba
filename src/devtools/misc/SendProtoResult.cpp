/*
 * Rewrites message dumps as Lua table text and appends them to two static lists, one for each
 * direction. Each list has its own stop flag, so one capture can be halted while the other goes
 * on.
 */
#include "devtools/misc/SendProtoResult.h"

namespace BraskEngine {

using namespace engine;

std::string ToLuaTableText(std::string_view text) {
    std::string table(text);
    // A swap of one character for another, so the length stays the same: "[1 [2 3]]" becomes
    // "{1,{2,3}}". Nothing is parsed, and all other characters pass through.
    for (char& c : table) {
        c = c == ' ' ? ',' : c == '[' ? '{' : c == ']' ? '}' : c;
    }
    return table;
}

void SendProtoResult::ProtoResult(std::string_view text) {
    if (!m_isStopAddList) {
        m_downResultList.push_back(ToLuaTableText(text));
    }
}

void SendProtoUpStrokeResult::SendProtoUpStroke(std::string_view text) {
    if (!m_isStopAddList) {
        m_upResultList.push_back(ToLuaTableText(text));
    }
}

void SendProtoResult::Describe(ClassBuilder<SendProtoResult>& type) {
    type.Constructor<>()
        .Method("ProtoResult", &ProtoResult, Scripted)
        .Field("m_isStopAddList", &m_isStopAddList, Scripted)
        .Field("m_downResultList", &m_downResultList, Scripted);
}

void SendProtoUpStrokeResult::Describe(ClassBuilder<SendProtoUpStrokeResult>& type) {
    type.Constructor<>()
        .Method("SendProtoUpStroke", &SendProtoUpStroke, Scripted)
        .Field("m_isStopAddList", &m_isStopAddList, Scripted)
        .Field("m_upResultList", &m_upResultList, Scripted);
}

}  // namespace BraskEngine
