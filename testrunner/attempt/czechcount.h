#pragma once

namespace testrunner {

// Whether Czech says "ze" rather than "z" before the number `count` read aloud in the genitive:
// "ze 170" (sto sedmdesáti), "ze 7", but "z 50" (padesáti).
bool CzechTakesZe(int count);

} // namespace testrunner
