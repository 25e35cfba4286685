// What must hold after every read: the messages shown, their positions and the value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ondrel/window/answer/separators.h"

namespace ondrel::fuzz {

// `before` is what `value` held before the read, `after` what it holds now.
void CheckRead(std::string_view text, const window::answer::Separators& separators, bool accepted,
               long double before, long double after, const std::vector<std::string>& messages);

}  // namespace ondrel::fuzz
