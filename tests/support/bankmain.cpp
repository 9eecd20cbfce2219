#include "texts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// mkpackage's unit tests read its messages in English, from the catalogue the program ships;
// a test that wants the Czech ones selects Czech itself.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    mkpackage::SelectLanguage(QLocale(QLocale::English));
    return RUN_ALL_TESTS();
}
