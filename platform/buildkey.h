#pragma once

#include <cstdint>

// The scramble key set at build time (SCRAMBLE_KEY). It enters only where a program starts or
// reads its command line; the formats take every key as an argument.
constexpr std::uint8_t DefaultScrambleKey = DEFAULT_SCRAMBLE_KEY;
