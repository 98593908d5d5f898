#pragma once

#include <string_view>
#include <vector>

namespace eng {

/// The PNG bytes of an image built into the application (the loading picture, the letterbox bars), or null.
const std::vector<unsigned char>* embeddedImage(std::string_view name);

/// The names of every built-in image.
std::vector<std::string_view> embeddedImageNames();

}  // namespace eng
