#include "application.h"

#include <gtest/gtest.h>

// Window tests run on the offscreen platform inside the programs' own application object, so
// errors escaping a handler reach the error box as they would for a user.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
