// Test entry point: widgets run offscreen unless a platform was chosen, libpq connects to
// the test run's private cluster unless PGHOST says otherwise, and one QApplication exists
// for the whole executable.
#include <QApplication>
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Always the run's own cluster: tests create and drop databases.
    if (!std::getenv("ORBEX_TEST_PGHOST")) {
        setenv("PGHOST", ORBEX_TEST_CLUSTER "/socket", 1);
        setenv("PGPASSFILE", ORBEX_TEST_CLUSTER "/pgpass", 1);
        setenv("PGPORT", "5432", 1);
        setenv("PGUSER", "postgres", 1);
    }
    setenv("ORBEX_SOURCE_DIR", ORBEX_SOURCE_DIR, 0);
    setenv("ORBEX_BINARY_DIR", ORBEX_BINARY_DIR, 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
