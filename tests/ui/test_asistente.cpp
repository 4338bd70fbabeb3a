/*
 * GoogleTest UI tests of the two-step setup wizard: Configuracion1 picks or adds a system and an
 * emulator, and Configuracion2 edits and saves that emulator's settings, either built directly or
 * reached from the main window's Boton1b. The fixture writes a catalogue, short English message
 * titles and one Lynx game into the shared program folder, then starts Portada on it. Every modal
 * window is handled by a whenModal callback registered before the action that opens it; a callback
 * that opens a further modal registers the next callback first. Checks compare list contents, box
 * titles and the bytes of Kaveli.emu, Kaveli.rom or Kaveli.sye before and after an action.
 */
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/portada.h"
#include "ui/wizard/configuracion1.h"
#include "ui/wizard/configuracion2.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An apostrophe followed by 70 dashes. It closes every system block written here and is also
// expected back in the saved Kaveli.emu, so both uses must stay the same string.
const QString kSeparator = u'\'' + QString(70, u'-');

// The shared program folder (NES with FCEUX and Mednafen, Arcade with MAME configured), a master
// database of NES (FCEUX, Nestopia), Arcade (MAME) and Lynx (Handy), and a Lynx game.
class Wizard : public PruebaPortada {
protected:
    // Every file is written before Portada is built and started, so the catalogue, texts and game
    // below are in place when it starts.
    void SetUp() override
    {
        writeProgramFolder(folder);
        // Each system block is "-Name", WEB1, one "*.EXT" line per extension, a lone apostrophe,
        // then "+Emulator" with WEB2, closed by kSeparator. "[Fin]" is kept last; later tests
        // insert new blocks just before it.
        folder.write(u"Kaveli.sye"_s, {u"-NES"_s,      u"WEB1=http://nes.example"_s,
                                       u"*.NES"_s,     u"'"_s,
                                       u"+FCEUX"_s,    u"WEB2=http://fceux.example"_s,
                                       u"+Nestopia"_s, u"WEB2="_s,
                                       kSeparator,     u"-Arcade"_s,
                                       u"WEB1="_s,     u"*.ZIP"_s,
                                       u"'"_s,         u"+MAME"_s,
                                       u"WEB2="_s,     kSeparator,
                                       u"-Lynx"_s,     u"WEB1=http://lynx.example"_s,
                                       u"*.LNX"_s,     u"'"_s,
                                       u"+Handy"_s,    u"WEB2=http://handy.example"_s,
                                       kSeparator,     u"[Fin]"_s});
        // Pads the key with dots to 18 characters and quotes the text; for example "Msg_NoDIR0"
        // (10 characters) gets 8 dots, giving Msg_NoDIR0........="No folder". Keys longer than 18
        // are not cut.
        const auto entry = [](const QString &key, const QString &text) -> QString {
            return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
        };
        // Appends to the language file already written by writeProgramFolder, so the message boxes
        // get the short titles compared in the tests.
        QStringList lng = folder.lines(u"KV-TST.LNG"_s);
        for (const auto &[key, text] : {std::pair{u"Msg_NoEmuLD0"_s, u"No emulator chosen"_s},
                                        {u"Msg_SisYaAñadido0"_s, u"System exists"_s},
                                        {u"Msg_YaAñadido0"_s, u"In use"_s},
                                        {u"Msg_CFGGrabada0"_s, u"Saved"_s},
                                        {u"Msg_NingunaROM0"_s, u"Saved, no ROMs"_s},
                                        {u"Msg_SinCambios0"_s, u"Unchanged"_s},
                                        {u"Msg_NoEXE0"_s, u"No program"_s},
                                        {u"Msg_NoDIR0"_s, u"No folder"_s},
                                        {u"Msg_Casillas0"_s, u"Tick a case"_s}})
            lng << entry(key, text);
        folder.write(u"KV-TST.LNG"_s, lng);
        // A single 2048-byte .lnx file, the one game the Lynx configuration test later expects to
        // see listed.
        QDir(folder.path()).mkpath(u"lynx"_s);
        folder.writeBytes(u"lynx/blue.lnx"_s, QByteArray(2048, 'x'));
        portada = std::make_unique<kv::Portada>(modulo);
        // An ASSERT in SetUp ends the test here if Portada fails to start.
        ASSERT_TRUE(portada->arrancar());
    }

