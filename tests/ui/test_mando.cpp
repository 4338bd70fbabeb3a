#include "core/platform/gamepad.h"
#include "support/padvirtual.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/options/utilidades.h"
#include "ui/portada/portada.h"
#include "ui/portada/tecladomando.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The main window over NES (emulators One and Two, the stand-in emulator both) and Arcade, with
// a virtual pad plugged in.
class Pad : public PruebaPortada {
protected:
    PadVirtual pad;

    void SetUp() override
    {
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        const QString exe = folder.file(u"emu"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_EMULATOR_PATH), exe));
        qputenv("KV_FAKE_LOG", QFile::encodeName(folder.file(u"runs.log"_s)));
        const QString sep = u'\'' + QString(70, u'-');
        QStringList catalogue{u"-NES"_s, u"WEB1="_s, u"*.NES"_s};
        for (const QString &name : {u"One"_s, u"Two"_s}) {
            catalogue << u"'"_s << u'+' + name << u"WEB2="_s << u"EXE="_s + exe << u"XDI=0"_s
                      << u"ROM="_s + folder.path() + u"/nes/"_s << u"IMG="_s << u"PAR1="_s << u"PAR2="_s;
        }
        catalogue << sep << u"-Arcade"_s << u"WEB1="_s << u"*.ZIP"_s << u"'"_s << u"+MAME"_s << u"WEB2="_s
                  << u"EXE="_s + exe << u"XDI=1"_s << u"ROM="_s + folder.path() + u"/arcade/"_s << u"IMG="_s
                  << u"PAR1="_s << u"PAR2="_s << sep << u"[Fin]"_s;
        writeProgramFolder(folder, catalogue);
        folder.write(u"Kaveli.cfg"_s, settingsLines(0, 0));
        QDir().mkpath(folder.file(u"nes"_s));
        QDir().mkpath(folder.file(u"arcade"_s));
        for (const QString &game : {u"A.NES"_s, u"B.NES"_s, u"C.NES"_s})
            folder.writeBytes(u"nes/"_s + game, "nes");
        start(1, 0, u"A.NES"_s);
        portada->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
        // The reader's first reading, which its timer would make a moment after the start.
        ASSERT_TRUE(reader());
        reader()->poll();
    }

    void TearDown() override { qunsetenv("KV_FAKE_LOG"); }

    [[nodiscard]] kv::Gamepad *reader() const { return portada->findChild<kv::Gamepad *>(); }

    void press(SDL_GameControllerButton button)
    {
        pad.hold(button);
        reader()->poll();
        pad.release(button);
        reader()->poll();
    }

    [[nodiscard]] int launches() const { return folder.bytes(u"runs.log"_s).count("--\n"); }
};

}  // namespace

TEST_F(Pad, MovesTheListSwitchesEmulatorAndSystemAndPlays)
{
    EXPECT_EQ(reader()->connected(), 1);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(current(), u"B.NES"_s);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(current(), u"A.NES"_s);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(current(), u"C.NES"_s) << "a page down reaches the end of a short list";
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(current(), u"A.NES"_s);

    auto *emulators = w<QComboBox>(u"Combo2"_s);
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(emulators->currentText(), u"Two"_s);
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(emulators->currentText(), u"Two"_s) << "nothing past the last";
    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(emulators->currentText(), u"One"_s);

    select(u"B.NES"_s);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(launches(), 1);
    EXPECT_TRUE(folder.bytes(u"runs.log"_s).contains(QFile::encodeName(folder.file(u"nes/B.NES"_s))));
    EXPECT_EQ(current(), u"B.NES"_s);

    // The triggers choose the system (Arcade comes first), as the stick pushed down moves the list.
    const auto trigger = [&](SDL_GameControllerAxis axis) {
        pad.axis(axis, 32767);
        reader()->poll();
        pad.axis(axis, 0);
        reader()->poll();
    };
    auto *systems = w<QComboBox>(u"Combo1"_s);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    EXPECT_EQ(systems->currentText(), u"Arcade"_s);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(systems->currentText(), u"NES"_s);
    // A new system has no emulator chosen yet: the next one is its first.
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(emulators->currentText(), u"One"_s);
    ASSERT_EQ(juegos().rowCount(), 3);
    const int row = currentRow();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    reader()->poll();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    reader()->poll();
    EXPECT_EQ(currentRow(), row + 1);
}

// The program's boxes ignore Escape, and so B: the way back is the box's own arrow, reached with
// the D-pad and pressed with A.
TEST_F(Pad, InAPromptTheDPadMovesTheFocusAndAPressesTheFocusedPicture)
{
    QString before;
    QString after;
    bool stillOpen = false;
    const auto focused = [](const QWidget *box) {
        return box->focusWidget() ? box->focusWidget()->objectName() : QString();
    };
    whenModal([&](QWidget *box) {
        before = focused(box);
        press(SDL_CONTROLLER_BUTTON_B);
        stillOpen = box->isVisible();
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        after = focused(box);
        press(SDL_CONTROLLER_BUTTON_A);
    });
    click(w<kv::BotonImagen>(u"BotonB2"_s));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(before, u"Aceptar2"_s);
    EXPECT_EQ(after, u"Flecha2"_s);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QFile::exists(folder.file(u"nes/A.NES"_s))) << "the back arrow was pressed";
    EXPECT_EQ(current(), u"A.NES"_s);
}

