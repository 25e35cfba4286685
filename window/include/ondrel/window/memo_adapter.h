// The memo utilities applied to a memo control: reflowing its text and setting its margins.
#pragma once

#include <cstdint>

#include "ondrel/window/memo.h"

namespace ondrel::window {

// Rewrites the memo's text as paragraphs that the memo wraps itself, and switches word wrap on.
void ReflowMemo(TMemo& memo);

// Keeps the text `left`, `top`, `right` and `bottom` pixels inside the memo's client area; a
// negative margin leaves its side on the edge.
void SetMemoRect(TMemo& memo, std::int32_t left, std::int32_t top, std::int32_t right,
                 std::int32_t bottom);

}  // namespace ondrel::window
