// What any window of the main window's kind must show, and no more: a label with text, a list
// view of 20 rows of text and a style sheet, at the main window's size, painted and idle. The
// fair yardstick of an empty start: a window showing nothing is cheaper than any real one.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(411, 381);
    window.setStyleSheet(QStringLiteral("QLabel { color: #f0e0a0; background: #14102a; }"
                                        "QListView { background: white; border: 1px solid #3a3060; }"));
    QLabel label(QStringLiteral("0 ROMS - 0,00MB"), &window);
    label.setGeometry(8, 90, 168, 14);
    QStringList rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(QStringLiteral("Game number %1.zip").arg(i));
    QStringListModel model(rows);
    QListView list(&window);
    list.setModel(&model);
    list.setUniformItemSizes(true);
    list.setGeometry(8, 108, 168, 136);
    window.show();
    return app.exec();
}
