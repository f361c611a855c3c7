// A GUI application for the whole program, so that test pictures carry
// drawn text as they do in the client.
#include "TestSupport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's runtime folder stays private to this run.
    ZelvioTest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // The simulated devices keep nothing beside the test program unless a
    // test asks for a state file.
    setenv("ZELVIO_SIM_STATE", "", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
