// The version of Ondrel, written here alone: the build's project() reads it from this header, so
// a program can ask the library it compiled against. The major number changes whenever a caller
// of these headers has to change; the minor when something is added; the patch for mends.
//
// Every name of the core lives in the inline namespace ondrel::core::v4, written as
// ondrel::core::X all the same, so that a program linking two majors of the core fails to link
// rather than mixing their types. A new major renames that namespace in every file of core/
// (namespace ondrel::core::inline v5 {), with kNamespaceMajor below, which the assertion ties to
// ONDREL_VERSION_MAJOR.
#pragma once

#define ONDREL_VERSION_MAJOR 4
#define ONDREL_VERSION_MINOR 0
#define ONDREL_VERSION_PATCH 0

namespace ondrel::core {
inline namespace v4 {

inline constexpr int kVersionMajor = ONDREL_VERSION_MAJOR;
inline constexpr int kVersionMinor = ONDREL_VERSION_MINOR;
inline constexpr int kVersionPatch = ONDREL_VERSION_PATCH;

// The major number that this inline namespace's name, v4, carries.
inline constexpr int kNamespaceMajor = 4;
static_assert(kNamespaceMajor == ONDREL_VERSION_MAJOR,
              "a new major renames the inline namespace v4 in every file of core/");

}  // namespace v4
}  // namespace ondrel::core