    // The title of the box that `action` opens, answered with `answer` in its entry (accepted)
    // or, with no answer, left with its back arrow or its only button.
    static QString answerBox(QWidget *w, const std::optional<QString> &answer)
    {
        // A window that is not a Caja records a failure and yields an empty title.
        auto *caja = qobject_cast<kv::Caja *>(w);
        EXPECT_TRUE(caja);
        if (!caja)
            return {};
        // The title is read before any click, because the click closes the box.
        const QString title = caja->windowTitle();
        // With an answer, it types into Casilla and accepts. Without one, it presses the back
        // arrow Flecha2 when it is visible and Aceptar2 otherwise, which covers boxes that only
        // inform.
        if (answer) {
            hijo<QLineEdit>(caja, u"Casilla"_s)->setText(*answer);
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        } else {
            click(hijo<kv::BotonImagen>(caja, u"Flecha2"_s)->isVisible()
                      ? hijo<kv::BotonImagen>(caja, u"Flecha2"_s)
                      : hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        }
        return title;
    }

    // The callback is registered before `action` runs, because the action blocks in the modal's
    // own event loop and the callback is then called from inside that loop.
    QString boxTitle(const std::function<void()> &action, const std::optional<QString> &answer = std::nullopt)
    {
        QString title;
        whenModal([&](QWidget *ventana) { title = answerBox(ventana, answer); });
        action();
        return title;
    }

    // The title of the box that follows the one `action` opens, which is accepted with `answer`
    // in its entry box, if any.
    QString titleAfter(const std::function<void()> &action,
                       const std::optional<QString> &answer = std::nullopt)
    {
        // The first box is answered and accepted. The callback for the box that follows is
        // registered before Aceptar2 is clicked, since that click opens it. The follow-up box is
        // dismissed with no answer, and its title is returned.
        QString title;
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            if (answer)
                hijo<QLineEdit>(caja, u"Casilla"_s)->setText(*answer);
            whenModal([&](QWidget *next) { title = answerBox(next, std::nullopt); });
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        });
        action();
        return title;
    }

    // Collects the items in row order, so comparisons also check the order. The catalogue lists
    // NES, Arcade, Lynx, but step 1 is expected to show Arcade, Lynx, NES.
    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    static void choose(QListWidget *list, const QString &text)
    {
        // If nothing matches exactly, value(0) gives nullptr instead of reading past an empty
        // list.
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }

    // Runs the wizard from the main window for the system (and the emulator, when given):
    // `fill` acts on step 2, whose save is then pressed. Gives the title of the report.
    QString configure(const QString &system, const std::optional<QString> &emulator,
                      const std::function<void(kv::Configuracion2 *)> &fill)
    {
        // Three callbacks are nested. Step 1 chooses the system (and emulator), and Aceptar2 opens
        // step 2. `fill` runs on step 2, and Disco1 saves and opens the report box. The report's
        // title is taken and the box accepted. If no report box opens, `report` stays empty.
        QString report;
        whenModal([&](QWidget *ventana) {
            auto *paso1 = qobject_cast<kv::Configuracion1 *>(ventana);
            ASSERT_TRUE(paso1);
            choose(hijo<QListWidget>(paso1, u"Lista1"_s), system);
            if (emulator)
                choose(hijo<QListWidget>(paso1, u"Lista2"_s), *emulator);
            whenModal([&](QWidget *w2) {
                auto *paso2 = qobject_cast<kv::Configuracion2 *>(w2);
                ASSERT_TRUE(paso2);
                fill(paso2);
                whenModal([&](QWidget *box) {
                    report = box->windowTitle();
                    click(hijo<kv::BotonImagen>(box, u"Aceptar2"_s));
                });
                click(hijo<kv::BotonImagen>(paso2, u"Disco1"_s));
            });
            click(hijo<kv::BotonImagen>(paso1, u"Aceptar2"_s));
        });
        click(w<kv::BotonImagen>(u"Boton1b"_s));
        return report;
    }
};

}  // namespace