TEST_F(Pad, StartOpensTheUtilitiesWhichBLeavesAndBackWithStartEndsTheProgram)
{
    bool opened = false;
    whenModal([&](QWidget *window) {
        opened = qobject_cast<kv::Utilidades *>(window) != nullptr;
        press(SDL_CONTROLLER_BUTTON_B);
    });
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(portada->isVisible());
    // The window manager gives the keyboard back to the main window; offscreen nobody does.
    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));

    pad.hold(SDL_CONTROLLER_BUTTON_BACK);
    reader()->poll();
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(portada->isVisible());
}

TEST_F(Pad, XMarksAFavouriteBGoesToTheNextViewAndBackWithXPicksAtRandom)
{
    press(SDL_CONTROLLER_BUTTON_X);
    select(u"C.NES"_s);
    press(SDL_CONTROLLER_BUTTON_X);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(listed(), (QStringList{u"A.NES"_s, u"C.NES"_s}));
    for (int i = 0; i < 3; ++i) {
        const QString antes = current();
        pad.hold(SDL_CONTROLLER_BUTTON_BACK);
        reader()->poll();
        press(SDL_CONTROLLER_BUTTON_X);
        pad.release(SDL_CONTROLLER_BUTTON_BACK);
        reader()->poll();
        EXPECT_NE(current(), antes);
    }
    EXPECT_EQ(listed().size(), 2) << "Back with X marks nothing";
}

TEST_F(Pad, BackWithAOpensTheLetterPickerWhoseLettersGoIntoTheFilter)
{
    const auto conBack = [&](SDL_GameControllerButton boton) {
        pad.hold(SDL_CONTROLLER_BUTTON_BACK);
        reader()->poll();
        press(boton);
        pad.release(SDL_CONTROLLER_BUTTON_BACK);
        reader()->poll();
    };
    conBack(SDL_CONTROLLER_BUTTON_A);
    auto *teclado = w<kv::TecladoMando>(u"TecladoMando"_s);
    ASSERT_TRUE(teclado->isVisible());
    EXPECT_EQ(teclado->tecla(), u"A"_s);
    // Right twice, down once: C, then M; the picker keeps the pad while it is shown.
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(teclado->tecla(), u"M"_s);
    EXPECT_EQ(current(), u"A.NES"_s) << "the list did not move";
    // Round the left edge to the row's end: the key of B is typed.
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(teclado->tecla(), u"A"_s);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(w<QLineEdit>(u"FiltroLista"_s)->text(), u"B"_s);
    EXPECT_EQ(listed(), QStringList{u"B.NES"_s});
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(listed().isEmpty()) << "no game has BB";

    // Delete is the last row's next-to-last key: up from the first row's eighth key.
    for (int i = 0; i < 6; ++i)
        press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(teclado->tecla().isEmpty());
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(listed(), QStringList{u"B.NES"_s});

    // B leaves the picker with the words; then the pad plays the game they left.
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(teclado->isVisible());
    EXPECT_EQ(w<QLineEdit>(u"FiltroLista"_s)->text(), u"B"_s);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(launches(), 1);
    EXPECT_TRUE(folder.bytes(u"runs.log"_s).contains(QFile::encodeName(folder.file(u"nes/B.NES"_s))));
}

TEST_F(Pad, NothingActsWhileAGameRunsNorWhatIsStillHeldWhenItEnds)
{
    qputenv("KV_FAKE_SLEEP_MS", "600");
    QString duringTheGame;
    QTimer::singleShot(200, [&] {
        pad.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        reader()->poll();
        duringTheGame = current();
    });
    pad.hold(SDL_CONTROLLER_BUTTON_A);
    reader()->poll();  // plays, and comes back when the game has ended
    qunsetenv("KV_FAKE_SLEEP_MS");
    EXPECT_EQ(launches(), 1);
    EXPECT_EQ(duringTheGame, u"A.NES"_s);

    // Still held after the game, long enough for a held direction to repeat.
    QTest::qWait(500);
    reader()->poll();
    for (const auto button :
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER})
        pad.release(button);
    reader()->poll();
    EXPECT_EQ(current(), u"A.NES"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"One"_s);
    EXPECT_EQ(launches(), 1);

    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(current(), u"B.NES"_s) << "a new press acts";
}

TEST_F(Pad, InTheViewerTheDPadStaysOnItsControlsAndBLeavesIt)
{
    folder.writeBytes(u"README"_s, "help");
    click(w<kv::BotonImagen>(u"BotonC2"_s));
    const QWidget *visor = w<QWidget>(u"Visor"_s);
    ASSERT_TRUE(visor->isVisible());
    // A would press whatever the D-pad reached: never a button the viewer covers.
    for (int i = 0; i < 8; ++i) {
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_TRUE(visor->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
    }
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(visor->isVisible());
    EXPECT_TRUE(lista()->hasFocus());
}

// The driver for trying the pad by hand ends as the program does when asked to.
TEST(PadDriver, EndsOnSigterm)
{
    ProgramFolder folder;
    writeProgramFolder(folder);
    QProcess driver;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    driver.setProcessEnvironment(env);
    driver.start(QStringLiteral(PAD_DRIVER_PATH), {folder.path()});
    ASSERT_TRUE(driver.waitForStarted());
    // Ready once its window and its pad are made: SDL is running by then.
    ASSERT_TRUE(driver.waitForReadyRead(10000)) << driver.readAllStandardError().toStdString();
    ASSERT_TRUE(driver.readAllStandardOutput().startsWith("pad_driver: ready"));
    ::kill(static_cast<pid_t>(driver.processId()), SIGTERM);
    EXPECT_TRUE(driver.waitForFinished(5000));
    EXPECT_EQ(driver.exitStatus(), QProcess::CrashExit);
    if (driver.state() != QProcess::NotRunning)
        driver.kill();
    driver.waitForFinished();
}
