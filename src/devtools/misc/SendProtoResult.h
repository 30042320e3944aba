#pragma once

#include "engine/object/ClassBuilder.h"

#include <string>
#include <vector>

namespace BraskEngine {

/// The texts of received game messages that Lua captures, each made to read as a Lua table constructor. Lua stops
/// the capture with `m_isStopAddList`, and reads or clears the list itself. Main thread only.
class SendProtoResult {
    BRASK_CLASS(SendProtoResult)

public:
    static void ProtoResult(std::string_view text);

    static inline bool m_isStopAddList = false;
    static inline std::vector<std::string> m_downResultList;
};

/// The same for sent game messages.
class SendProtoUpStrokeResult {
    BRASK_CLASS(SendProtoUpStrokeResult)

public:
    static void SendProtoUpStroke(std::string_view text);

    static inline bool m_isStopAddList = false;
    static inline std::vector<std::string> m_upResultList;
};

/// A message dump with its spaces as "," and its square brackets as curly ones.
std::string ToLuaTableText(std::string_view text);

}  // namespace BraskEngine
