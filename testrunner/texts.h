#pragma once

#include <QString>

namespace testrunner {

// The translatable texts of the test runner. Each is looked up at the moment of use in the
// context "test1" with its name as disambiguation, so a language switch shows in the next use.
enum class Text {
    text1,
    text2,
    text3,
    text4,
    text5,
    text6,
    text7,
    text8,
    text9,
    text10,
    text11,
    text12,
    text13,
    text15,
    text23,
    text24,
    text25,
    text26,
    text27,
    text28,
    text29,
    text30,
    text32,
    text33,
    text34,
    text35,
    // Texts of this build beyond the original set.
    noPackage,
    noForms,
    unreadablePicture,
    choosePackage,
    packageFilter,
};

QString localized(Text text);
// The Czech default, whatever language is in force.
QString czechDefault(Text text);

} // namespace testrunner
