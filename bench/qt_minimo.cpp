// The least a Qt Widgets program does: show one window of the main window's size and idle.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(411, 381);
    window.show();
    return app.exec();
}
