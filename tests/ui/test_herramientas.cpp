// The tools beside the play button and the desktop's programs they start.
#include "support/acting.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Acting already provides the window, the folder and the helpers these tests use.
class Tools : public Acting {};

}  // namespace

TEST_F(Tools, WithoutAnEmulatorTheViewersAndToolsDoNothing)
{
    put(u"emus/fceux/README"_s);
    // kSinEmuladorSeleccionado opens NES with no emulator chosen, so Combo2 shows index -1.
    start(1, kv::kSinEmuladorSeleccionado);
    ASSERT_EQ(w<QComboBox>(u"Combo2"_s)->currentIndex(), -1);
    // Each control depends on an emulator: the viewer, the editor, the folder, the terminal and
    // the emulator's web link.
    for (QWidget *control : std::initializer_list<QWidget *>{
             w<kv::BotonImagen>(u"BotonC2"_s), w<kv::BotonImagen>(u"BotonD2"_s), w<kv::BotonImagen>(u"E1"_s),
             w<kv::BotonImagen>(u"D1"_s), w<kv::EnlaceImagen>(u"WEB2"_s)}) {
        const Seen seen = answering([&] {
            click(control);
            // The short wait lets anything started later by the click show up before the check.
            QTest::qWait(50);
        });
        EXPECT_FALSE(seen.shown) << control->objectName().toStdString();
    }
    EXPECT_FALSE(viewerShown());
    // No program was started at all, since started.log is still empty.
    EXPECT_TRUE(folder.bytes(u"started.log"_s).isEmpty());
}

TEST_F(Tools, TheToolsStartTheDesktopsPrograms)
{
    put(u"emus/fceux/NESEMU.TXT"_s);
    start(1, 0);
    const QString emus = path(u"emus/fceux/"_s);
    const QString texto = path(u"emus/fceux/NESEMU.TXT"_s);
    // Each row is an action and the single line it must add to started.log.
    const struct {
        std::function<void()> act;
        QString line;  // NAME|FOLDER|ARGUMENTS, FOLDER "*" when it does not matter
    } rows[] = {
        {[&] { click(w<kv::BotonImagen>(u"E1"_s)); }, u"xdg-open|*|"_s + emus},
        {[&] { click(w<kv::BotonImagen>(u"D1"_s)); },
         u"x-terminal-emulator|"_s + path(u"emus/fceux"_s) + u'|'},
        {[&] {
             // TERMINAL is split into a program and its arguments, so "myterm --single-instance"
             // starts myterm with --single-instance. The variable is unset at once so later rows
             // use the default terminal again.
             qputenv("TERMINAL", "myterm --single-instance");
             click(w<kv::BotonImagen>(u"D1"_s));
             qunsetenv("TERMINAL");
         },
         u"myterm|"_s + path(u"emus/fceux"_s) + u"|--single-instance"_s},
        {[&] { click(w<kv::BotonImagen>(u"Boton5b"_s)); }, u"xdg-open|*|"_s + path(u"Kaveli.txt"_s)},
        {[&] { click(w<kv::BotonImagen>(u"Boton6b"_s)); }, u"xdg-open|*|"_s + path(u"Kaveli.faq"_s)},
        {[&] { click(w<kv::EnlaceImagen>(u"WEB1"_s)); }, u"xdg-open|*|http://www.nes.example"_s},
        {[&] { click(w<kv::EnlaceImagen>(u"WEB2"_s)); }, u"xdg-open|*|https://fceux.example"_s},
        {[&] {
             // BotonC2 opens the viewer, and Edit2 in it runs the editor inside the terminal, with
             // the file as its last argument.
             click(w<kv::BotonImagen>(u"BotonC2"_s));
             click(w<kv::BotonImagen>(u"Edit2"_s));
         },
         u"x-terminal-emulator|*|-e myeditor -w "_s + texto},
        {[&] { click(w<kv::BotonImagen>(u"BlocDeNotas2"_s)); }, u"xdg-open|*|"_s + texto},
    };
    qsizetype n = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.line.toStdString());
        EXPECT_FALSE(answering(r.act).shown);
        // Each row must add exactly one line, so after row n the log holds n lines and the newest
        // one is compared.
        const QStringList lines = started(++n);
        ASSERT_EQ(lines.size(), n);
        const QString line = lines.last();
        // A "*" folder is replaced by the folder actually logged, so only the name and the
        // arguments are compared. For example "xdg-open|*|A" with the logged line "xdg-open|F|A"
        // becomes "xdg-open|F|A".
        const QString expected = r.line.section(u'|', 1, 1) == u"*"_s
                                     ? r.line.section(u'|', 0, 0) + u'|' + line.section(u'|', 1, 1) + u'|' +
                                           r.line.section(u'|', 2)
                                     : r.line;
        EXPECT_EQ(line, expected);
    }
}

