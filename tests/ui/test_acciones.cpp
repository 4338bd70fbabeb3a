#include "core/modulo.h"
#include "core/settings/configuracion.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/cajadetalle.h"
#include "ui/portada/portada.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kRom{u"Parametros especificos"_s,
                       u"'"_s,
                       u"NES"_s,
                       u"COHETE.NES,\"Cohete\""_s,
                       u"TORRE,\"La torre\""_s,
                       u"'"_s,
                       u"Arcade"_s,
                       u"MAZE,\"The maze\""_s,
                       u"'"_s,
                       u"[Fin]"_s};

// What a box showed: its title, its text and, for a message box, its details.
struct Seen {
    QString title, text, detail;
    bool shown = false;
};

// Systems Arcade (MAME, one folder per game) and NES (FCEUX with plain files, Mednafen with
// zip archives). FCEUX's folder holds what its viewers show. The desktop's programs are
// stand-ins in bin/, first on the PATH, that log how they were started; the trash is the one
// of a home inside the program folder.
class Acting : public PruebaPortada {
protected:
    QByteArray oldPath = qgetenv("PATH");
    QByteArray oldHome = qgetenv("HOME");

    QString path(const QString &name) const { return folder.file(name); }
    void put(const QString &name, const QByteArray &bytes = "x") const
    {
        QDir(folder.path()).mkpath(QFileInfo(name).path());
        folder.writeBytes(name, bytes);
    }
    void program(const QString &name) const
    {
        put(u"bin/"_s + name,
            "#!/bin/sh\necho \"${0##*/}|$(pwd)|$*\" >> " + QFile::encodeName(path(u"started.log"_s)) + "\n");
        QFile(path(u"bin/"_s + name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A stand-in that fails at once, the way xdg-open does when the handler it finds is missing.
    void failing(const QString &name, const QByteArray &words) const
    {
        put(u"bin/"_s + name, "#!/bin/sh\necho '" + words + "' >&2\nexit 4\n");
        QFile(path(u"bin/"_s + name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void SetUp() override
    {
        const QString sep = u'\'' + QString(70, u'-');
        const auto emulator = [&](const QString &name, const QString &web, const QString &exe,
                                  const QString &kind, const QString &roms) {
            return QStringList{u"'"_s,           u'+' + name,
                               u"WEB2="_s + web, u"EXE="_s + path(exe),
                               u"XDI="_s + kind, u"ROM="_s + path(roms) + u'/',
                               u"IMG="_s,        u"PAR1="_s,
                               u"PAR2="_s};
        };
        writeProgramFolder(folder,
                           QStringList{u"-NES"_s, u"WEB1=www.nes.example"_s, u"*.NES"_s, u"*.ZIP"_s} +
                               emulator(u"FCEUX"_s, u"https://fceux.example"_s, u"emus/fceux/NESEMU.EXE"_s,
                                        u"0"_s, u"nes"_s) +
                               emulator(u"Mednafen"_s, {}, u"emus/medna/mednafen"_s, u"3"_s, u"zips"_s) +
                               QStringList{sep, u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} +
                               emulator(u"MAME"_s, {}, u"emus/mame/mame"_s, u"1"_s, u"arcade"_s) +
                               QStringList{sep, u"[Fin]"_s});
        folder.write(u"Kaveli.rom"_s, kRom);
        const auto entry = [](const QString &key, const QString &text) -> QString {
            return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
        };
        QStringList language = folder.lines(u"KV-TST.LNG"_s);
        for (const QString &key : {u"Msg_Descripcion0"_s, u"Msg_Parametros0"_s, u"Msg_AyudaNoEnc0"_s,
                                   u"Msg_AyudaNoEnc1"_s, u"Msg_CFGNoEnc0"_s, u"Msg_CFGNoEnc1"_s,
                                   u"Msg_ArchGrande0"_s, u"Msg_SisNoWeb1"_s, u"Msg_EmuNoWeb1"_s})
            language << entry(key, key + u" text"_s);
        folder.write(u"KV-TST.LNG"_s, language);

        for (const QString &game : {u"nes/cohete.nes"_s, u"nes/pinball.nes"_s, u"zips/Torre.ZIP"_s,
                                    u"zips/nave.zip"_s, u"arcade/MAZE/maze.rom"_s, u"arcade/ufo/ufo.rom"_s})
            put(game);
        QDir(folder.path()).mkpath(u"emus/fceux"_s);
        QDir(folder.path()).mkpath(u"home/.local/share"_s);
        for (const QString &name : {u"xdg-open"_s, u"x-terminal-emulator"_s, u"myeditor"_s, u"myterm"_s})
            program(name);
        qputenv("PATH", QFile::encodeName(path(u"bin"_s)) + ':' + oldPath);
        qputenv("HOME", QFile::encodeName(path(u"home"_s)));
        qputenv("EDITOR", "myeditor -w");
        qunsetenv("TERMINAL");
    }

    void TearDown() override
    {
        portada.reset();
        qputenv("PATH", oldPath);
        qputenv("HOME", oldHome);
        qunsetenv("EDITOR");
        qunsetenv("TERMINAL");
    }

    // Arcade is system 0, NES 1; FCEUX is NES's emulator 0, Mednafen 1.
    void start(int sistema, int emulador, const QString &entrada = {})
    {
        folder.write(u"Kaveli.cfg"_s, settingsLines(sistema, emulador));
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
        if (!entrada.isEmpty()) {
            const auto items = lista()->findItems(entrada, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << entrada.toStdString();
            lista()->setCurrentItem(items.first());
        }
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < lista()->count(); ++i)
            out << lista()->item(i)->text();
        return out;
    }

    // Runs `act`, reading every box it opens and answering it: a Caja with its accept picture
    // (after typing `typed`, when given) or its back arrow, a box with details with its picture.
    // Boxes opened one after another are all answered; the last one read is returned.
    Seen answering(const std::function<void()> &act, bool accept = true,
                   const std::optional<QString> &typed = std::nullopt)
    {
        Seen seen;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *caja = qobject_cast<kv::Caja *>(modal)) {
                seen = {caja->windowTitle(),
                        hijo<QLabel>(caja, u"Texto1"_s)->isVisible()
                            ? hijo<QLabel>(caja, u"Texto1"_s)->text()
                            : hijo<QLabel>(caja, u"Texto2"_s)->text(),
                        hijo<QLineEdit>(caja, u"Casilla"_s)->isVisible()
                            ? hijo<QLineEdit>(caja, u"Casilla"_s)->text()
                            : QString(),
                        true};
                if (typed)
                    hijo<QLineEdit>(caja, u"Casilla"_s)->setText(*typed);
                click(accept || !hijo<kv::BotonImagen>(caja, u"Flecha2"_s)->isVisible()
                          ? hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)
                          : hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
            } else if (qobject_cast<kv::CajaDetalle *>(modal)) {
                const BoxSeen box = answerDetailBox(modal);
                seen = {box.title, box.text, box.detail, true};
            }
        });
        timer.start();
        act();
        return seen;
    }

    // The lines the stand-in programs logged: "NAME|FOLDER|ARGUMENTS", waiting a little for
    // the ones started without waiting.
    QStringList started(qsizetype expected) const
    {
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        do {
            lines = QString::fromUtf8(folder.bytes(u"started.log"_s)).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= expected)
                break;
            QTest::qWait(20);
        } while (clock.elapsed() < 5000);
        return lines;
    }

    void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent event(type, at, w->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    QPoint rowCentre(int row) const { return lista()->visualItemRect(lista()->item(row)).center(); }
};

}  // namespace

TEST_F(Acting, ADescriptionIsStoredByKindAndTheListShowsIt)
{
    const struct {
        int sistema, emulador;
        QString entrada, nueva;
        QStringList rom, lista;
    } rows[] = {
        // clang-format off
        // A plain file keeps its extension, a zip archive does not; a game folder; a described game.
        {1, 0, u"pinball.nes"_s, u"Pinball"_s, QStringList{kRom.mid(0, 3)} << u"PINBALL.NES,\"Pinball\""_s << kRom.mid(3), {u"Cohete"_s, u"Pinball"_s}},
        {1, 1, u"nave.zip"_s, u"Nave"_s, QStringList{kRom.mid(0, 3)} << u"NAVE,\"Nave\""_s << kRom.mid(3), {u"La torre"_s, u"Nave"_s}},
        {0, 0, u"ufo"_s, u"Ufo"_s, QStringList{kRom.mid(0, 7)} << u"UFO,\"Ufo\""_s << kRom.mid(7), {u"The maze"_s, u"Ufo"_s}},
        {1, 0, u"Cohete"_s, u"Cohete II"_s, QStringList{kRom.mid(0, 3)} << u"COHETE.NES,\"Cohete II\""_s << kRom.mid(4), {u"Cohete II"_s, u"pinball.nes"_s}},
        // clang-format on
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entrada.toStdString());
        folder.write(u"Kaveli.rom"_s, kRom);
        start(r.sistema, r.emulador, r.entrada);
        const Seen seen = answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, r.nueva);
        EXPECT_EQ(seen.title, u"Msg_Descripcion0 text"_s);
        EXPECT_EQ(seen.detail, r.entrada);  // the box starts from the entry's text
        EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), r.rom);
        EXPECT_EQ(listed(), r.lista);
        EXPECT_EQ(lista()->currentRow(), 0);
    }
}

