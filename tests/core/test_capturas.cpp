/*
 * Tests how screenshots are named and found, and how changes in the ROM and screenshot folders are
 * noticed. kv::nombreCaptura derives a picture name from a game entry according to the emulator
 * kind. kv::Capturas::buscar finds that name in a folder, ignoring case and preferring GIF.
 * kv::VigiaCarpetas is noted once with anotar; each later comprobar reports whether either folder
 * gained or lost a file and notes them again.
 */
#include "core/roms/capturas.h"
#include "core/roms/vigia.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Screenshots, TheNameByKind)
{
    using E = kv::EntradaJuego;
    // Each row gives an entry, a kind digit and the expected picture name. When the entry's third
    // field is set it is used over the second, as in the Rocket rows.
    const struct {
        E entry;
        QChar kind;
        QString name;
    } rows[] = {
        {E{u"Cohete.bin"_s, u"Cohete.bin"_s, {}}, u'0', u"Cohete"_s},
        {E{u"a.b.bin"_s, u"a.b.bin"_s, {}}, u'5', u"a"_s},
        {E{u"cohete"_s, u"cohete"_s, {}}, u'0', QString()},  // no "." : the blank picture
        {E{u"Rocket"_s, u"cohete.bin"_s, u"COHETE.BIN"_s}, u'0', u"COHETE"_s},
        {E{u"Rocket"_s, u"cohete.zip"_s, u"COHETE"_s}, u'3', u"COHETE"_s},
        {E{u"cohete.zip"_s, u"cohete.zip"_s, {}}, u'8', u"cohete"_s},
        {E{u"COHETE"_s, u"COHETE"_s, {}}, u'1', u"COHETE"_s},
        {E{u"Rocket"_s, u"COHETE"_s, u"COHETE.V2"_s}, u'6', u"COHETE.V2"_s},
        {E{u"cohete.zip"_s, u"cohete.zip"_s, {}}, u'4', QString()},
    };
    // Kinds 0, 5 and 8 cut the name at its first dot, so a.b.bin gives a, and kind 0 with no dot
    // gives no name. Kind 6 keeps COHETE.V2 whole, and kind 4 gives no name at all.
    for (const auto &r : rows)
        EXPECT_EQ(kv::nombreCaptura(r.entry, kv::TipoEmulador(r.kind)), r.name)
            << r.entry.texto.toStdString() << " kind " << QString(r.kind).toStdString();
}

TEST(Screenshots, FoundIgnoringCaseWithTodaysFormatsAfterGif)
{
    ProgramFolder shots;
    const QString folder = shots.path() + u'/';
    shots.writeBytes(u"cohete.gif"_s, "g");
    shots.writeBytes(u"Torre.PNG"_s, "p");
    shots.writeBytes(u"torre.jpg"_s, "j");
    shots.writeBytes(u"Maze.JPEG"_s, "j");
    kv::Capturas capturas;
    // Matching ignores case in both the name and the extension, so COHETE finds cohete.gif.
    EXPECT_EQ(capturas.buscar(folder, u"COHETE"_s), folder + u"cohete.gif"_s);
    // With Torre.PNG and torre.jpg both present, the PNG is chosen.
    EXPECT_EQ(capturas.buscar(folder, u"torre"_s), folder + u"Torre.PNG"_s);
    EXPECT_EQ(capturas.buscar(folder, u"maze"_s), folder + u"Maze.JPEG"_s);
    EXPECT_EQ(capturas.buscar(folder, u"nothing"_s), QString());
    // An empty name finds nothing, even in a folder full of pictures.
    EXPECT_EQ(capturas.buscar(folder, QString()), QString());

    // A GIF written later (a game just played saved it) is found at once.
    shots.writeBytes(u"TORRE.GIF"_s, "g");
    // The new GIF displaces Torre.PNG because GIF is looked for first.
    EXPECT_EQ(capturas.buscar(folder, u"torre"_s), folder + u"TORRE.GIF"_s);
}

TEST(FolderWatch, TellsWhichFolderGainedOrLostAFileSinceItWasNoted)
{
    ProgramFolder dir;
    QDir(dir.path()).mkpath(u"roms"_s);
    const QString roms = dir.path() + u"/roms/"_s;
    const QString shots = dir.path() + u"/shots/"_s;  // not there yet
    dir.writeBytes(u"roms/a.nes"_s, "a");
    // A folder's time moves in the kernel's ticks: each change comes a tick after the last look.
    const auto tick = [] { QThread::msleep(20); };
    kv::VigiaCarpetas vigia;
    // Both folders are noted before any change. shots does not exist yet, so creating it later
    // counts as a change.
    vigia.anotar(roms, shots);
    const auto cambios = [&] {
        const kv::VigiaCarpetas::Cambios c = vigia.comprobar(roms, shots);
        return std::pair{c.roms, c.capturas};
    };
    // Nothing has happened since the note, so neither folder reports a change.
    EXPECT_EQ(cambios(), std::pair(false, false));
    tick();
    dir.writeBytes(u"roms/a.nes"_s, "rewritten in place");  // no file gained or lost
    EXPECT_EQ(cambios(), std::pair(false, false));
    tick();
    dir.writeBytes(u"roms/b.nes"_s, "b");
    EXPECT_EQ(cambios(), std::pair(true, false));
    EXPECT_EQ(cambios(), std::pair(false, false));  // noted again by the question
    tick();
    QDir(dir.path()).mkpath(u"shots"_s);
    // Creating the screenshot folder counts as a change to it, while the ROM folder is unchanged.
    EXPECT_EQ(cambios(), std::pair(false, true));
    tick();
    dir.writeBytes(u"shots/b.png"_s, "p");
    QFile::remove(roms + u"a.nes"_s);
    // A file added in one folder and one removed from the other are both reported by a single
    // question.
    EXPECT_EQ(cambios(), std::pair(true, true));
}