TEST_F(Wizard, StepOneKeepsTheMasterDatabase)
{
    // Step 1 is built directly on the module rather than opened from the main window.
    kv::Configuracion1 paso1(modulo, portada.get());
    // The systems come out sorted, and the first one is current on opening.
    EXPECT_EQ(texts(hijo<QListWidget>(&paso1, u"Lista1"_s)), (QStringList{u"Arcade"_s, u"Lynx"_s, u"NES"_s}));
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista1"_s)->currentItem()->text(), u"Arcade"_s);
    choose(hijo<QListWidget>(&paso1, u"Lista1"_s), u"NES"_s);
    EXPECT_EQ(texts(hijo<QListWidget>(&paso1, u"Lista2"_s)), (QStringList{u"FCEUX"_s, u"Nestopia"_s}));
    // Texto5 shows the chosen pair as "system -> emulator".
    EXPECT_EQ(hijo<QLabel>(&paso1, u"Texto5"_s)->text(), u"NES -> FCEUX"_s);

    // A new system has no emulator: accepting asks for one. A pasted tab is stored as a blank,
    // and the name as stored is the one selected.
    EXPECT_EQ(boxTitle([&] { hijo<QPushButton>(&paso1, u"Mas1"_s)->click(); }, u" Atari\tJaguar "_s),
              QString());
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista1"_s)->currentItem()->text(), u"Atari Jaguar"_s);
    // A system just added has no emulators, so Lista2 is empty.
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista2"_s)->count(), 0);
    // Accepting with Lista2 empty is refused with the "No emulator chosen" box.
    EXPECT_EQ(boxTitle([&] { click(hijo<kv::BotonImagen>(&paso1, u"Aceptar2"_s)); }),
              u"No emulator chosen"_s);
    // The emulator name is added to the new system with its tab turned into a space, as Texto5
    // shows.
    boxTitle([&] { hijo<QPushButton>(&paso1, u"Boton_Mas2"_s)->click(); }, u"Virtual\tJaguar"_s);
    EXPECT_EQ(hijo<QLabel>(&paso1, u"Texto5"_s)->text(), u"Atari Jaguar -> Virtual Jaguar"_s);

    // Refusals: a name in other capitals, a system the catalogue has configured.
    EXPECT_EQ(titleAfter([&] { hijo<QPushButton>(&paso1, u"Mas1"_s)->click(); }, u"nes"_s),
              u"System exists"_s);
    // Names Kaveli.rom could not hold are refused before anything is written.
    const QByteArray rom = folder.bytes(u"Kaveli.rom"_s);
    // Each of these four system names is refused with the module's own Msg_NomNoValido0 text,
    // which SetUp does not supply.
    for (const QString &name : {u"'"_s, u"[Fin]"_s, u"Parametros especificos"_s, u"A, B"_s})
        EXPECT_EQ(titleAfter([&] { hijo<QPushButton>(&paso1, u"Mas1"_s)->click(); }, name),
                  modulo.textos[kv::Texto::Msg_NomNoValido0]);
    // A double quote in an emulator name is refused in the same way.
    EXPECT_EQ(titleAfter([&] { hijo<QPushButton>(&paso1, u"Boton_Mas2"_s)->click(); }, u"Say \"hi\""_s),
              modulo.textos[kv::Texto::Msg_NomNoValido0]);
    // Kaveli.rom is byte for byte the same after all the refusals above.
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), rom);
    choose(hijo<QListWidget>(&paso1, u"Lista1"_s), u"Arcade"_s);
    // Removing Arcade is refused with "In use", since the shared program folder configures MAME
    // for it.
    EXPECT_EQ(titleAfter([&] { hijo<QPushButton>(&paso1, u"Menos1"_s)->click(); }), u"In use"_s);

    // New extensions leave both lists and their selections as they were.
    choose(hijo<QListWidget>(&paso1, u"Lista1"_s), u"Lynx"_s);
    // The answer "lnx, lyx" adds extensions to Lynx; its dialog is read through the no-answer path
    // of answerBox after being accepted with the text.
    boxTitle([&] { hijo<QPushButton>(&paso1, u"Boton_E"_s)->click(); }, u"lnx, lyx"_s);
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista1"_s)->currentItem()->text(), u"Lynx"_s);
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista2"_s)->currentItem()->text(), u"Handy"_s);
    const QStringList sye = folder.lines(u"Kaveli.sye"_s);
    // The new LYX is stored in capitals with a "*." prefix, directly after the existing LNX line,
    // which is not written twice.
    EXPECT_EQ(sye.mid(sye.indexOf(u"-Lynx"_s), 4),
              (QStringList{u"-Lynx"_s, u"WEB1=http://lynx.example"_s, u"*.LNX"_s, u"*.LYX"_s}));
    // NES still shows both of its emulators afterwards.
    choose(hijo<QListWidget>(&paso1, u"Lista1"_s), u"NES"_s);
    EXPECT_EQ(hijo<QListWidget>(&paso1, u"Lista2"_s)->count(), 2);
}