TEST_F(Acting, GameParametersAreStoredUnderTheGamesKeyWithoutRefillingTheList)
{
    start(1, 0, u"Cohete"_s);
    put(u"nes/later.nes"_s);
    const Seen first = answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-fs 1"_s);
    EXPECT_EQ(first.title, u"Msg_Parametros0 text"_s);
    EXPECT_EQ(first.detail, QString());
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s),
              QStringList{kRom.first()} << u"COHETE.NES,NES,FCEUX,-fs 1"_s << kRom.mid(1));
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"pinball.nes"_s}));

    // Asked again, the box starts from them; emptied, they go.
    EXPECT_EQ(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, QString()).detail,
              u"-fs 1"_s);
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), kRom);
}

TEST_F(Acting, AnUnchangedTextOrBackLeavesTheFileByteForByte)
{
    start(1, 0, u"pinball.nes"_s);
    const QByteArray before = folder.bytes(u"Kaveli.rom"_s);
    for (QAction *action : {w<QAction>(u"Menu_Describir"_s), w<QAction>(u"Menu_Parametros"_s)}) {
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(action->text().toStdString() + (accept ? " unchanged" : " back"));
            const Seen seen = answering([&] { action->trigger(); }, accept,
                                        accept ? std::nullopt : std::optional(u"typed"_s));
            EXPECT_TRUE(seen.shown);
            EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), before);
            EXPECT_EQ(lista()->currentItem()->text(), u"pinball.nes"_s);
        }
    }
}

