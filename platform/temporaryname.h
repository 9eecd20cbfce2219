#pragma once

#include "replacefile.h"

#include <string>
#include <string_view>

// The next name the writer tries for the temporary copy of `path`: the hooks' choice, else
// PATH.part- and twelve random hex digits, so that two writers hardly ever meet on one.
std::string TemporaryNameFor(const std::string& path, const ReplaceHooks& hooks);

// Whether `candidate` is a name TemporaryNameFor gives the file named `name` (names without
// folders), as a write killed before its end leaves it.
bool IsTemporaryNameOf(std::string_view candidate, std::string_view name);

// A temporary untouched this long is a killed write's: no write of ours takes minutes, and
// removing it at the file's next write leaves no second result-looking file beside it.
constexpr long long StaleTemporarySeconds = 5 * 60;