TEST_F(Wizard, StepTwoOpensByModeAndAppliesTheBoxRules)
{
    // Arguments are the system, the emulator, an extension list, a kind number, the back text and
    // the parent. NES with FCEUX opens with the program path configured in the program folder.
    kv::Configuracion2 nes(modulo, u"NES"_s, u"FCEUX"_s, {}, 0, u"Back"_s, portada.get());
    EXPECT_EQ(hijo<QLineEdit>(&nes, u"Casilla1"_s)->text(), u"/usr/games/fceux"_s);
    // With kind 0, Check1 is not shown, and the form opens at the height checked next.
    EXPECT_TRUE(hijo<QCheckBox>(&nes, u"Check1"_s)->isHidden());
    EXPECT_EQ(nes.height(), kv::twips(5420));

    // MAME on Arcade opens with kind 1, so Check1 starts ticked and Check2 starts disabled.
    kv::Configuracion2 arcade(modulo, u"Arcade"_s, u"MAME"_s, {}, 1, u"Back"_s, portada.get());
    EXPECT_TRUE(hijo<QCheckBox>(&arcade, u"Check1"_s)->isChecked());  // kind 1
    EXPECT_FALSE(hijo<QCheckBox>(&arcade, u"Check2"_s)->isEnabled());
    hijo<QCheckBox>(&arcade, u"Check1"_s)->setChecked(false);
    // Check3 depends on Check2: unticking Check2 clears Check3 and disables it.
    hijo<QCheckBox>(&arcade, u"Check2"_s)->setChecked(true);
    hijo<QCheckBox>(&arcade, u"Check3"_s)->setChecked(true);
    hijo<QCheckBox>(&arcade, u"Check2"_s)->setChecked(false);
    EXPECT_FALSE(hijo<QCheckBox>(&arcade, u"Check3"_s)->isChecked());
    EXPECT_FALSE(hijo<QCheckBox>(&arcade, u"Check3"_s)->isEnabled());
    // With Check1 to Check3 all clear, saving is refused with "Tick a case".
    EXPECT_EQ(boxTitle([&] { click(hijo<kv::BotonImagen>(&arcade, u"Disco1"_s)); }), u"Tick a case"_s);

    // Ticking Check4 disables Casilla5 but keeps what was typed in it.
    hijo<QLineEdit>(&arcade, u"Casilla5"_s)->setText(u"-skip"_s);
    hijo<QCheckBox>(&arcade, u"Check4"_s)->setChecked(true);
    EXPECT_FALSE(hijo<QLineEdit>(&arcade, u"Casilla5"_s)->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(&arcade, u"Casilla5"_s)->text(), u"-skip"_s);

    // Handy has no configuration yet, so the program box is empty. Saving checks the program first
    // and the ROM folder second, as the two refusals show.
    kv::Configuracion2 lynx(modulo, u"Lynx"_s, u"Handy"_s, {u"*.LNX"_s}, 0, u"Back"_s, portada.get());
    EXPECT_EQ(boxTitle([&] { click(hijo<kv::BotonImagen>(&lynx, u"Disco1"_s)); }), u"No program"_s);
    hijo<QLineEdit>(&lynx, u"Casilla1"_s)->setText(u"/usr/games/handy"_s);
    EXPECT_EQ(boxTitle([&] { click(hijo<kv::BotonImagen>(&lynx, u"Disco1"_s)); }), u"No folder"_s);
}

TEST_F(Wizard, EnterInAStepTwoTextBoxOpensNoOtherWindow)
{
    kv::Configuracion2 paso2(modulo, u"Arcade"_s, u"MAME"_s, {}, 1, u"Back"_s, portada.get());
    paso2.show();
    QStringList opened;
    for (const QString &casilla :
         {u"Casilla1"_s, u"Casilla2"_s, u"Casilla3"_s, u"Casilla4"_s, u"Casilla5"_s}) {
        // A window opened by Enter is modal: it is read and closed from inside its own loop.
        QTimer::singleShot(100, &paso2, [&] {
            if (auto *ventana = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened << casilla + u": "_s + ventana->windowTitle();
                ventana->reject();
            }
        });
        auto *caja = hijo<QLineEdit>(&paso2, casilla);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Return);
        // Waiting 150 ms lets the 100 ms timer fire even when no window opened, so it cannot spill
        // into the next box's turn.
        QTest::qWait(150);
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u", "_s).toStdString();
    // Enter in a text box also leaves the form itself open.
    EXPECT_TRUE(paso2.isVisible());
}

