#pragma once

namespace brask::render {

/// The post stack's classes, and its effects in the order that the stack learns them.
void RegisterPostTypes();

}  // namespace brask::render