TEST_F(Acting, ADeletedGameGoesToTheTrashAndLeavesTheList)
{
    const struct {
        int sistema, emulador;
        QString entrada, archivo;
        QStringList lista;
    } rows[] = {
        {1, 1, u"La torre"_s, u"Torre.ZIP"_s, {u"nave.zip"_s}},  // NOMBRE + ".zip", found ignoring case
        {0, 0, u"The maze"_s, u"MAZE"_s, {u"ufo"_s}},            // a whole game folder
        {1, 0, u"pinball.nes"_s, u"pinball.nes"_s, {u"Cohete"_s}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entrada.toStdString());
        start(r.sistema, r.emulador, r.entrada);
        const QString original = w<QComboBox>(u"Combo2"_s)->currentText() == u"MAME"_s    ? u"arcade/"_s
                                 : w<QComboBox>(u"Combo2"_s)->currentText() == u"FCEUX"_s ? u"nes/"_s
                                                                                          : u"zips/"_s;
        const Seen asked = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
        EXPECT_EQ(asked.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + r.archivo + u'?');
        EXPECT_FALSE(QFileInfo::exists(path(original + r.archivo)));
        EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/"_s + r.archivo)));
        EXPECT_EQ(listed(), r.lista);
    }
}

TEST_F(Acting, ARefusedOrFailedDeletionKeepsTheGame)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the move fails" : "refused");
        if (fails) {
            // No trash can be made where a file stands in for the data folder.
            QDir(path(u"home/.local"_s)).removeRecursively();
            put(u"home/.local/share"_s);
        }
        start(1, 1, u"La torre"_s);
        const Seen seen = answering([&] { w<QAction>(u"Menu_Borrar"_s)->trigger(); }, fails);
        if (fails) {
            EXPECT_EQ(seen.title, modulo.textos[kv::Texto::Msg_NoPapelera0]);
            EXPECT_EQ(seen.text, modulo.textos[kv::Texto::Msg_NoPapelera1]);
            EXPECT_TRUE(seen.detail.startsWith(path(u"zips/Torre.ZIP"_s))) << seen.detail.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(path(u"zips/Torre.ZIP"_s)));
        EXPECT_EQ(listed(), (QStringList{u"La torre"_s, u"nave.zip"_s}));
        EXPECT_EQ(lista()->currentItem()->text(), u"La torre"_s);
    }
}

