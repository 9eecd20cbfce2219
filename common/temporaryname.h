#pragma once

#include "replacefile.h"

#include <string>

// The next name the writer tries for the temporary copy of `path`: the hooks' choice, else
// PATH.part- and twelve random hex digits, so that two writers hardly ever meet on one.
std::string TemporaryNameFor(const std::string& path, const ReplaceHooks& hooks);
