/*
 * Tests removing a system with Menos2a and an emulator with Menos2b. The Removal fixture writes a
 * four-system catalogue, starts the window on a chosen selection and puts a screenshot on show;
 * remove() then clicks the button and answers the kv::Caja question. The tests check the rewritten
 * Kaveli.emu line by line, the drop-downs, the game list, and that a removal leaving no games
 * blanks both screenshots. They also check that answering back, or a failed write, changes
 * nothing.
 */
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/aumento.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/portada.h"

#include <QDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The separator that ends each system block is a quote followed by 70 dashes. kFin is the
// catalogue's end marker.
const QString kSeparator = u'\'' + QString(70, u'-');
const QStringList kFin{u"[Fin]"_s};

// Four systems, in order Arcade, Lynx, NES, SNES. Arcade and Lynx keep their games in one
// folder, and so do the two emulators of SNES.
class Removal : public PruebaPortada {
protected:
    // Builds one system's block: its name, WEB1 and extension lines, then nine lines for each
    // emulator starting with a quote and the emulator's name, and finally the separator. For
    // example, arcade() with one emulator has 3 + 9 + 1 = 13 lines, and nes() with three has 3 +
    // 27 + 1 = 31.
    QStringList block(const QString &system, const QString &extension, const QString &roms,
                      const QStringList &emulators) const
    {
        QStringList lines{u'-' + system, u"WEB1="_s, extension};
        for (const QString &e : emulators)
            lines += {u"'"_s,     u'+' + e,
                      u"WEB2="_s, u"EXE=/usr/games/"_s + e,
                      u"XDI=0"_s, u"ROM="_s + folder.path() + u'/' + roms + u'/',
                      u"IMG="_s,  u"PAR1="_s,
                      u"PAR2="_s};
        return lines << kSeparator;
    }
    // The emulators of Arcade and Lynx both point at roms. Each system's extension keeps the other
    // system's game out of its list.
    QStringList arcade() const { return block(u"Arcade"_s, u"*.ZIP"_s, u"roms"_s, {u"MAME"_s}); }
    QStringList lynx() const { return block(u"Lynx"_s, u"*.LNX"_s, u"roms"_s, {u"Handy"_s}); }
    // Passing emulators describes the expected block after one of them is removed.
    QStringList nes(const QStringList &emulators = {u"FCEUX"_s, u"Nestopia"_s, u"Mednafen"_s}) const
    {
        return block(u"NES"_s, u"*.NES"_s, u"nes"_s, emulators);
    }
    QStringList snes(const QStringList &emulators = {u"Mednafen"_s, u"Snes9x"_s}) const
    {
        return block(u"SNES"_s, u"*.SMC"_s, u"snes"_s, emulators);
    }
    QStringList catalogue() const { return arcade() + lynx() + nes() + snes() + kFin; }

    void SetUp() override
    {
        writeProgramFolder(folder, catalogue());
        // Language entries are padded with dots to 18 characters, as the files are written. The
        // four messages make the question's title and text predictable.
        const auto entry = [](const QString &key, const QString &text) -> QString {
            return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
        };
        folder.write(u"KV-TST.LNG"_s, folder.lines(u"KV-TST.LNG"_s)
                                          << entry(u"Msg_BorrarSis0"_s, u"Delete system"_s)
                                          << entry(u"Msg_BorrarSis1"_s, u"Delete the system "_s)
                                          << entry(u"Msg_BorrarEmu0"_s, u"Delete emulator"_s)
                                          << entry(u"Msg_BorrarEmu1"_s, u"Delete the emulator "_s));
        // Writes one 1Kb game per system, with pacman.zip and blue.lnx sharing roms. Each game's
        // folder is created from the part of its path before the slash.
        for (const QString &game :
             {u"roms/pacman.zip"_s, u"roms/blue.lnx"_s, u"nes/cohete.nes"_s, u"snes/mundo.smc"_s}) {
            QDir(folder.path()).mkpath(game.section(u'/', 0, 0));
            folder.writeBytes(game, QByteArray(1024, 'x'));
        }
    }