TEST_F(Acting, TheRightButtonOpensTheMenuOnlyOverASelectedGame)
{
    start(1, 0, u"Cohete"_s);
    QWidget *vista = lista()->viewport();
    mouse(vista, QEvent::MouseButtonPress, rowCentre(1), Qt::RightButton);
    EXPECT_TRUE(w<QMenu>(u"MenuLista"_s)->isVisible());
    EXPECT_EQ(lista()->currentRow(), 0);  // the menu acts on the selected game
    w<QMenu>(u"MenuLista"_s)->hide();

    lista()->setCurrentRow(-1);
    mouse(vista, QEvent::MouseButtonPress, rowCentre(1), Qt::RightButton);
    EXPECT_FALSE(w<QMenu>(u"MenuLista"_s)->isVisible());
}

TEST_F(Acting, AnEntryTooWideForTheListShowsInFullUnderThePointer)
{
    const QString largo = u"A game whose name is far too long to fit in the list.nes"_s;
    put(u"nes/"_s + largo);
    start(1, 0, u"pinball.nes"_s);
    ASSERT_EQ(listed(), (QStringList{largo, u"Cohete"_s, u"pinball.nes"_s}));
    QWidget *vista = lista()->viewport();
    QLabel *caja = w<QLabel>(u"IMGDescripcionLarga"_s);

    mouse(vista, QEvent::MouseMove, rowCentre(1));  // narrow
    EXPECT_FALSE(caja->isVisible());
    mouse(vista, QEvent::MouseMove, rowCentre(0));
    ASSERT_TRUE(caja->isVisible());
    EXPECT_EQ(caja->text(), largo);
    EXPECT_GT(caja->geometry().right(), lista()->mapTo(portada.get(), lista()->rect().topRight()).x());
    EXPECT_TRUE(caja->geometry().contains(vista->mapTo(portada.get(), rowCentre(0))));

    // A click on it selects the entry; the right button opens the list's menu.
    mouse(caja, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(caja, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(lista()->currentRow(), 0);
    mouse(caja, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_TRUE(w<QMenu>(u"MenuLista"_s)->isVisible());
    w<QMenu>(u"MenuLista"_s)->hide();

    // Enter on it starts the game: here its emulator is missing, which is said.
    const Seen launched = answering([&] { QTest::keyClick(caja, Qt::Key_Return); });
    EXPECT_EQ(launched.detail, path(u"emus/fceux/NESEMU.EXE"_s));

    mouse(portada.get(), QEvent::MouseMove, {2, 300});  // the window's background
    EXPECT_FALSE(caja->isVisible());

    // A choice in a drop-down fills the list anew: the box of the old entry goes.
    for (const auto &[combo, index] : {std::pair{u"Combo2"_s, 1}, {u"Combo1"_s, 0}}) {
        start(1, 0, u"pinball.nes"_s);
        mouse(lista()->viewport(), QEvent::MouseMove, rowCentre(0));
        ASSERT_TRUE(w<QLabel>(u"IMGDescripcionLarga"_s)->isVisible());
        w<QComboBox>(combo)->setCurrentIndex(index);
        EXPECT_FALSE(w<QLabel>(u"IMGDescripcionLarga"_s)->isVisible()) << combo.toStdString();
    }
}

TEST_F(Acting, TheViewerShowsTheFirstCandidateOrSaysThereIsNone)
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

TEST_F(Acting, TheViewerKeepsTheLinesOfTheFile)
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

TEST_F(Acting, WhileTheViewerIsOpenTheKeyboardIsItsOwnAndStartsNoGame)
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

TEST_F(Acting, WithoutAnEmulatorTheViewersAndToolsDoNothing)
{
    put(u"emus/fceux/README"_s);
    start(1, kv::kSinEmuladorSeleccionado);
    ASSERT_EQ(w<QComboBox>(u"Combo2"_s)->currentIndex(), -1);
    for (QWidget *control : std::initializer_list<QWidget *>{
             w<kv::BotonImagen>(u"BotonC2"_s), w<kv::BotonImagen>(u"BotonD2"_s), w<kv::BotonImagen>(u"E1"_s),
             w<kv::BotonImagen>(u"D1"_s), w<kv::EnlaceImagen>(u"WEB2"_s)}) {
        const Seen seen = answering([&] {
            click(control);
            QTest::qWait(50);
        });
        EXPECT_FALSE(seen.shown) << control->objectName().toStdString();
    }
    EXPECT_FALSE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
    EXPECT_TRUE(folder.bytes(u"started.log"_s).isEmpty());
}

TEST_F(Acting, TheToolsStartTheDesktopsPrograms)
{
    put(u"emus/fceux/NESEMU.TXT"_s);
    start(1, 0);
    const QString emus = path(u"emus/fceux/"_s);
    const QString texto = path(u"emus/fceux/NESEMU.TXT"_s);
    const struct {
        std::function<void()> act;
        QString line;  // NAME|FOLDER|ARGUMENTS, FOLDER "*" when it does not matter
    } rows[] = {
        {[&] { click(w<kv::BotonImagen>(u"E1"_s)); }, u"xdg-open|*|"_s + emus},
        {[&] { click(w<kv::BotonImagen>(u"D1"_s)); },
         u"x-terminal-emulator|"_s + path(u"emus/fceux"_s) + u'|'},
        {[&] {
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
        const QStringList lines = started(++n);
        ASSERT_EQ(lines.size(), n);
        const QString line = lines.last();
        const QString expected = r.line.section(u'|', 1, 1) == u"*"_s
                                     ? r.line.section(u'|', 0, 0) + u'|' + line.section(u'|', 1, 1) + u'|' +
                                           r.line.section(u'|', 2)
                                     : r.line;
        EXPECT_EQ(line, expected);
    }
}

TEST_F(Acting, WhatCannotBeOpenedIsNamed)
{
    const kv::TextosIdioma &t = modulo.textos;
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
        qputenv("PATH", r.sinPath ? QFile::encodeName(path(u"nobin"_s)) : QFile::encodeName(path(u"bin"_s)));
        if (r.terminal.isEmpty())
            qunsetenv("TERMINAL");
        else
            qputenv("TERMINAL", r.terminal);
        start(1, r.emulador);
        const Seen seen =
            answering([&] { click(portada->findChild<QWidget *>(QString::fromLatin1(r.control))); });
        EXPECT_EQ(seen.title, r.seen.title);
        EXPECT_EQ(seen.text, r.seen.text);
        EXPECT_EQ(seen.detail, r.seen.detail);
    }
    EXPECT_TRUE(folder.bytes(u"started.log"_s).isEmpty());

    // A system without its address says so.
    start(0, 0);
    EXPECT_EQ(answering([&] { click(w<kv::EnlaceImagen>(u"WEB1"_s)); }).text, u"Msg_SisNoWeb1 text"_s);
}

TEST_F(Acting, EveryActionReachesTheSelectedEntryNotAnotherWithItsDescription)
{
    const QStringList rom{u"Parametros especificos"_s,
                          u"COHETE.NES,NES,FCEUX,-c"_s,
                          u"PINBALL.NES,NES,FCEUX,-p"_s,
                          u"'"_s,
                          u"NES"_s,
                          u"COHETE.NES,\"Same\""_s,
                          u"PINBALL.NES,\"Same\""_s,
                          u"'"_s,
                          u"Arcade"_s,
                          u"'"_s,
                          u"[Fin]"_s};
    folder.write(u"Kaveli.rom"_s, rom);
    // Both entries read "Same": the file each was made from tells them apart.
    const auto file = [&] { return lista()->currentItem()->data(Qt::UserRole).toString(); };
    const auto choosePinball = [&] {
        for (int i = 0; i < lista()->count(); ++i) {
            if (lista()->item(i)->data(Qt::UserRole).toString() == u"pinball.nes"_s)
                lista()->setCurrentRow(i);
        }
        ASSERT_EQ(file(), u"pinball.nes"_s);
    };
    start(1, 0);
    ASSERT_EQ(listed(), (QStringList{u"Same"_s, u"Same"_s}));
    choosePinball();

    const Seen parametros = answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-q"_s);
    EXPECT_EQ(parametros.detail, u"-p"_s);
    QStringList expected = rom;
    expected[2] = u"PINBALL.NES,NES,FCEUX,-q"_s;
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), expected);

    w<QCheckBox>(u"Check1"_s)->click();
    w<QCheckBox>(u"Check1"_s)->click();
    EXPECT_EQ(file(), u"pinball.nes"_s);

    const Seen descrito = answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, u"Pinball"_s);
    EXPECT_EQ(descrito.detail, u"Same"_s);
    expected[6] = u"PINBALL.NES,\"Pinball\""_s;
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), expected);
    EXPECT_EQ(listed(), (QStringList{u"Pinball"_s, u"Same"_s}));

    folder.write(u"Kaveli.rom"_s, rom);
    start(1, 0);
    choosePinball();
    const Seen borrado = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
    EXPECT_EQ(borrado.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + u"pinball.nes?"_s);
    EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/pinball.nes"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"nes/cohete.nes"_s)));
    EXPECT_EQ(listed(), QStringList{u"Same"_s});
}