TEST_F(Wizard, UnchangedEmulatorIsNotWritten)
{
    const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
    // NES with Mednafen is opened with kind 0. Check4 is ticked and cleared again, so the boxes
    // end as they opened.
    kv::Configuracion2 nes(modulo, u"NES"_s, u"Mednafen"_s, {}, 0, u"Back"_s, portada.get());
    hijo<QCheckBox>(&nes, u"Check4"_s)->setChecked(true);
    hijo<QCheckBox>(&nes, u"Check4"_s)->setChecked(false);
    // Kind 3 opens without its boxes on an ordinary system's form, so saving writes 0: a change.
    click(hijo<kv::BotonImagen>(&nes, u"Disco1"_s));
    // resultado() is true after a save that wrote the file.
    EXPECT_TRUE(nes.resultado());
    EXPECT_NE(folder.bytes(u"Kaveli.emu"_s), before);

    // MAME on Arcade is saved with nothing changed, so the "Unchanged" box appears and Kaveli.emu
    // keeps the bytes it had.
    kv::Configuracion2 again(modulo, u"Arcade"_s, u"MAME"_s, {}, 1, u"Back"_s, portada.get());
    const QByteArray saved = folder.bytes(u"Kaveli.emu"_s);
    EXPECT_EQ(boxTitle([&] { click(hijo<kv::BotonImagen>(&again, u"Disco1"_s)); }), u"Unchanged"_s);
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), saved);
}

// Step 2 saves the settings of one emulator: a save that fails says so, with the failure's
// number, and leaves the form and the catalogue as they were.
TEST_F(Wizard, AFailedSaveOfStepTwoSaysTheSettingsWereNotSaved)
{
    const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
    kv::Configuracion2 lynx(modulo, u"Lynx"_s, u"Handy"_s, {u"*.LNX"_s}, 0, u"Back"_s, portada.get());
    lynx.show();
    hijo<QLineEdit>(&lynx, u"Casilla1"_s)->setText(u"/usr/games/handy"_s);
    hijo<QLineEdit>(&lynx, u"Casilla2"_s)->setText(folder.path() + u"/lynx"_s);
    // Making Kaveli.emu read-only causes the save to fail. The mode is put back right after the
    // save so that the byte comparison and later tests work on a writable file again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0444), 0);
    BoxSeen seen;
    whenModal([&](QWidget *ventana) {
        auto *caja = qobject_cast<kv::Caja *>(ventana);
        ASSERT_TRUE(caja);
        // Both the title and the Texto2 line of the failure box are kept, then it is closed with
        // its back arrow.
        seen = {caja->windowTitle(), hijo<QLabel>(caja, u"Texto2"_s)->text()};
        click(hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
    });
    click(hijo<kv::BotonImagen>(&lynx, u"Disco1"_s));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0644), 0);
    const kv::TextosIdioma &t = modulo.textos;
    EXPECT_EQ(seen.title, t[kv::Texto::Msg_NoGrabado0]);
    // The failure's number is appended in parentheses after the module's Msg_NoGrabado1 text.
    EXPECT_EQ(seen.text, t[kv::Texto::Msg_NoGrabado1] + u" (ERR 70)"_s);
    // A failed save leaves resultado() false, the form open with its input, and the file
    // unchanged.
    EXPECT_FALSE(lynx.resultado());
    EXPECT_TRUE(lynx.isVisible());
    EXPECT_EQ(hijo<QLineEdit>(&lynx, u"Casilla1"_s)->text(), u"/usr/games/handy"_s);
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
}

TEST_F(Wizard, ASavedSystemIsShownWithItsGames)
{
    // No emulator is passed, so step 1's own selection for Lynx is used; Handy is Lynx's only
    // emulator.
    const QString report = configure(u"Lynx"_s, std::nullopt, [&](kv::Configuracion2 *paso2) {
        hijo<QLineEdit>(paso2, u"Casilla1"_s)->setText(u"/usr/games/handy"_s);
        hijo<QLineEdit>(paso2, u"Casilla2"_s)->setText(folder.path() + u"/lynx"_s);
    });

    EXPECT_EQ(report, u"Saved"_s);
    // After the report, the main window switches to the saved system and emulator and lists the
    // single game.
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"Lynx"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"Handy"_s);
    ASSERT_EQ(juegos().rowCount(), 1);
    EXPECT_EQ(current(), u"blue.lnx"_s);

    // The Lynx block is rewritten at the end of Kaveli.emu, still before the separator and
    // "[Fin]". The ROM folder gains a trailing slash, and the unused fields are written empty.
    const QStringList emu = folder.lines(u"Kaveli.emu"_s);
    const qsizetype at = emu.indexOf(u"-Lynx"_s);
    ASSERT_GE(at, 0);
    EXPECT_EQ(emu.mid(at),
              (QStringList{u"-Lynx"_s, u"WEB1=http://lynx.example"_s, u"*.LNX"_s, u"'"_s, u"+Handy"_s,
                           u"WEB2=http://handy.example"_s, u"EXE=/usr/games/handy"_s, u"XDI=0"_s,
                           u"ROM="_s + folder.path() + u"/lynx/"_s, u"IMG="_s, u"PAR1="_s, u"PAR2="_s,
                           kSeparator, u"[Fin]"_s}));
}

