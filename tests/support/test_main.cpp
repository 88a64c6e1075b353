// Test entry point: widgets run offscreen unless a platform was chosen, libpq connects to
// the test run's private cluster unless PGHOST says otherwise, and one QApplication exists
// for the whole executable.
#include <QApplication>
#include <gmock/gmock.h>

#include "pgtest.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Always the run's own cluster: tests create and drop databases.
    orbex::test::useTestCluster(ORBEX_TEST_CLUSTER);
    setenv("ORBEX_SOURCE_DIR", ORBEX_SOURCE_DIR, 0);
    setenv("ORBEX_BINARY_DIR", ORBEX_BINARY_DIR, 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
