#pragma once

#include "classreport.h"

#include <vector>

class ChartView;

namespace vysledky {

// The class's scores in bands of ten percent, passed and failed stacked, with the pass line.
void ShowScores(ChartView* view, const std::vector<const StudentRow*>& students);

// Facility per position of one package and test form; hard and suspicious items in their own
// colours.
void ShowFacility(ChartView* view, const std::vector<const ItemRow*>& items);

} // namespace vysledky
