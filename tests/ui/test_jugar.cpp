/*
 * Launches games from the kv::Portada window using the program copied from FAKE_EMULATOR_PATH, and
 * checks the arguments, the unpacking of zip archives, the cleaning afterwards, the messages shown
 * on failure and what is kept of each game played. The Launch fixture writes a catalogue of six
 * emulators that share one executable but differ in XDI kind and roms folder, a Kaveli.rom with
 * game parameters and a description, and loose and zipped roms. TMPDIR points inside the test
 * folder so the KV-TMP extraction folder can be inspected. runs() reads back what each run
 * recorded in runs.log, and the KV_FAKE_* variables set the program's exit status, error output
 * and running time.
 */
#include "core/launch/descompresor.h"
#include "core/modulo.h"
#include "core/settings/configuracion.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "support/zips.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/portada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One start of the stand-in emulator: its current folder and its arguments, each with
// whether it named something that existed while it ran.
struct EmulatorRun {
    // The run's working folder, written without a trailing separator.
    QString folder;
    QStringList args;
    // Parallel to args: one entry per argument, true when that argument named an existing path
    // while the run lasted.
    QList<bool> existed;
};

class Launch : public PruebaPortada {
protected:
    QString emus;
    QString roms;
    QString temp;

    void SetUp() override
    {
        emus = folder.path() + u"/EMUS/NESEMU/"_s;
        // The space in "ROMS NES" makes a path that must still arrive as a single argument, as the
        // first launch case expects.
        roms = folder.path() + u"/ROMS NES/"_s;
        temp = folder.path() + u"/tmp"_s;
        QDir().mkpath(emus);
        QDir().mkpath(roms + u"folders/Zelda"_s);
        QDir().mkpath(temp);
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_EMULATOR_PATH), emus + u"NESEMU"_s));
        // Extraction goes under this folder, so the KV-TMP leftovers are checked in temp.
        qputenv("TMPDIR", QFile::encodeName(temp));
        qputenv("KV_FAKE_LOG", QFile::encodeName(folder.file(u"runs.log"_s)));

        // The "'" line followed by dashes, with "[Fin]" after it, closes the catalogue.
        const QString sep = u'\'' + QString(70, u'-');
        QStringList emu{u"-NES"_s, u"WEB1="_s, u"*.NES"_s, u"*.ZIP"_s};
        const QList<std::pair<QString, QString>> emulators{{u"Plain"_s, u"0"_s},  {u"Folders"_s, u"1"_s},
                                                           {u"Unpack"_s, u"2"_s}, {u"NeoRage"_s, u"3"_s},
                                                           {u"Other"_s, u"3"_s},  {u"Alone"_s, u"7"_s}};
        for (const auto &[name, kind] : emulators) {
            // For each emulator: a "'" separator, its name, an empty WEB2, the shared executable,
            // its XDI kind, a roms folder (kind 1 uses folders/), an empty IMG and the two
            // parameters -fs and -snd.
            emu << u"'"_s << u'+' + name << u"WEB2="_s << u"EXE="_s + emus + u"NESEMU"_s << u"XDI="_s + kind
                << u"ROM="_s + roms + (kind == u"1" ? u"folders/"_s : QString()) << u"IMG="_s << u"PAR1=-fs"_s
                << u"PAR2=-snd"_s;
        }
        emu << sep << u"[Fin]"_s;
        writeProgramFolder(folder, emu);
        // MARIO.NES run with Plain gets -pal, added after -snd. PACMAN is described as "Pac-Man",
        // the name the list shows.
        folder.write(u"Kaveli.rom"_s, {u"Parametros especificos"_s, u"MARIO.NES,NES,Plain,-pal"_s, u"'"_s,
                                       u"NES"_s, u"PACMAN,\"Pac-Man\""_s, u"'"_s, u"[Fin]"_s});
        folder.write(u"Kaveli.cfg"_s, settingsLines(0, 0));

        folder.writeBytes(u"ROMS NES/Mario.NES"_s, "mario");
        folder.writeBytes(u"ROMS NES/Super Mario.nes"_s, "super");
        // README.TXT comes first in the archive, so the launch must pick MARIO.NES over the first
        // entry.
        writeZip(roms + u"Mario.zip"_s, {{u"README.TXT"_s, "r", {}}, {u"MARIO.NES"_s, "m", {}}});
        writeZip(roms + u"Pacman.zip"_s, {{u"PAC.NES"_s, "p", {}}});
        writeZip(roms + u"Kof98.zip"_s, {{u"KOF.BIN"_s, "k", {}}});

        // The window is built only after every file is written, so arrancar reads the finished
        // setup.
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
    }

    void TearDown() override
    {
        // The variables are unset so later tests do not inherit the temp folder or the log.
        qunsetenv("TMPDIR");
        qunsetenv("KV_FAKE_LOG");
        QDir::setCurrent(QDir::tempPath());
    }

    void choose(const QString &emulator, const QString &entry)
    {
        // The emulator is chosen before the entry, because changing it refills the list.
        w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(emulator));
        select(entry);
    }

    // Launches the selected game and answers the box it shows: its title, text and details.
    std::tuple<QString, QString, QString> launchSeeingTheBox()
    {
        BoxSeen seen;
        // Registered first, because Jugar does not return until the box is answered.
        whenModal([&](QWidget *ventana) { seen = answerDetailBox(ventana); });
        portada->Jugar();
        return {seen.title, seen.text, seen.detail};
    }

    // Each run in runs.log is its folder line, then one "argument\tflag" line per argument, then
    // "--". A run with no closing "--" is not returned. For example "/t/EMUS/NESEMU", "-fs\t0",
    // "/t/ROMS NES/Mario.NES\t1", "--" gives args [-fs, path] and existed [false, true].
    QList<EmulatorRun> runs() const
    {
        QList<EmulatorRun> out;
        EmulatorRun run;
        bool first = true;
        for (const QString &line :
             QString::fromUtf8(folder.bytes(u"runs.log"_s)).split(u'\n', Qt::SkipEmptyParts)) {
            if (line == u"--") {
                out << run;
                run = {};
                first = true;
            } else if (first) {
                run.folder = line;
                first = false;
            } else {
                run.args << line.section(u'\t', 0, 0);
                run.existed << (line.section(u'\t', 1) == u"1");
            }
        }
        return out;
    }
};

}  // namespace

