// The application's title: the name that captions its message boxes.
#pragma once

#include <QString>

namespace converter {

// The executable's file name without folder and extension, its first letter kept and the rest
// in lower case.
QString ApplicationTitle();

}  // namespace converter
