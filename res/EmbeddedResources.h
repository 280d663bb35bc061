// The program's own images, embedded at build time from res/images/*.png.
#pragma once

#include <span>
#include <string_view>

struct EmbeddedResource {
  std::string_view name;  // file name without extension, e.g. "bitmap333_folders"
  std::span<const unsigned char> data;
};

// The bytes of the named image, or an empty span.
std::span<const unsigned char> FindEmbeddedResource(std::string_view name);