// The command line of every kind is the core's to test; here the window's part: the game's own
// parameters from Kaveli.rom, the unpacking and the cleaning afterwards, the selection kept.
TEST_F(Launch, ALaunchFromTheWindowStartsTheEmulatorAndCleansUp)
{
    const QString ext = temp + u"/KV-TMP/"_s;
    const struct {
        QString emulator, entry;
        QStringList args;
        QList<bool> existed;
    } cases[] = {
        {u"Plain"_s, u"Mario.NES"_s, {u"-fs"_s, roms + u"Mario.NES"_s, u"-snd"_s, u"-pal"_s}, {0, 1, 0, 0}},
        {u"Plain"_s, u"Mario.zip"_s, {u"-fs"_s, ext + u"MARIO.NES"_s, u"-snd"_s}, {0, 1, 0}},
        {u"Unpack"_s, u"Pac-Man"_s, {u"-fs"_s, u"pacman"_s, u"-snd"_s}, {0, 1, 0}},
        {u"Alone"_s, u"Mario.NES"_s, {}, {}},
    };
    // runs.log is never cleared, so each case adds exactly one run to the running total.
    int expected = 0;
    for (const auto &c : cases) {
        choose(c.emulator, c.entry);
        portada->Jugar();
        const QList<EmulatorRun> r = runs();
        ASSERT_EQ(r.size(), ++expected) << c.entry.toStdString();
        EXPECT_EQ(r.last().args, c.args) << c.emulator.toStdString() << " " << c.entry.toStdString();
        EXPECT_EQ(r.last().existed, c.existed) << c.emulator.toStdString() << " " << c.entry.toStdString();
        if (c.emulator != u"Alone") {
            // The run's folder lacks the trailing "/" that emus has.
            EXPECT_EQ(r.last().folder + u'/', emus);
        }
        // Nothing unpacked stays behind, and the game is selected again.
        EXPECT_FALSE(QFileInfo::exists(ext));
        EXPECT_FALSE(QFileInfo::exists(emus + u"pacman"_s));
        EXPECT_FALSE(QFileInfo::exists(emus + u"kof98"_s));
        EXPECT_EQ(current(), c.entry);
        EXPECT_TRUE(lista()->hasFocus());
        // The info label's text colour is back to the application's default.
        EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->palette().color(QPalette::WindowText),
                  QApplication::palette().color(QPalette::WindowText));
    }
}

