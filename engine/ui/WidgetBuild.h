#pragma once
// Small helpers for building interfaces in code: an object with a layout rectangle, a picture, a
// label. Pictures and labels let the pointer through unless asked, so only buttons and panels
// take it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng::widgets {

// A child of parent with a rectangle anchored at one point of the parent's.
GameObject& node(GameObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A child of parent covering it, less a margin on every side.
GameObject& fill(GameObject& parent, std::string name, float margin = 0);
// A picture by resource path (an empty path draws a plain rectangle), kept in proportion.
Image& picture(GameObject& o, const std::string& sprite, Color c, bool takesPointer = false);
Text& label(GameObject& o, const char* text, float size, Color c, TextAlign align = TextAlign::Center);

}  // namespace eng::widgets
