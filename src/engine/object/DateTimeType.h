#pragma once

#include "engine/base/DateTime.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

/// Lets described members take and give a `DateTime`, which scripts know as `Engine.DateTime`.
void DescribeRecord(ClassBuilder<DateTime>& type);

}  // namespace engine