TEST_F(Launch, TwoGamesThatDifferOnlyInCapitalsEachStartTheirOwnFile)
{
    folder.writeBytes(u"ROMS NES/mario.nes"_s, "other mario");
    // Another emulator's folder, then Plain's again: its list is filled anew.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(u"Folders"_s));
    for (const QString &entry : {u"Mario.NES"_s, u"mario.nes"_s}) {
        choose(u"Plain"_s, entry);
        portada->Jugar();
        // Argument 1 is the rom after -fs, and each spelling starts its own file.
        EXPECT_EQ(runs().last().args.at(1), roms + entry);
        EXPECT_EQ(current(), entry);
    }
}

TEST_F(Launch, AnArchiveWithoutAGameShowsTheMessageAndStartsNothing)
{
    // Neither archive counts as holding a game. One holds only a text file, and the other has the
    // rom inside a sub-folder.
    const QList<QList<ZipEntry>> archives{{{u"README.TXT"_s, "r", {}}}, {{u"GAMES/MARIO.NES"_s, "m", {}}}};
    for (const auto &entries : archives) {
        writeZip(roms + u"Mario.zip"_s, entries);
        choose(u"Plain"_s, u"Mario.zip"_s);
        QString title;
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            title = caja->windowTitle();
            EXPECT_EQ(hijo<QLabel>(caja, u"Texto2"_s)->text(), u"The archive holds no game."_s);
            click(hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
        });
        portada->Jugar();
        EXPECT_EQ(title, u"No game"_s);
        EXPECT_TRUE(runs().isEmpty());
        // Nothing extracted from the archive remains.
        EXPECT_FALSE(QFileInfo::exists(temp + u"/KV-TMP/README.TXT"_s));
    }
    writeZip(roms + u"Mario.zip"_s, {{u"NESTED.ZIP"_s, "z", {}}, {u"GAME.NES"_s, "g", {}}});
    // Mario.zip is still selected. A nested zip is skipped and GAME.NES is launched from the
    // extraction folder.
    portada->Jugar();
    ASSERT_EQ(runs().size(), 1);
    EXPECT_TRUE(runs().first().args.at(1).endsWith(u"/KV-TMP/GAME.NES"_s));
}

TEST_F(Launch, AReadOnlyLeftoverExtractionFolderIsLeftAlone)
{
    QDir().mkpath(temp + u"/KV-TMP"_s);
    folder.writeBytes(u"tmp/KV-TMP/OLD.NES"_s, "old");
    // KV-TMP is left read-only with an old file in it, and launching a loose rom must neither
    // remove it nor fail.
    QFile::setPermissions(temp + u"/KV-TMP"_s, QFile::ReadOwner | QFile::ExeOwner);
    choose(u"Plain"_s, u"Mario.NES"_s);
    portada->Jugar();
    // Write permission is given back before the checks.
    QFile::setPermissions(temp + u"/KV-TMP"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo::exists(temp + u"/KV-TMP/OLD.NES"_s));
    EXPECT_EQ(runs().size(), 1);
}

