#pragma once

#include <QString>

namespace testrunner {

// The translatable texts of the test runner. Each is looked up at the moment of use in the
// context "test1" with its name as disambiguation, so a language switch shows in the next use.
// The texts of the original set carry their number, which the table checks against their names.
enum class Text {
    text1 = 1,
    text2 = 2,
    text3 = 3,
    text4 = 4,
    text5 = 5,
    text6 = 6,
    text7 = 7,
    text8 = 8,
    text9 = 9,
    text10 = 10,
    text11 = 11,
    text12 = 12,
    text13 = 13,
    text15 = 15,
    text23 = 23,
    text24 = 24,
    text25 = 25,
    text26 = 26,
    text27 = 27,
    text28 = 28,
    text29 = 29,
    text30 = 30,
    text32 = 32,
    text33 = 33,
    text34 = 34,
    text35 = 35,
    // Texts of this build beyond the original set.
    noPackage = 100,
    noForms,
    unreadablePicture,
    choosePackage,
    packageFilter,
    packageNotFound,
    packageNotOpened,
    notAPackage,
    damagedPackage,
    runCannotGoOn,
    pictureNotAFile,
    // The reasons of file errors, after the file's name.
    fileNotFound,
    accessDenied,
    readPastEnd,
    diskFull,
    fileNotOpen,
    notRegularFile,
};

QString localized(Text text);

} // namespace testrunner
