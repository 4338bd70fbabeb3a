#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/aumento.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/portada.h"

#include <QDir>
#include <QMessageBox>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSeparator = u'\'' + QString(70, u'-');
const QStringList kFin{u"[Fin]"_s};

// Four systems, in order Arcade, Lynx, NES, SNES. Arcade and Lynx keep their games in one
// folder, and so do the two emulators of SNES.
class Removal : public ::testing::Test {
protected:
    ProgramFolder folder;
    kv::Modulo modulo;
    std::unique_ptr<kv::Portada> portada;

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
    QStringList arcade() const { return block(u"Arcade"_s, u"*.ZIP"_s, u"roms"_s, {u"MAME"_s}); }
    QStringList lynx() const { return block(u"Lynx"_s, u"*.LNX"_s, u"roms"_s, {u"Handy"_s}); }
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
        const auto entry = [](const QString &key, const QString &text) -> QString {
            return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
        };
        folder.write(u"KV-TST.LNG"_s, folder.lines(u"KV-TST.LNG"_s)
                                          << entry(u"Msg_BorrarSis0"_s, u"Delete system"_s)
                                          << entry(u"Msg_BorrarSis1"_s, u"Delete the system "_s)
                                          << entry(u"Msg_BorrarEmu0"_s, u"Delete emulator"_s)
                                          << entry(u"Msg_BorrarEmu1"_s, u"Delete the emulator "_s));
        for (const QString &game :
             {u"roms/pacman.zip"_s, u"roms/blue.lnx"_s, u"nes/cohete.nes"_s, u"snes/mundo.smc"_s}) {
            QDir(folder.path()).mkpath(game.section(u'/', 0, 0));
            folder.writeBytes(game, QByteArray(1024, 'x'));
        }
        modulo.carpetaPrograma = folder.path();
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
        portada->Graf_Imagen->setPixmap(shot);
        portada->aumento->Imagen->setPixmap(shot);
    }

    // Releases the button and answers its question; what the question said.
    BoxSeen remove(kv::BotonImagen *button, bool accept = true)
    {
        BoxSeen seen;
        whenModal([&](QWidget *w) {
            auto *caja = qobject_cast<kv::Caja *>(w);
            ASSERT_TRUE(caja);
            seen = {caja->windowTitle(), caja->Texto1->text()};
            click(accept ? caja->Aceptar2 : caja->Flecha2);
        });
        click(button);
        return seen;
    }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < portada->Lista1->count(); ++i)
            out << portada->Lista1->item(i)->text();
        return out;
    }

    bool blank() const
    {
        const QImage negro = portada->aumento->negro().toImage();
        return portada->Graf_Imagen->pixmap().toImage() == negro &&
               portada->aumento->Imagen->pixmap().toImage() == negro;
    }

    struct Shown {
        QString system, emulator;
        QStringList games;
        QString count;  // the start of TXT_InfoRoms
    };
    void expectShown(const Shown &shown)
    {
        EXPECT_EQ(portada->Combo1->currentText(), shown.system);
        EXPECT_EQ(portada->Combo2->currentText(), shown.emulator);
        EXPECT_EQ(listed(), shown.games);
        EXPECT_TRUE(portada->TXT_InfoRoms->text().startsWith(shown.count))
            << portada->TXT_InfoRoms->text().toStdString();
        if (shown.games.isEmpty()) {
            EXPECT_EQ(portada->TXT_Info->text(), u"No games"_s);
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
    const QByteArray sye = folder.bytes(u"Kaveli.sye"_s);
    const QByteArray rom = folder.bytes(u"Kaveli.rom"_s);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        start(r.sistema, r.emulador, catalogue());
        ASSERT_FALSE(listed().isEmpty());
        const BoxSeen asked = remove(portada->Menos2a);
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
    start(0, 0, arcade() + kFin);
    remove(portada->Menos2a);
    EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), kFin);
    EXPECT_EQ(portada->Combo1->count(), 0);
    EXPECT_EQ(portada->Combo2->count(), 0);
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
        const BoxSeen asked = remove(portada->Menos2b);
        EXPECT_EQ(asked.title, u"Delete emulator"_s);
        EXPECT_EQ(asked.text, u"Delete the emulator "_s + r.name + u'?');
        EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), r.file);
        expectShown(r.shown);
    }
}

TEST_F(Removal, BackInTheQuestionChangesNothing)
{
    for (const bool system : {true, false}) {
        start(2, 0, catalogue());
        const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
        remove(system ? portada->Menos2a : portada->Menos2b, false);
        EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
        EXPECT_EQ(portada->Combo1->count(), 4);
        EXPECT_EQ(portada->Combo2->count(), 3);
        EXPECT_EQ(portada->Combo2->currentText(), u"FCEUX"_s);
        EXPECT_EQ(listed(), QStringList{u"Cohete"_s});
    }
}

TEST_F(Removal, AFailedRewriteShowsItsNumberAndLeavesFileAndWindowAsTheyWere)
{
    for (const bool system : {true, false}) {
        start(2, 0, catalogue());
        const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0444), 0);
        QString shown;
        whenModal([&](QWidget *w) {
            auto *caja = qobject_cast<kv::Caja *>(w);
            ASSERT_TRUE(caja);
            whenModal([&](QWidget *box) {
                auto *message = qobject_cast<QMessageBox *>(box);
                ASSERT_TRUE(message);
                shown = message->text();
                message->accept();
            });
            click(caja->Aceptar2);
        });
        click(system ? portada->Menos2a : portada->Menos2b);
        EXPECT_EQ(shown, u"70"_s);
        EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
        EXPECT_EQ(modulo.catalogo.NumSistemas(), 4);
        EXPECT_EQ(portada->Combo1->currentText(), u"NES"_s);
        EXPECT_EQ(portada->Combo2->count(), 3);
        EXPECT_EQ(portada->Combo2->currentText(), u"FCEUX"_s);
        EXPECT_EQ(listed(), QStringList{u"Cohete"_s});
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0644), 0);
    }
}