TEST_F(Launch, TheReplaceQuestionAndAFailureNumberAreShown)
{
    // A file the launch will unpack already exists, so the overwrite question appears.
    QDir().mkpath(emus + u"pacman"_s);
    folder.writeBytes(u"EMUS/NESEMU/pacman/PAC.NES"_s, "old");
    choose(u"Unpack"_s, u"Pac-Man"_s);
    QString title;
    QString text;
    whenModal([&](QWidget *ventana) {
        auto *box = qobject_cast<QMessageBox *>(ventana);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        // Answering No keeps the existing file, and the emulator still starts.
        box->button(QMessageBox::No)->click();
    });
    portada->Jugar();
    EXPECT_EQ(title, u"Extraer - El archivo ya existe"_s);
    EXPECT_EQ(text, u"¿Sobreescribir "_s + emus + u"pacman/PAC.NES?"_s);
    EXPECT_EQ(runs().size(), 1);
    // A folder the launch did not make keeps its files.
    EXPECT_EQ(folder.bytes(u"EMUS/NESEMU/pacman/PAC.NES"_s), QByteArray("old"));
    // Escape there keeps the user's file too.
    whenModal([&](QWidget *ventana) { QTest::keyClick(ventana, Qt::Key_Escape); });
    portada->Jugar();
    EXPECT_EQ(folder.bytes(u"EMUS/NESEMU/pacman/PAC.NES"_s), QByteArray("old"));
    EXPECT_EQ(runs().size(), 2);

    // A failure shows its number and why, in words.
    const struct {
        // Each row spoils Kof98.zip in one way and gives the number and the reason text the
        // failure box must show.
        std::function<void()> write;
        int number;
        kv::Texto why;
    } failures[] = {
        {[&] { folder.writeBytes(u"ROMS NES/Kof98.zip"_s, "damaged"); }, kv::unzip::Danado,
         kv::Texto::Msg_ZipDanado},
        {[&] {
             writeZip(roms + u"Kof98.zip"_s, {{u"KOF.BIN"_s, "k", {}}}, "password");
         },
         kv::unzip::Cifrado, kv::Texto::Msg_ZipCifrado},
        {[&] {
             // One directory level deeper than kv::kMaxProfundidadZip makes the path too long.
             writeZip(roms + u"Kof98.zip"_s,
                      {{u"d/"_s.repeated(kv::kMaxProfundidadZip + 1) + u"KOF.BIN"_s, "k", {}}});
         },
         kv::unzip::RutaLarga, kv::Texto::Msg_ZipRuta},
    };
    for (const auto &f : failures) {
        f.write();
        choose(u"Unpack"_s, u"Kof98.zip"_s);
        BoxSeen failure;
        whenModal([&](QWidget *ventana) { failure = answerDetailBox(ventana); });
        portada->Jugar();
        EXPECT_EQ(failure.title, u"Kavelinto v1.4"_s);
        // The text is the failure number, ": " and the reason taken from a default TextosIdioma.
        EXPECT_EQ(failure.text, QString::number(f.number) + u": "_s + kv::TextosIdioma()[f.why]);
        EXPECT_EQ(failure.detail, QString());
    }
    // Two runs from the question part and one from each of the three failures.
    EXPECT_EQ(runs().size(), 5);  // the emulator starts all the same
}

TEST_F(Launch, AProgramThatCannotStartSaysWhyAndTheWindowComesBack)
{
    // The executable is first removed, then replaced by a file without execute permission. Each
    // case must show its own reason.
    const struct {
        std::function<void()> spoil;
        QString why;
    } cases[] = {
        {[&] { QFile::remove(emus + u"NESEMU"_s); }, u"This program does not exist:"_s},
        {[&] {
             folder.writeBytes(u"EMUS/NESEMU/NESEMU"_s, "not a program");
             QFile::setPermissions(emus + u"NESEMU"_s, QFile::ReadOwner | QFile::WriteOwner);
         },
         u"This program cannot be run:"_s},
    };
    for (const auto &c : cases) {
        c.spoil();
        choose(u"Plain"_s, u"Mario.NES"_s);
        // Jugar returns only after the box is answered, and the box names the executable in its
        // detail.
        const auto [title, text, detail] = launchSeeingTheBox();
        EXPECT_EQ(title, u"Cannot start"_s);
        EXPECT_EQ(text, c.why);
        EXPECT_EQ(detail, emus + u"NESEMU"_s);
        EXPECT_TRUE(runs().isEmpty());
        EXPECT_EQ(current(), u"Mario.NES"_s);
        // The info label shows the game's line again, with size and mode, instead of the loading
        // text.
        EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"Mario.NES Kb  [NOR]"_s);  // not the loading text
    }
}

