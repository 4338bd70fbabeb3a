// Test runner for the window tests: one application for every test of the program.
#include "support/ventanas.h"
#include "ui/skin/skin.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    kv::cargarSkin();
    ::testing::InitGoogleTest(&argc, argv);
    cadaTestSinEsperas();
    return RUN_ALL_TESTS();
}
