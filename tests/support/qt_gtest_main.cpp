// GoogleTest on a QApplication, for tests of real widgets (run under tests/support/with-xvfb.sh).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