// A new emulator whose preset program is installed opens filled from Kaveli.pre; one whose
// program is missing, or that is already configured, opens as before. The stand-in program is
// found through PATH, which the test sets and puts back.
TEST_F(Wizard, StepTwoStartsFromThePresetOfAnInstalledProgram)
{
    QDir(folder.path()).mkpath(u"bin"_s);
    folder.write(u"bin/handy-stand-in"_s, {u"#!/bin/sh"_s});
    QFile::setPermissions(folder.file(u"bin/handy-stand-in"_s),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    folder.write(u"Kaveli.pre"_s, {u"\"Lynx\",\"Handy\",\"handy-stand-in\",\"-w -x\",\"--quit\",3"_s,
                                   u"\"NES\",\"Nestopia\",\"nestopia-not-here\",\"-w\",\"\",0,\"nestopia\""_s,
                                   u"\"NES\",\"FCEUX\",\"handy-stand-in\",\"-w\",\"\",5"_s});
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.file(u"bin"_s)));

    // Lynx is opened with kind 2, but the checks below follow the preset's kind 3.
    kv::Configuracion2 lynx(modulo, u"Lynx"_s, u"Handy"_s, {u"*.LNX"_s}, 2, u"Back"_s, portada.get());
    kv::Configuracion2 nestopia(modulo, u"NES"_s, u"Nestopia"_s, {}, 0, u"Back"_s, portada.get());
    kv::Configuracion2 fceux(modulo, u"NES"_s, u"FCEUX"_s, {}, 0, u"Back"_s, portada.get());
    qputenv("PATH", path);

    // The preset's bare program name is stored as the full path of the file found on PATH.
    EXPECT_EQ(hijo<QLineEdit>(&lynx, u"Casilla1"_s)->text(), folder.file(u"bin/handy-stand-in"_s));
    EXPECT_EQ(hijo<QLineEdit>(&lynx, u"Casilla4"_s)->text(), u"-w -x"_s);
    EXPECT_EQ(hijo<QLineEdit>(&lynx, u"Casilla5"_s)->text(), u"--quit"_s);
    EXPECT_EQ((kv::Casillas{hijo<QCheckBox>(&lynx, u"Check1"_s)->isChecked(),
                            hijo<QCheckBox>(&lynx, u"Check2"_s)->isChecked(),
                            hijo<QCheckBox>(&lynx, u"Check3"_s)->isChecked(),
                            hijo<QCheckBox>(&lynx, u"Check4"_s)->isChecked()}),
              kv::casillasDeTipo(kv::TipoEmulador(u'3')));
    // The notice ends with the text saying that a preset was applied.
    EXPECT_TRUE(
        hijo<QLabel>(&lynx, u"TXT_Aviso"_s)->text().endsWith(modulo.textos[kv::Texto::TXT_AvisoPreajuste]));
    EXPECT_EQ(hijo<QLineEdit>(&lynx, u"Casilla2"_s)->text(),
              QString());  // the ROM folder is still the user's to give

    // Nestopia's program is not on PATH, so its form opens empty and without the preset notice.
    EXPECT_EQ(hijo<QLineEdit>(&nestopia, u"Casilla1"_s)->text(), QString());
    EXPECT_EQ(hijo<QLineEdit>(&nestopia, u"Casilla4"_s)->text(), QString());
    EXPECT_FALSE(hijo<QLabel>(&nestopia, u"TXT_Aviso"_s)
                     ->text()
                     .contains(modulo.textos[kv::Texto::TXT_AvisoPreajuste]));
    // Not installed: the notice names the package that provides it, in the user's language.
    EXPECT_TRUE(hijo<QLabel>(&nestopia, u"TXT_Aviso"_s)
                    ->text()
                    .endsWith(u"\n\n"_s + modulo.textos[kv::Texto::TXT_NoInstaladoI] + u" nestopia "_s +
                              modulo.textos[kv::Texto::TXT_NoInstaladoD]))
        << hijo<QLabel>(&nestopia, u"TXT_Aviso"_s)->text().toStdString();
    // The "not installed" notice appears only when the preset's program is missing.
    EXPECT_FALSE(
        hijo<QLabel>(&lynx, u"TXT_Aviso"_s)->text().contains(modulo.textos[kv::Texto::TXT_NoInstaladoI]));

    // FCEUX is already configured, so its preset is ignored even though its program is installed.
    EXPECT_EQ(hijo<QLineEdit>(&fceux, u"Casilla1"_s)->text(), u"/usr/games/fceux"_s);  // as configured
    EXPECT_EQ(hijo<QLineEdit>(&fceux, u"Casilla4"_s)->text(), QString());
    EXPECT_FALSE(hijo<QCheckBox>(&fceux, u"Check4"_s)->isChecked());

    // Nothing is written before the user saves.
    EXPECT_FALSE(folder.lines(u"Kaveli.emu"_s).contains(u"-Lynx"_s));
}