TEST_F(Launch, AnEmulatorThatFailsAtOnceShowsItsStatusAndLastWords)
{
    // The program exits with status 3 after printing two lines to its error output.
    qputenv("KV_FAKE_EXIT", "3");
    qputenv("KV_FAKE_STDERR", "starting\nunknown option -snd\n");
    choose(u"Plain"_s, u"Mario.NES"_s);
    const auto [title, text, detail] = launchSeeingTheBox();
    qunsetenv("KV_FAKE_EXIT");
    qunsetenv("KV_FAKE_STDERR");
    EXPECT_EQ(title, u"The emulator failed"_s);
    EXPECT_EQ(text, u"The emulator ended with the status 3."_s);
    // Under the command line that started it.
    EXPECT_TRUE(detail.startsWith(emus + u"NESEMU -fs "_s)) << detail.toStdString();
    EXPECT_TRUE(detail.endsWith(u" -pal\n\nstarting\nunknown option -snd"_s)) << detail.toStdString();
    EXPECT_EQ(runs().size(), 1);
}

TEST_F(Launch, AnEmulatorThatRefusesItsGameAfterSecondsStillSaysWhyAndAGoodEndSaysNothing)
{
    // MAME checks a set for a while before it refuses it.
    qputenv("KV_FAKE_SLEEP_MS", "2500");
    // The program waits 2.5 seconds before failing, so a late failure must also be reported.
    qputenv("KV_FAKE_STDERR", "pacman: Required files are missing, the machine cannot be run.\n");
    qputenv("KV_FAKE_EXIT", "2");
    choose(u"Plain"_s, u"Mario.NES"_s);
    const auto [title, text, detail] = launchSeeingTheBox();
    EXPECT_EQ(title, u"The emulator failed"_s);
    EXPECT_EQ(text, u"The emulator ended with the status 2."_s);
    EXPECT_TRUE(detail.endsWith(u"\n\npacman: Required files are missing, the machine cannot be run."_s))
        << detail.toStdString();
    // A refused game is not counted as played.
    EXPECT_EQ(modulo.fichas.de(u"NES"_s).value(u"Mario.NES"_s).veces, 0)
        << "a game refused is no game played";

    qputenv("KV_FAKE_EXIT", "0");
    bool boxShown = false;
    // A timer polls every 10 ms during the launch and closes any modal box it finds, so a box
    // shown after a good end would be detected and would not block.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    watch.start();
    portada->Jugar();
    qunsetenv("KV_FAKE_SLEEP_MS");
    qunsetenv("KV_FAKE_STDERR");
    qunsetenv("KV_FAKE_EXIT");
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(runs().size(), 2);
    // The good run is counted as played once.
    EXPECT_EQ(modulo.fichas.de(u"NES"_s).value(u"Mario.NES"_s).veces, 1);
}

