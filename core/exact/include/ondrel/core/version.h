// The version of Ondrel, written here alone: the build's project() reads it from this header, so
// a program can ask the library it compiled against. The major number changes whenever a caller
// of these headers has to change; the minor when something is added; the patch for mends.
#pragma once

#define ONDREL_VERSION_MAJOR 4
#define ONDREL_VERSION_MINOR 0
#define ONDREL_VERSION_PATCH 0

namespace ondrel::core {

inline constexpr int kVersionMajor = ONDREL_VERSION_MAJOR;
inline constexpr int kVersionMinor = ONDREL_VERSION_MINOR;
inline constexpr int kVersionPatch = ONDREL_VERSION_PATCH;

}  // namespace ondrel::core
