#pragma once

namespace brask::render {

/// The shadow techniques' classes.
void RegisterShadowTypes();

}  // namespace brask::render
