#pragma once

#include "bankproblems.h"
#include "moodlexml.h"

#include <QByteArray>

namespace mkpackage {

// Reads the multiple-choice questions of a GIFT file (UTF-8), one record each: the question
// text, the answer after = first and those after ~ in their order, each answer's # feedback as
// its reason, the #### feedback as the explanation, and the area from $CATEGORY. A question of
// another type, without four answers or without exactly one correct one is an error naming it
// and its line; [html] texts become plain text, lost formatting a warning.
ForeignBank ReadGift(const QByteArray& gift, const AreaMapping& areas, BankProblems& problems);

} // namespace mkpackage
