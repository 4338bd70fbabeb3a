// The viewer of an emulator's help and configuration.
#include "support/acting.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class ViewerWindow : public Acting {};

}  // namespace

TEST_F(ViewerWindow, TheViewerShowsTheFirstCandidateOrSaysThereIsNone)
{
    const QByteArray grande = QByteArray(40000, 'r');
    const struct {
        const char *what;
        const char16_t *boton;
        QStringList files;
        QByteArray bytes;
        QString title;  // of the box shown, if any
        QString shown;  // in the viewer, which stays closed when empty
    } rows[] = {
        // clang-format off
        {"stem text first", u"BotonC2", {u"readme.txt"_s, u"NESEMU.TXT"_s}, "help  \r\nend  ", {}, u"help  \nend"_s},
        {"a folder named like the first configuration candidate", u"BotonD2", {u"NESEMU.INI/x"_s, u"NESEMU.CFG"_s}, "[cfg]", {}, u"[cfg]"_s},
        {"a folder named readme.txt", u"BotonC2", {u"readme.txt/x"_s}, "", u"Msg_AyudaNoEnc0 text"_s, {}},
        {"no help", u"BotonC2", {u"notes.pdf"_s}, "", u"Msg_AyudaNoEnc0 text"_s, {}},
        {"too large", u"BotonC2", {u"README"_s}, grande, u"Msg_ArchGrande0 text"_s, QString(32000, u'r')},
        {"stem configuration first", u"BotonD2", {u"gen.ini"_s, u"NESEMU.CFG"_s}, "[cfg]", {}, u"[cfg]"_s},
        {"no configuration", u"BotonD2", {}, "", u"Msg_CFGNoEnc0 text"_s, {}},
        // clang-format on
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        QDir(path(u"emus/fceux"_s)).removeRecursively();
        QDir(folder.path()).mkpath(u"emus/fceux"_s);
        for (const QString &f : r.files)
            put(u"emus/fceux/"_s + f, r.bytes);
        start(1, 0);
        const Seen seen = answering([&] { click(w<kv::BotonImagen>(QString::fromUtf16(r.boton))); });
        EXPECT_EQ(seen.title, r.title);
        EXPECT_EQ(w<QPlainTextEdit>(u"Editor"_s)->isVisible(), !r.shown.isEmpty());
        if (r.shown.isEmpty())
            continue;
        EXPECT_EQ(w<QPlainTextEdit>(u"Editor"_s)->toPlainText(), r.shown);
        // The desktop editor's colours, as the settings say, in the box that shows the text.
        EXPECT_EQ(w<QPlainTextEdit>(u"Editor"_s)->viewport()->palette().color(QPalette::Base),
                  QApplication::palette().color(QPalette::Base));
        EXPECT_TRUE(r.files.contains(w<QLabel>(u"TXT_Archivo"_s)->text()));
        // The drop-downs, the information line and every button but the viewer's go away.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 w<kv::BotonImagen>(u"Flecha2"_s), w<kv::BotonImagen>(u"JugarB1"_s),
                 w<kv::BotonImagen>(u"BotonC2"_s), w<kv::BotonImagen>(u"E1"_s),
                 w<kv::BotonImagen>(u"Boton6b"_s), w<kv::BotonImagen>(u"Boton1b"_s),
                 w<QLabel>(u"TXT_Configurar"_s), w<QComboBox>(u"Combo1"_s), w<QComboBox>(u"Combo2"_s),
                 w<QLabel>(u"TXT_Info"_s)})
            EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
        // Its own buttons sit at its foot, inside the window.
        const QRect caja = w<QPlainTextEdit>(u"Editor"_s)->geometry();
        for (QWidget *control : {w<kv::BotonImagen>(u"FlechaE2"_s), w<kv::BotonImagen>(u"Edit2"_s),
                                 w<kv::BotonImagen>(u"BlocDeNotas2"_s)}) {
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_GT(control->y(), caja.bottom()) << control->objectName().toStdString();
            EXPECT_TRUE(portada->rect().contains(control->geometry())) << control->objectName().toStdString();
        }

        click(w<kv::BotonImagen>(u"FlechaE2"_s));
        EXPECT_FALSE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
        for (QWidget *control : std::initializer_list<QWidget *>{
                 w<kv::BotonImagen>(u"Flecha2"_s), w<kv::BotonImagen>(u"JugarB1"_s),
                 w<kv::BotonImagen>(u"BotonC2"_s), w<kv::BotonImagen>(u"E1"_s),
                 w<kv::BotonImagen>(u"Boton6b"_s), w<kv::BotonImagen>(u"Boton1b"_s),
                 w<QComboBox>(u"Combo1"_s), w<QLabel>(u"TXT_Info"_s)})
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_FALSE(w<kv::BotonImagen>(u"FlechaE2"_s)->isVisible());
    }
}