    void start(int sistema, int emulador, const QStringList &lines)
    {
        folder.write(u"Kaveli.emu"_s, lines);
        folder.write(u"Kaveli.cfg"_s, settingsLines(sistema, emulador));
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
        // A screenshot on show, which a removal that leaves no game must blank.
        QPixmap shot(8, 8);
        shot.fill(Qt::red);
        // Both the main picture and the enlargement's Imagen get the screenshot, and blank()
        // checks both.
        w<QLabel>(u"Graf_Imagen"_s)->setPixmap(shot);
        hijo<QLabel>(w<kv::Aumento>(u"Aumento"_s), u"Imagen"_s)->setPixmap(shot);
    }

    // Releases the button and answers its question; what the question said.
    BoxSeen remove(kv::BotonImagen *button, bool accept = true)
    {
        BoxSeen seen;
        // Registered before the click because the question opens during it. Aceptar2 confirms the
        // removal, and Flecha2 answers back.
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            seen = {caja->windowTitle(), hijo<QLabel>(caja, u"Texto1"_s)->text()};
            click(accept ? hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)
                         : hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
        });
        click(button);
        return seen;
    }

    bool blank() const
    {
        // Blank means both pictures equal the enlargement's negro image.
        const QImage negro = w<kv::Aumento>(u"Aumento"_s)->negro().toImage();
        return w<QLabel>(u"Graf_Imagen"_s)->pixmap().toImage() == negro &&
               hijo<QLabel>(w<kv::Aumento>(u"Aumento"_s), u"Imagen"_s)->pixmap().toImage() == negro;
    }

    struct Shown {
        QString system, emulator;
        QStringList games;
        QString count;  // the start of TXT_InfoRoms
    };
    // The count is checked only by its prefix, because the size part varies. An empty game list
    // must also show No games and blank pictures.
    void expectShown(const Shown &shown)
    {
        EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), shown.system);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), shown.emulator);
        EXPECT_EQ(listed(), shown.games);
        EXPECT_TRUE(w<QLabel>(u"TXT_InfoRoms"_s)->text().startsWith(shown.count))
            << w<QLabel>(u"TXT_InfoRoms"_s)->text().toStdString();
        if (shown.games.isEmpty()) {
            EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"No games"_s);
            EXPECT_TRUE(blank());
        }
    }
};

}  // namespace

TEST_F(Removal, ASystemGoesWithItsBlockAndTheNeighbourIsSelected)
{
    const struct {
        int sistema, emulador;
        QString name;
        QStringList file;
        Shown shown;
    } rows[] = {
        // The first: the new first, whose one emulator lists its games, though the removed
        // system's emulator used the same folder.
        {0,
         0,
         u"Arcade"_s,
         lynx() + nes() + snes() + kFin,
         {u"Lynx"_s, u"Handy"_s, {u"blue.lnx"_s}, u"1 ROMS - "_s}},
        // In the middle: the one after it, with two emulators and none chosen.
        {2, 0, u"NES"_s, arcade() + lynx() + snes() + kFin, {u"SNES"_s, QString(), {}, u"No emulator"_s}},
        // The last: the new last.
        {3, 1, u"SNES"_s, arcade() + lynx() + nes() + kFin, {u"NES"_s, QString(), {}, u"No emulator"_s}},
    };
    // The other two program files are read once before all rows and must be unchanged after them,
    // because removing a system rewrites only Kaveli.emu.
    const QByteArray sye = folder.bytes(u"Kaveli.sye"_s);
    const QByteArray rom = folder.bytes(u"Kaveli.rom"_s);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        // Each row restarts from the full catalogue, so no row depends on an earlier removal.
        start(r.sistema, r.emulador, catalogue());
        ASSERT_FALSE(listed().isEmpty());
        const BoxSeen asked = remove(w<kv::BotonImagen>(u"Menos2a"_s));
        EXPECT_EQ(asked.title, u"Delete system"_s);
        EXPECT_EQ(asked.text, u"Delete the system "_s + r.name + u'?');
        EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), r.file);
        expectShown(r.shown);
    }
    EXPECT_EQ(folder.bytes(u"Kaveli.sye"_s), sye);
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), rom);
}