// MAME finds arcade sets only in its rompath: the preset asks for the ROM folder, which the
// form writes into the parameters as it is typed, and the game reaches the stand-in with it.
TEST_F(Wizard, AnArcadePresetGivesTheEmulatorTheRomFolderChosen)
{
    // Each insert at size() - 1 goes just before "[Fin]", so the Neo-Geo block keeps its line
    // order and "[Fin]" stays last.
    QStringList sye = folder.lines(u"Kaveli.sye"_s);
    sye.insert(sye.size() - 1, u"-Neo-Geo"_s);
    sye.insert(sye.size() - 1, u"WEB1="_s);
    sye.insert(sye.size() - 1, u"*.ZIP"_s);
    sye.insert(sye.size() - 1, u"'"_s);
    sye.insert(sye.size() - 1, u"+MAME"_s);
    sye.insert(sye.size() - 1, u"WEB2="_s);
    sye.insert(sye.size() - 1, kSeparator);
    folder.write(u"Kaveli.sye"_s, sye);
    // The extra last field "-rompath" is the option that the form appends to the parameters,
    // followed by the quoted ROM folder.
    folder.write(u"Kaveli.pre"_s,
                 {u"\"Neo-Geo\",\"MAME\",\"mame-stand-in\",\"-window\",\"\",3,\"mame\",\"-rompath\""_s});
    QDir(folder.path()).mkpath(u"bin"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_EMULATOR_PATH), folder.file(u"bin/mame-stand-in"_s)));
    // The folder name has a space, which the quoting around the ROM folder must survive.
    QDir(folder.path()).mkpath(u"neo geo"_s);
    folder.writeBytes(u"neo geo/mslug.zip"_s, "set");
    const QString roms = folder.file(u"neo geo"_s);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.file(u"bin"_s)));

    const QString report = configure(u"Neo-Geo"_s, u"MAME"_s, [&](kv::Configuracion2 *paso2) {
        EXPECT_EQ(hijo<QLineEdit>(paso2, u"Casilla1"_s)->text(), folder.file(u"bin/mame-stand-in"_s));
        EXPECT_EQ(hijo<QLineEdit>(paso2, u"Casilla4"_s)->text(), u"-window"_s);
        // Typing and then setting the folder shows that the parameters follow the box's latest
        // value rather than the first text typed.
        QTest::keyClicks(hijo<QLineEdit>(paso2, u"Casilla2"_s), folder.path());
        hijo<QLineEdit>(paso2, u"Casilla2"_s)->setText(roms);  // as the browse button sets it
        EXPECT_EQ(hijo<QLineEdit>(paso2, u"Casilla4"_s)->text(), u"-window -rompath \""_s + roms + u'"');
    });
    qputenv("PATH", path);
    EXPECT_EQ(report, u"Saved"_s);
    // The saved PAR1 keeps the ROM folder option exactly as the form showed it.
    EXPECT_TRUE(folder.lines(u"Kaveli.emu"_s).contains(u"PAR1=-window -rompath \""_s + roms + u'"'));

    // The game, as the emulator receives it: the set's name, and the folder to find it in.
    ASSERT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"MAME"_s);
    ASSERT_GE(currentRow(), 0);
    qputenv("KV_FAKE_LOG", QFile::encodeName(folder.file(u"run.log"_s)));
    portada->Jugar();
    qunsetenv("KV_FAKE_LOG");
    const QStringList run = QString::fromUtf8(folder.bytes(u"run.log"_s)).split(u'\n', Qt::SkipEmptyParts);
    // The first logged line is skipped. The folder reaches the emulator as one argument, in spite
    // of its space, and the set is passed by name without its extension.
    EXPECT_EQ(run.mid(1),
              (QStringList{u"-window\t0"_s, u"-rompath\t0"_s, roms + u"\t1"_s, u"mslug\t0"_s, u"--"_s}));

    // Opened again, the form still follows the folder.
    kv::Configuracion2 again(modulo, u"Neo-Geo"_s, u"MAME"_s, {}, 1, u"Back"_s, portada.get());
    // In a form opened again on the saved configuration, changing the folder rewrites the value
    // after -rompath.
    hijo<QLineEdit>(&again, u"Casilla2"_s)->setText(u"/other roms/"_s);
    EXPECT_EQ(hijo<QLineEdit>(&again, u"Casilla4"_s)->text(), u"-window -rompath \"/other roms/\""_s);
}