TEST_F(ViewerWindow, TheViewerKeepsTheLinesOfTheFile)
{
    // Wrapped at 80 columns already: each line stays one line, reached with the scroll bar.
    const QByteArray linea(79, 'x');
    put(u"emus/fceux/README"_s, linea + "\r\n" + linea + "\r\n");
    start(1, 0);
    click(w<kv::BotonImagen>(u"BotonC2"_s));
    auto *editor = w<QPlainTextEdit>(u"Editor"_s);
    ASSERT_TRUE(editor->isVisible());
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(b.layout()->lineCount(), 1);
    EXPECT_GT(editor->horizontalScrollBar()->maximum(), 0);
}

// The viewer is made when a text is first shown; one made before takes an editor chosen in the
// options at once, one made after takes it from the settings.
TEST_F(ViewerWindow, TheEditorChosenInTheOptionsColoursTheViewer)
{
    put(u"emus/fceux/README"_s, "help");
    start(1, 0);
    EXPECT_FALSE(portada->findChild<QPlainTextEdit *>(u"Editor"_s)) << "not made before it is needed";
    click(w<kv::BotonImagen>(u"BotonC2"_s));
    click(w<kv::BotonImagen>(u"FlechaE2"_s));
    const auto base = [&] {
        return w<QPlainTextEdit>(u"Editor"_s)->viewport()->palette().color(QPalette::Base);
    };
    EXPECT_EQ(base(), QApplication::palette().color(QPalette::Base));
    whenModal([&](QWidget *opciones) {
        hijo<QComboBox>(opciones, u"Combo1"_s)->setCurrentIndex(0);  // the DOS editor
        EXPECT_EQ(base(), QColor(0, 0, 0xC0));
        click(hijo<kv::BotonImagen>(opciones, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton2b"_s));
}

TEST_F(ViewerWindow, WhileTheViewerIsOpenTheKeyboardIsItsOwnAndStartsNoGame)
{
    put(u"emus/fceux/README"_s, "help");
    start(1, 0);
    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    click(w<kv::BotonImagen>(u"BotonC2"_s));
    auto *editor = w<QPlainTextEdit>(u"Editor"_s);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_FALSE(lista()->isVisible()) << "under the viewer, out of the keyboard's way";
    // Enter started the game (this emulator cannot start: its box said so) and F5 refilled the
    // list behind the text.
    const Seen seen = answering([&] {
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_F5);
    });
    EXPECT_FALSE(seen.shown) << seen.title.toStdString();
    EXPECT_TRUE(editor->isVisible());
    // Tab goes on to the viewer's own pictures, and Enter presses them.
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w<kv::BotonImagen>(u"FlechaE2"_s));
    const Seen back = answering([&] { QTest::keyClick(w<kv::BotonImagen>(u"FlechaE2"_s), Qt::Key_Return); });
    EXPECT_FALSE(back.shown);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(lista()->isVisible());
    EXPECT_TRUE(lista()->hasFocus());

    // Tab goes round the viewer's own controls only: the buttons its box covers take no key.
    click(w<kv::BotonImagen>(u"BotonC2"_s));
    ASSERT_TRUE(editor->isVisible());
    const QWidget *visor = w<QWidget>(u"Visor"_s);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(visor->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // Escape leaves as the back arrow does.
    const Seen escape = answering([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(escape.shown);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(lista()->hasFocus());
}

TEST_F(ViewerWindow, AHelpFileThatIsThereButCannotBeReadSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    put(u"emus/fceux/NESEMU.TXT"_s, "help");
    put(u"emus/fceux/readme.txt"_s, "other");
    QFile::setPermissions(path(u"emus/fceux/NESEMU.TXT"_s), QFile::WriteOwner);
    start(1, 0);
    const Seen seen = answering([&] { click(w<kv::BotonImagen>(u"BotonC2"_s)); });
    EXPECT_EQ(seen.title, modulo.textos[kv::Texto::Msg_NoLegible0]);
    EXPECT_EQ(seen.text, modulo.textos[kv::Texto::Msg_NoLegible1]);
    EXPECT_EQ(seen.detail, path(u"emus/fceux/NESEMU.TXT"_s));
    EXPECT_FALSE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
}