TEST_F(Launch, EnterInTheFilterPlaysTheGameItLeft)
{
    choose(u"Plain"_s, u"Mario.NES"_s);
    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    QTest::keyClick(lista(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(portada->findChild<QLineEdit *>(u"FiltroLista"_s), u"super"_s);
    // Return in the filter box launches the game left selected by the filter, Super Mario.nes.
    QTest::keyClick(portada->findChild<QLineEdit *>(u"FiltroLista"_s), Qt::Key_Return);
    ASSERT_EQ(runs().size(), 1);
    EXPECT_TRUE(runs().first().args.join(u' ').contains(u"Super Mario.nes"_s))
        << runs().first().args.join(u' ').toStdString();
}

TEST_F(Launch, EachGamePlayedCountsItsTimeAndLeadsTheRecentView)
{
    // Each run lasts at least 1.1 s, so Mario.NES's two runs add up to 2 or more seconds.
    qputenv("KV_FAKE_SLEEP_MS", "1100");
    choose(u"Plain"_s, u"Mario.NES"_s);
    portada->Jugar();
    select(u"Super Mario.nes"_s);
    portada->Jugar();
    select(u"Mario.NES"_s);
    portada->Jugar();
    qunsetenv("KV_FAKE_SLEEP_MS");
    EXPECT_EQ(current(), u"Mario.NES"_s) << "the game played stays selected";

    // Kept on disk, by system and file name.
    kv::Fichas leidas;
    // A fresh kv::Fichas reads the records back from disk.
    ASSERT_TRUE(leidas.cargar(folder.path()).ok());
    const kv::FichaJuego mario = leidas.de(u"NES"_s).value(u"Mario.NES"_s);
    EXPECT_EQ(mario.veces, 2);
    EXPECT_GE(mario.segundos, 2);
    EXPECT_LT(mario.segundos, 60);
    EXPECT_TRUE(mario.ultima.isValid());
    // A time under ten seconds is formatted starting with "0:00:0".
    EXPECT_TRUE(kv::textoPartidas(mario, modulo.textos, QLocale::system()).contains(u"0:00:0"_s));

    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    QTest::keyClick(lista(), Qt::Key_F4);  // favourites
    QTest::keyClick(lista(), Qt::Key_F4);  // recent: the latest first
    EXPECT_EQ(listed(), (QStringList{u"Mario.NES"_s, u"Super Mario.nes"_s}));
    QTest::keyClick(lista(), Qt::Key_F4);  // most played
    EXPECT_EQ(listed().first(), u"Mario.NES"_s);
}

TEST_F(Launch, EnterInTheMainControlsLaunchesAndOtherKeysDoNot)
{
    // Alone takes no arguments, so each launch is just one more run.
    choose(u"Alone"_s, u"Mario.NES"_s);
    int expected = 0;
    for (QWidget *control :
         {static_cast<QWidget *>(portada.get()), w<QWidget>(u"Titulo1"_s), w<QWidget>(u"Graf_TV"_s),
          static_cast<QWidget *>(lista()), static_cast<QWidget *>(w<QComboBox>(u"Combo1"_s)),
          static_cast<QWidget *>(w<QComboBox>(u"Combo2"_s))}) {
        // A letter key starts nothing, and Return starts exactly one run from each control.
        QTest::keyClick(control, Qt::Key_A);
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(runs().size(), ++expected) << control->objectName().toStdString();
    }
    click(w<kv::BotonImagen>(u"JugarB1"_s));
    EXPECT_EQ(runs().size(), ++expected);
}

TEST_F(Launch, NothingSelectedDoesNothing)
{
    choose(u"Plain"_s, u"Mario.NES"_s);
    // With no row selected, Jugar starts nothing and leaves the info text unchanged.
    selectRow(-1);
    const QString before = w<QLabel>(u"TXT_Info"_s)->text();
    portada->Jugar();
    EXPECT_TRUE(runs().isEmpty());
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), before);
}

TEST_F(Launch, TheWindowManagersCloseRequestDoesNothingWhileAGameRuns)
{
    qputenv("KV_FAKE_SLEEP_MS", "600");
    choose(u"Plain"_s, u"Mario.NES"_s);
    bool closedDuringTheGame = true;
    // 200 ms into the 600 ms run, the close request is refused.
    QTimer::singleShot(200, portada.get(), [&] { closedDuringTheGame = portada->windowHandle()->close(); });
    portada->Jugar();
    qunsetenv("KV_FAKE_SLEEP_MS");
    EXPECT_FALSE(closedDuringTheGame);
    EXPECT_TRUE(portada->isVisible());
    EXPECT_EQ(runs().size(), 1);
    // Once the game has ended, the same request closes the window.
    EXPECT_TRUE(portada->windowHandle()->close()) << "once the game has ended";
}
