// Reading a PNG picture back into 0xAARRGGBB pixels (screenshot checks, previews).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tortivane {

bool LoadPngPixels(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace tortivane
