#include "examshape.h"

#include "package.h"

namespace formats {

ExamShape ExamShapeForFlags(std::uint8_t flags) {
    const bool classExam = (flags & pfClassExam) != 0;
    if ((flags & pfShortTest) != 0) {
        return classExam ? ExamShape{50, 60, 50, true} : ExamShape{150, 180, 68, false};
    }
    return ExamShape{170, (flags & pfPhaseAreas) != 0 ? 240 : 230, 68, classExam};
}

} // namespace formats
