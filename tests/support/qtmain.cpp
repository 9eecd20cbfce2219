#include "application.h"

#include <gtest/gtest.h>

// Window tests run on the offscreen platform inside the programs' own application object, so an
// error escaping a handler ends the test program as it would end the user's.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
