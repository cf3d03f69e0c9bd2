#pragma once

#include <array>

namespace korvane {

// The mesh-size items of the Tools menu, in the order of kMeshSizes.
inline constexpr std::array<const char*, 6> kMeshItemNames{"N50", "N76", "N100", "N150", "N200", "N300"};

} // namespace korvane
