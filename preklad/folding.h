#pragma once

#include <string>
#include <string_view>

namespace preklad {

// The text with letter case and accents folded away, so that "Plán", "PLAN" and "plan" are equal:
// ICU's default case folding, then the canonical decomposition without its non-spacing marks.
std::u16string Fold(std::u16string_view text);
// The same into `folded`, which keeps its capacity: for folding many texts.
void Fold(std::u16string_view text, std::u16string& folded);

} // namespace preklad