TEST_F(Removal, TheOnlySystemLeavesNothingSelected)
{
    // With only Arcade in the catalogue, removing it leaves just the end marker and both
    // drop-downs empty.
    start(0, 0, arcade() + kFin);
    remove(w<kv::BotonImagen>(u"Menos2a"_s));
    EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), kFin);
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->count(), 0);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->count(), 0);
    expectShown({QString(), QString(), {}, u"0 ROMS - 0,00MB"_s});
}

TEST_F(Removal, AnEmulatorGoesFromItsSystemOnly)
{
    const struct {
        int sistema, emulador;
        QString name;
        QStringList file;
        Shown shown;
    } rows[] = {
        // The only one: the system stays, with its lines and the separator.
        {0,
         0,
         u"MAME"_s,
         QStringList{u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s, kSeparator} + lynx() + nes() + snes() + kFin,
         {u"Arcade"_s, QString(), {}, u"0 ROMS - 0,00MB"_s}},
        // First, middle and last of three: two are left, so none is chosen and its games go.
        {2,
         0,
         u"FCEUX"_s,
         arcade() + lynx() + nes({u"Nestopia"_s, u"Mednafen"_s}) + snes() + kFin,
         {u"NES"_s, QString(), {}, u"0 ROMS - 0,00MB"_s}},
        {2,
         2,
         u"Nestopia"_s,
         arcade() + lynx() + nes({u"FCEUX"_s, u"Mednafen"_s}) + snes() + kFin,
         {u"NES"_s, QString(), {}, u"0 ROMS - 0,00MB"_s}},
        // SNES keeps its own Mednafen.
        {2,
         1,
         u"Mednafen"_s,
         arcade() + lynx() + nes({u"FCEUX"_s, u"Nestopia"_s}) + snes() + kFin,
         {u"NES"_s, QString(), {}, u"0 ROMS - 0,00MB"_s}},
        // One of two: the other is chosen and lists its games, from the folder they shared.
        {3,
         0,
         u"Mednafen"_s,
         arcade() + lynx() + nes() + snes({u"Snes9x"_s}) + kFin,
         {u"SNES"_s, u"Snes9x"_s, {u"mundo.smc"_s}, u"1 ROMS - "_s}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        start(r.sistema, r.emulador, catalogue());
        ASSERT_FALSE(listed().isEmpty());
        const BoxSeen asked = remove(w<kv::BotonImagen>(u"Menos2b"_s));
        EXPECT_EQ(asked.title, u"Delete emulator"_s);
        EXPECT_EQ(asked.text, u"Delete the emulator "_s + r.name + u'?');
        EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), r.file);
        expectShown(r.shown);
    }
}

TEST_F(Removal, BackInTheQuestionChangesNothing)
{
    for (const bool system : {true, false}) {
        // Each pass starts from the full catalogue with NES and FCEUX chosen, tries the system
        // removal and then the emulator removal, and answers back each time.
        start(2, 0, catalogue());
        const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
        remove(system ? w<kv::BotonImagen>(u"Menos2a"_s) : w<kv::BotonImagen>(u"Menos2b"_s), false);
        EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
        EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->count(), 4);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->count(), 3);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"FCEUX"_s);
        EXPECT_EQ(listed(), QStringList{u"Cohete"_s});
    }
}

TEST_F(Removal, AFailedRewriteShowsItsNumberAndLeavesFileAndWindowAsTheyWere)
{
    for (const bool system : {true, false}) {
        start(2, 0, catalogue());
        const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
        // Making Kaveli.emu read-only causes the rewrite to fail.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0444), 0);
        QString shown;
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            // Registered inside the question's handler, so it answers the detail box that opens
            // after Aceptar2 and records the number it shows.
            whenModal([&](QWidget *box) { shown = answerDetailBox(box).text; });
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        });
        click(system ? w<kv::BotonImagen>(u"Menos2a"_s) : w<kv::BotonImagen>(u"Menos2b"_s));
        EXPECT_EQ(shown, u"70"_s);
        EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
        EXPECT_EQ(modulo.catalogo.NumSistemas(), 4);
        EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"NES"_s);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->count(), 3);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"FCEUX"_s);
        EXPECT_EQ(listed(), QStringList{u"Cohete"_s});
        // Write permission is restored on each pass so the next pass and later tests can write the
        // file.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0644), 0);
    }
}
