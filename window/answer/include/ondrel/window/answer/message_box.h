// How the core shows a fault in the input: one modal message that returns when it is closed.
#pragma once

#include <functional>
#include <string>

namespace ondrel::window::answer {

using MessageBox = std::function<void(const std::string& text)>;

}  // namespace ondrel::window::answer
