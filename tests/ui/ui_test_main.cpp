// The window tests need a QApplication, on the offscreen platform so that no display is needed.
#include <gtest/gtest.h>

#include <QApplication>

#include "program_identity.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    sapwick::IdentifyProgram();
    return RUN_ALL_TESTS();
}
