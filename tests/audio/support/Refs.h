#pragma once

#include <memory>
#include <string>

#include "audio/OrvaneRefs.h"

namespace test {

/// References to named objects of the sound engine, as content would hold them.
std::shared_ptr<Orvane::Refs::AudioEventExt> EventRef(const std::string& name, bool stopOnDisable = false,
                                                      float fadeOutTime = 0.2f);
std::shared_ptr<Orvane::Refs::StateExt> StateRef(const std::string& group, const std::string& state,
                                                 bool resetOnDisable = false);
std::shared_ptr<Orvane::Refs::Switch> SwitchRef(const std::string& group, const std::string& value);
std::shared_ptr<Orvane::Refs::RTPC> ParameterRef(const std::string& name);

}  // namespace test