TEST_F(Acting, DeleteNeverLeavesTheRomFolderWhateverARecordSays)
{
    // Records whose names lead out of the ROM folder, with the descriptions of plain entries.
    folder.write(u"Kaveli.rom"_s, {u"Parametros especificos"_s, u"'"_s, u"NES"_s, u"..,\"pinball.nes\""_s,
                                   u"../outside.txt,\"cohete.nes\""_s, u"'"_s, u"[Fin]"_s});
    put(u"outside.txt"_s);
    for (const QString &game : {u"pinball.nes"_s, u"cohete.nes"_s}) {
        SCOPED_TRACE(game.toStdString());
        start(1, 0, game);
        const Seen asked = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
        EXPECT_EQ(asked.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + game + u'?');
        EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/"_s + game)));
    }
    EXPECT_TRUE(QFileInfo(path(u"nes"_s)).isDir());
    EXPECT_TRUE(QFileInfo::exists(path(u"outside.txt"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"zips/nave.zip"_s)));
}

TEST_F(Acting, NamesAndTextsWithCommasAndQuotesGoBackAndForthOrAreRefused)
{
    const QString zelda = u"Legend of Zelda, The (U).nes"_s;
    const QString bios = u"[BIOS] Famicom.nes"_s;
    const QString quoted = u"Say \"hi\".nes"_s;
    for (const QString &game : {zelda, bios, quoted})
        put(u"nes/"_s + game);

    const struct {
        QString entrada, nueva, listado;
    } descritos[] = {{zelda, u"Zelda"_s, u"Zelda"_s}, {bios, u"Famicom BIOS"_s, u"Famicom BIOS"_s}};
    for (const auto &d : descritos) {
        SCOPED_TRACE(d.entrada.toStdString());
        start(1, 0, d.entrada);
        (void)answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, d.nueva);
        start(1, 0, d.listado);  // after a restart, too
        EXPECT_TRUE(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-a,b"_s).shown);
        EXPECT_EQ(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, false).detail, u"-a,b"_s);
    }
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"Famicom BIOS"_s, u"pinball.nes"_s, quoted, u"Zelda"_s}));

    // What Kaveli.rom cannot hold is refused with a box, and the file stays as it was.
    const QByteArray before = folder.bytes(u"Kaveli.rom"_s);
    const struct {
        QString entrada;
        const char16_t *accion;
        std::optional<QString> typed;
        kv::Texto motivo;
    } refused[] = {
        {u"pinball.nes"_s, u"Menu_Describir", u"Say \"hi\" now"_s, kv::Texto::Msg_NoComillas1},
        {u"pinball.nes"_s, u"Menu_Parametros", u"-x \"y\""_s, kv::Texto::Msg_NoComillas1},
        {quoted, u"Menu_Describir", std::nullopt, kv::Texto::Msg_NoGuardNombre1},
        {quoted, u"Menu_Parametros", std::nullopt, kv::Texto::Msg_NoGuardNombre1},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.entrada.toStdString() + ' ' + r.typed.value_or(QString()).toStdString());
        start(1, 0, r.entrada);
        const Seen seen =
            answering([&] { w<QAction>(QString::fromUtf16(r.accion))->trigger(); }, true, r.typed);
        EXPECT_EQ(seen.title, modulo.textos[kv::Texto::Msg_NoGuardable0]);
        EXPECT_EQ(seen.text, modulo.textos[r.motivo]);
        EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), before);
    }
}