TEST_F(Tools, WhatCannotBeOpenedIsNamed)
{
    const kv::TextosIdioma &t = modulo.textos;
    // Each row sets up PATH, TERMINAL and the emulator, clicks one control and expects the box it
    // names. A Seen with an empty detail means the box has no detail.
    const struct {
        const char *what;
        int emulador;  // of NES: FCEUX 0, Mednafen 1
        bool sinPath;
        QByteArray terminal;
        const char *control;  // its object name
        Seen seen;
    } rows[] = {
        {"no opener for the folder",
         0,
         true,
         {},
         "E1",
         {u"Cannot start"_s, u"This program does not exist:"_s, u"xdg-open"_s, true}},
        {"no opener for the web",
         0,
         true,
         {},
         "WEB2",
         {u"Cannot start"_s, u"This program does not exist:"_s, u"xdg-open"_s, true}},
        {"no terminal",
         0,
         true,
         {},
         "D1",
         {u"Cannot start"_s, u"This program does not exist:"_s, u"x-terminal-emulator"_s, true}},
        {"the chosen terminal missing",
         0,
         false,
         "noterm",
         "D1",
         {u"Cannot start"_s, u"This program does not exist:"_s, u"noterm"_s, true}},
        {"no emulator folder",
         1,
         false,
         {},
         "D1",
         {u"Cannot start"_s, t[kv::Texto::Msg_NoCarpeta1], path(u"emus/medna/"_s), true}},
        {"no emulator address",
         1,
         false,
         {},
         "WEB2",
         {t[kv::Texto::Msg_EmuNoWeb0], u"Msg_EmuNoWeb1 text"_s, {}, true}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // The nobin folder leaves the openers and the default terminal unfindable. The bin folder
        // lets them be found.
        qputenv("PATH", r.sinPath ? QFile::encodeName(path(u"nobin"_s)) : QFile::encodeName(path(u"bin"_s)));
        if (r.terminal.isEmpty())
            qunsetenv("TERMINAL");
        else
            qputenv("TERMINAL", r.terminal);
        // Restarting for each row lets the emulator index of that row take effect.
        start(1, r.emulador);
        const Seen seen =
            answering([&] { click(portada->findChild<QWidget *>(QString::fromLatin1(r.control))); });
        EXPECT_EQ(seen.title, r.seen.title);
        EXPECT_EQ(seen.text, r.seen.text);
        EXPECT_EQ(seen.detail, r.seen.detail);
    }
    // None of the failed rows logged a started program.
    EXPECT_TRUE(folder.bytes(u"started.log"_s).isEmpty());

    // A system without its address says so.
    start(0, 0);
    EXPECT_EQ(answering([&] { click(w<kv::EnlaceImagen>(u"WEB1"_s)); }).text, u"Msg_SisNoWeb1 text"_s);
}

TEST_F(Tools, WhenTheDesktopCannotOpenItTheGuideShowsHereAndTheRestIsNamed)
{
    put(u"Kaveli.txt"_s, "The guide\r\nof Kavelinto");
    put(u"Kaveli.faq"_s, "Questions");
    put(u"emus/fceux/NESEMU.TXT"_s, "help");
    // From now on the opener exits with a failure and prints this line, which reappears in the
    // boxes' details.
    failing(u"xdg-open"_s, "/usr/bin/xdg-open: 882: x-terminal-emulator: not found");
    start(1, 0);
    const kv::TextosIdioma &t = modulo.textos;
    // The opener's words follow the target after a blank line.
    const QString why = u"\n\n/usr/bin/xdg-open: 882: x-terminal-emulator: not found"_s;

    // The program's own texts, in its own viewer.
    for (const auto &[boton, texto] :
         {std::pair{w<kv::BotonImagen>(u"Boton5b"_s), u"The guide\nof Kavelinto"_s},
          std::pair{w<kv::BotonImagen>(u"Boton6b"_s), u"Questions"_s}}) {
        // When the opener fails, the program's own texts open in the built-in viewer without a
        // box. The guide's "\r\n" shows as "\n".
        EXPECT_FALSE(answering([&] { click(boton); }).shown);
        ASSERT_TRUE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
        EXPECT_EQ(w<QPlainTextEdit>(u"Editor"_s)->toPlainText(), texto);
        // Its editor button is the desktop's opener again, which still fails, and says so.
        const Seen again = answering([&] { click(w<kv::BotonImagen>(u"BlocDeNotas2"_s)); });
        EXPECT_EQ(again.title, t[kv::Texto::Msg_NoAbre0]);
        // FlechaE2 closes the viewer before the next text is tried.
        click(w<kv::BotonImagen>(u"FlechaE2"_s));
    }

    // The emulator's folder and web page: a box naming what failed, with the opener's words.
    const struct {
        QWidget *control;
        QString detail;
    } rows[] = {
        {w<kv::BotonImagen>(u"E1"_s), path(u"emus/fceux/"_s) + why},
        {w<kv::EnlaceImagen>(u"WEB2"_s), u"https://fceux.example"_s + why},
        {w<kv::EnlaceImagen>(u"WEB1"_s), u"http://www.nes.example"_s + why},
    };
    // For the emulator's folder and the two web links, the box names the target and adds the
    // opener's words after a blank line.
    for (const auto &r : rows) {
        const Seen seen = answering([&] { click(r.control); });
        EXPECT_EQ(seen.title, t[kv::Texto::Msg_NoAbre0]) << r.control->objectName().toStdString();
        EXPECT_EQ(seen.text, t[kv::Texto::Msg_NoAbre1]);
        EXPECT_EQ(seen.detail, r.detail);
    }

    // A terminal that cannot start its window fails at once too.
    failing(u"x-terminal-emulator"_s, "x-terminal-emulator: cannot open display");
    const Seen terminal = answering([&] { click(w<kv::BotonImagen>(u"D1"_s)); });
    EXPECT_EQ(terminal.title, t[kv::Texto::Msg_NoAbre0]);
    // The terminal's detail is the emulator's folder with a trailing "/", followed by the
    // terminal's own error.
    EXPECT_EQ(terminal.detail, path(u"emus/fceux"_s) + u"/\n\nx-terminal-emulator: cannot open display"_s);

    // A guide that is not there either: the box names it.
    QFile::remove(path(u"Kaveli.txt"_s));
    // Once the guide file is gone, the viewer is not opened. A box names the missing file together
    // with the opener's words.
    const Seen guide = answering([&] { click(w<kv::BotonImagen>(u"Boton5b"_s)); });
    EXPECT_EQ(guide.title, t[kv::Texto::Msg_NoAbre0]);
    EXPECT_EQ(guide.detail, path(u"Kaveli.txt"_s) + why);
    EXPECT_FALSE(viewerShown());
}