TEST_F(Wizard, BackFromStepTwoReturnsToStepOneAsItWas)
{
    // Step 2 counts its openings, and step 1 shown again records its selection label.
    int stepTwoOpenings = 0;
    QString selectedAgain;
    whenModal([&](QWidget *ventana) {
        auto *paso1 = qobject_cast<kv::Configuracion1 *>(ventana);
        ASSERT_TRUE(paso1);
        choose(hijo<QListWidget>(paso1, u"Lista1"_s), u"NES"_s);
        choose(hijo<QListWidget>(paso1, u"Lista2"_s), u"Nestopia"_s);
        whenModal([&](QWidget *w2) {
            ASSERT_TRUE(qobject_cast<kv::Configuracion2 *>(w2));
            ++stepTwoOpenings;
            whenModal([&](QWidget *again) {
                auto *back = qobject_cast<kv::Configuracion1 *>(again);
                ASSERT_TRUE(back);
                selectedAgain = hijo<QLabel>(back, u"Texto5"_s)->text();
                click(hijo<kv::BotonImagen>(back, u"Flecha2"_s));
            });
            // Flecha1 on step 2 brings back step 1 as a new modal. That step 1 is closed with its
            // own Flecha2, which ends the wizard with nothing saved.
            click(w2->findChild<kv::BotonImagen *>(u"Flecha1"_s));
        });
        click(hijo<kv::BotonImagen>(paso1, u"Aceptar2"_s));
    });
    const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
    click(w<kv::BotonImagen>(u"Boton1b"_s));
    // One opening shows that going back did not run step 2 again, and Kaveli.emu keeps its bytes.
    EXPECT_EQ(stepTwoOpenings, 1);
    EXPECT_EQ(selectedAgain, u"NES -> Nestopia"_s);
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
}

TEST_F(Wizard, EnterInStepOneGoesOnToStepTwoAndOnASmallButtonPressesIt)
{
    QString prompt;
    QString stepTwo;
    whenModal([&](QWidget *ventana) {
        auto *paso1 = qobject_cast<kv::Configuracion1 *>(ventana);
        ASSERT_TRUE(paso1);
        auto *lista2 = hijo<QListWidget>(paso1, u"Lista2"_s);
        choose(hijo<QListWidget>(paso1, u"Lista1"_s), u"NES"_s);
        choose(lista2, u"Nestopia"_s);
        // With focus on the small Mas1 button, Enter presses it, opening the add-system prompt.
        // Its title is recorded and the prompt is dismissed with no answer.
        auto *mas = hijo<QPushButton>(paso1, u"Mas1"_s);
        mas->setFocus();
        prompt = boxTitle([&] { QTest::keyClick(mas, Qt::Key_Return); });
        // Focus moves to the emulator list so that Enter now means "go on" rather than pressing a
        // button.
        lista2->setFocus();
        whenModal([&](QWidget *w2) {
            ASSERT_TRUE(qobject_cast<kv::Configuracion2 *>(w2));
            stepTwo = hijo<QLabel>(w2, u"Texto2"_s)->text();
            // Step 2 is left with Flecha1, and the step 1 that comes back is closed with Flecha2.
            whenModal([&](QWidget *again) { click(hijo<kv::BotonImagen>(again, u"Flecha2"_s)); });
            click(hijo<kv::BotonImagen>(w2, u"Flecha1"_s));
        });
        QTest::keyClick(lista2, Qt::Key_Return);
    });
    click(w<kv::BotonImagen>(u"Boton1b"_s));
    // The recorded prompt is the module's add-system text, and step 2 opened on the pair chosen in
    // step 1.
    EXPECT_EQ(prompt, modulo.textos[kv::Texto::Msg_AñadirSis0]);
    EXPECT_EQ(stepTwo, u"NES -> Nestopia"_s);
}