TEST_F(Acting, AFileWhoseNameIsNotUtf8IsDeletedByItsBytesAndNeverStartedOnAnotherPath)
{
    const QByteArray name = "Pok\xe9mon.nes";
    const QByteArray game = QFile::encodeName(path(u"nes/"_s)) + name;
    std::FILE *made = std::fopen(game.constData(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    start(1, 0, u"Pok\uFFFDmon.nes"_s);
    EXPECT_TRUE(w<QLabel>(u"TXT_Info"_s)->text().startsWith(u"Pok\uFFFDmon.nes "_s))
        << w<QLabel>(u"TXT_Info"_s)->text().toStdString();
    const Seen played = answering([&] { portada->Jugar(); });
    EXPECT_EQ(played.text, modulo.textos[kv::Texto::Msg_NomIlegible1]);

    (void)answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
    EXPECT_NE(::access(game.constData(), F_OK), 0);
    const QByteArray trashed = QFile::encodeName(path(u"home/.local/share/Trash/files/"_s)) + name;
    EXPECT_EQ(::access(trashed.constData(), F_OK), 0);
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"pinball.nes"_s}));
}

TEST_F(Acting, WhenTheDesktopCannotOpenItTheGuideShowsHereAndTheRestIsNamed)
{
    put(u"Kaveli.txt"_s, "The guide\r\nof Kavelinto");
    put(u"Kaveli.faq"_s, "Questions");
    put(u"emus/fceux/NESEMU.TXT"_s, "help");
    failing(u"xdg-open"_s, "/usr/bin/xdg-open: 882: x-terminal-emulator: not found");
    start(1, 0);
    const kv::TextosIdioma &t = modulo.textos;
    const QString why = u"\n\n/usr/bin/xdg-open: 882: x-terminal-emulator: not found"_s;

    // The program's own texts, in its own viewer.
    for (const auto &[boton, texto] :
         {std::pair{w<kv::BotonImagen>(u"Boton5b"_s), u"The guide\nof Kavelinto"_s},
          std::pair{w<kv::BotonImagen>(u"Boton6b"_s), u"Questions"_s}}) {
        EXPECT_FALSE(answering([&] { click(boton); }).shown);
        ASSERT_TRUE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
        EXPECT_EQ(w<QPlainTextEdit>(u"Editor"_s)->toPlainText(), texto);
        // Its editor button is the desktop's opener again, which still fails, and says so.
        const Seen again = answering([&] { click(w<kv::BotonImagen>(u"BlocDeNotas2"_s)); });
        EXPECT_EQ(again.title, t[kv::Texto::Msg_NoAbre0]);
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
    EXPECT_EQ(terminal.detail, path(u"emus/fceux"_s) + u"/\n\nx-terminal-emulator: cannot open display"_s);

    // A guide that is not there either: the box names it.
    QFile::remove(path(u"Kaveli.txt"_s));
    const Seen guide = answering([&] { click(w<kv::BotonImagen>(u"Boton5b"_s)); });
    EXPECT_EQ(guide.title, t[kv::Texto::Msg_NoAbre0]);
    EXPECT_EQ(guide.detail, path(u"Kaveli.txt"_s) + why);
    EXPECT_FALSE(w<QPlainTextEdit>(u"Editor"_s)->isVisible());
}

TEST_F(Acting, AHelpFileThatIsThereButCannotBeReadSaysSo)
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
