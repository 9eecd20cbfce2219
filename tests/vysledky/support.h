#pragma once

#include "buildkey.h"
#include "fixtures.h"
#include "resultfile.h"

#include <string>
#include <vector>

namespace vysledky {

// A result as the runner writes it: given slots and keys per position, the percentage and the
// verdict computed from them by the runner's rule for a 50-position classroom exam.
struct ResultShape {
    std::vector<int> given;
    std::vector<int> keys;
    std::string title = "Zkouška";
    std::string packageFile = "zkouska.dat";
    double minutes = 30.0;
};

// Answers with `right` of `positions` right: keys cycle 0..3, wrong ones give key + 1.
ResultShape Answers(int right, int positions = 50);
formats::ResultRecord Record(const ResultShape& shape, int threshold = 50, int timeLimit = 60);
// The record written to `path` with `key`; returns the path.
std::string WriteResult(const std::string& path, const formats::ResultRecord& record,
                        std::uint8_t key = DefaultScrambleKey);

// Numbers of the process follow the Czech locale (decimal comma) while the object lives, as the
// toolkit makes them at start-up in a Czech environment.
class CzechNumbers {
  public:
    CzechNumbers();
    ~CzechNumbers();
    CzechNumbers(const CzechNumbers&) = delete;
    CzechNumbers& operator=(const CzechNumbers&) = delete;

  private:
    std::string previous_;
};

} // namespace vysledky
