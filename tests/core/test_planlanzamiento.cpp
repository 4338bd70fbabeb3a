/*
 * Tests that planificarLanzamiento turns a launch request into a plan, and that
 * ejecutarLanzamiento carries that plan out through the callbacks in LlamadasLanzamiento. The plan
 * covers what to unpack and where, the working folder, the game name and parameters passed on, and
 * whether anything starts at all. Every request comes from the peticion helper, which fixes one
 * NES system and one NESEMU emulator, so each test changes only the emulator kind, the game's
 * names or the ROM lines. Most tests only compare plan fields. The last two run plans against real
 * archives in a temporary folder, with a program linked from FAKE_EMULATOR_PATH that writes its
 * argument to the file named in KV_FAKE_LOG.
 */
#include "core/launch/lanzamiento.h"
#include "support/programfolder.h"
#include "support/zips.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a request for one game of system NES under emulator NESEMU of the given kind, with its
// program under /emus/nesemu/ and its games under /roms/nes/. The file defaults to the entry, so a
// plain entry names its own file, while a described game passes its file and its record
// separately.
kv::PeticionLanzamiento peticion(QChar kind, const QString &entry, const QString &file = {},
                                 const QString &record = {})
{
    kv::PeticionLanzamiento p;
    p.sistema = u"NES"_s;
    p.emulador = {
        u"NESEMU"_s, {},       u"/emus/nesemu/NESEMU.EXE"_s, kv::TipoEmulador(kind), u"/roms/nes/"_s, {},
        u"-fs"_s,    u"-snd"_s};
    // The entry, the file and the record, in that order; later tests also set the native name on
    // this same member.
    p.juego = {entry, file.isEmpty() ? entry : file, record};
    p.patrones = {u"*.NES"_s};
    // One parameters record, MARIO.NES for NES and NESEMU with -pal, between the header line and
    // the "'" line that ends the section.
    p.lineasRoms = {u"Parametros especificos"_s, u"MARIO.NES,NES,NESEMU,-pal"_s, u"'"_s};
    // Every plan built from this request must list this folder as the one to clear before
    // starting.
    p.carpetaExtraccion = u"/tmp/KV-TMP"_s;
    return p;
}

}  // namespace

TEST(LaunchPlan, WhatEachKindUnpacksAndWhereItStarts)
{
    using D = kv::Desempaquetado::Destino;
    // A row expects the unpack destination (none means nothing is unpacked), the archive and
    // target folder, the working folder, the game name passed and whether the plan starts.
    struct Row {
        const char *name;
        kv::PeticionLanzamiento in;
        std::optional<D> destino;
        QString archivo, carpeta, trabajo, juego;
        bool iniciar;
    };
    // clang-format off
    const Row rows[] = {
        {"plain file", peticion(u'0', u"Mario.NES"_s), {}, {}, {}, u"/emus/nesemu/"_s, u"mario.nes"_s, true},
        {"zipped file", peticion(u'0', u"Mario.ZIP"_s), D::Extraccion, u"/roms/nes/Mario.ZIP"_s, u"/tmp/KV-TMP"_s, u"/emus/nesemu/"_s, u"mario.zip"_s, true},
        {"folder", peticion(u'1', u"Zelda"_s), {}, {}, {}, u"/emus/nesemu/"_s, u"zelda"_s, true},
        {"game folder, plain entry", peticion(u'2', u"Pacman.zip"_s), D::CarpetaJuego, u"/roms/nes/Pacman.zip"_s, u"/emus/nesemu/pacman"_s, u"/emus/nesemu/"_s, u"pacman.zip"_s, true},
        {"game folder, described", peticion(u'2', u"Pac-Man"_s, u"PACMAN.ZIP"_s, u"PACMAN"_s), D::CarpetaJuego, u"/roms/nes/PACMAN.ZIP"_s, u"/emus/nesemu/pacman"_s, u"/emus/nesemu/"_s, u"pacman"_s, true},
        {"game folder leading out", peticion(u'2', u"Evil"_s, u"evil.zip"_s, u"../evil"_s), {}, {}, {}, u"/emus/nesemu/"_s, u"../evil"_s, true},
        {"zip the emulator opens", peticion(u'3', u"Kof98.zip"_s), {}, {}, {}, u"/emus/nesemu/"_s, u"kof98.zip"_s, true},
        {"program alone", peticion(u'7', u"Kof98.zip"_s), {}, {}, {}, {}, {}, true},
        {"unknown kind", peticion(u'4', u"Kof98.zip"_s), {}, {}, {}, {}, u"kof98.zip"_s, false},
    };
    // clang-format on
    for (const Row &r : rows) {
        // Worked case: kind 2 with "Pacman.zip" unpacks /roms/nes/Pacman.zip into
        // /emus/nesemu/pacman. For a described game the folder comes from the record PACMAN, and a
        // record "../evil" gets no unpacking at all.
        const kv::PlanLanzamiento plan = kv::planificarLanzamiento(r.in);
        SCOPED_TRACE(r.name);
        // Whatever the kind, and even when nothing starts, the extraction folder is cleared and
        // the program is named.
        EXPECT_EQ(plan.limpiarAntes, u"/tmp/KV-TMP"_s);
        EXPECT_EQ(plan.nombrePrograma, u"NESEMU"_s);
        EXPECT_EQ(plan.iniciar, r.iniciar);
        EXPECT_EQ(plan.carpetaTrabajo, r.trabajo);
        EXPECT_EQ(plan.datos.nombreJuego, r.juego);
        // Asserted rather than expected, so the dereferences below never run on an empty optional.
        ASSERT_EQ(plan.desempaquetar.has_value(), r.destino.has_value());
        if (r.destino) {
            EXPECT_EQ(plan.desempaquetar->destino, *r.destino);
            EXPECT_EQ(plan.desempaquetar->archivo, r.archivo);
            EXPECT_EQ(plan.desempaquetar->carpeta, r.carpeta);
        }
    }
    // The entry is lower case here and the record upper case, yet the record still matches and
    // supplies -pal.
    EXPECT_EQ(kv::planificarLanzamiento(peticion(u'0', u"mario.nes"_s)).datos.parametros, u"-pal"_s);
}

TEST(LaunchPlan, TheGamesParametersAreThoseOfTheSystemAndEmulatorShown)
{
    struct Row {
        const char *name;
        QString record;
        bool takes;
    };
    // The system and emulator in a record are matched without regard to case ("nes", "nesemu"),
    // but a different name for either gives no parameters.
    const Row rows[] = {
        {"this system and emulator", u"MARIO.NES,nes,nesemu,-record demo.inp"_s, true},
        {"another emulator", u"MARIO.NES,NES,OtherEmu,-record demo.inp"_s, false},
        {"another system", u"MARIO.NES,Famicom,NESEMU,-record demo.inp"_s, false},
    };
    for (const Row &r : rows) {
        // Each row runs twice, alone and behind a ZELDA record, so a match does not depend on the
        // record coming right after the header.
        for (const bool first : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (first ? ", first" : ", after another game's record"));
            kv::PeticionLanzamiento p = peticion(u'0', u"Mario.nes"_s);
            p.lineasRoms = {u"Parametros especificos"_s, u"ZELDA.NES,NES,NESEMU,-z"_s, r.record, u"'"_s};
            if (first)
                p.lineasRoms.removeAt(1);
            EXPECT_EQ(kv::planificarLanzamiento(p).datos.parametros,
                      r.takes ? u"-record demo.inp"_s : QString());
        }
    }
    // Another emulator's record of the same game ahead of this one's is passed over.
    kv::PeticionLanzamiento both = peticion(u'0', u"Mario.nes"_s);
    // The EmuB record for the same game comes first and must be skipped in favour of NESEMU's
    // -pal.
    both.lineasRoms = {u"Parametros especificos"_s, u"MARIO.NES,NES,EmuB,-record demo.inp"_s,
                       u"MARIO.NES,NES,NESEMU,-pal"_s, u"'"_s};
    EXPECT_EQ(kv::planificarLanzamiento(both).datos.parametros, u"-pal"_s);
    // A described game's parameters are kept under its record's name, as the Parameters box keeps
    // them, not under its description.
    kv::PeticionLanzamiento described = peticion(u'0', u"Super Mario"_s, u"smb.nes"_s, u"SMB"_s);
    // The record is under SMB, neither the description "Super Mario" nor the file smb.nes.
    described.lineasRoms = {u"Parametros especificos"_s, u"SMB,NES,NESEMU,-pal"_s, u"'"_s};
    EXPECT_EQ(kv::planificarLanzamiento(described).datos.parametros, u"-pal"_s);
}

TEST(LaunchPlan, AGameWhoseNameIsNoTextStartsNothingButTheProgramAloneStarts)
{
    // The name shown carries a replacement character, and the native name holds bytes that are not
    // valid text.
    kv::PeticionLanzamiento p = peticion(u'0', u"Pok\uFFFDmon.nes"_s);
    p.juego.nativo = "Pok\xe9mon.nes";
    const kv::PlanLanzamiento plan = kv::planificarLanzamiento(p);
    EXPECT_TRUE(plan.nombreIlegible);
    EXPECT_FALSE(plan.iniciar);
    int avisos = 0;
    kv::LlamadasLanzamiento llamadas;
    llamadas.avisarNombreIlegible = [&] { ++avisos; };
    // The plan must not start, so any call to espera.pasada fails the test.
    llamadas.espera.pasada = [] { ADD_FAILURE() << "nothing may start"; };
    kv::ejecutarLanzamiento(plan, llamadas);
    EXPECT_EQ(avisos, 1);
    // With kind 5 the same unreadable name still lets the plan start.
    p.emulador.tipo = kv::TipoEmulador(u'5');
    EXPECT_TRUE(kv::planificarLanzamiento(p).iniciar);
}

TEST(LaunchPlan, ASetNameReadAsAnOptionStartsNothing)
{
    // A set name starting with '-' would reach the emulator looking like an option, so the plan
    // flags it and starts nothing.
    const kv::PlanLanzamiento plan = kv::planificarLanzamiento(peticion(u'3', u"-createconfig.zip"_s));
    EXPECT_TRUE(plan.juegoComoOpcion);
    EXPECT_FALSE(plan.iniciar);
    int avisos = 0;
    kv::LlamadasLanzamiento llamadas;
    llamadas.avisarJuegoComoOpcion = [&] { ++avisos; };
    llamadas.espera.pasada = [] { ADD_FAILURE() << "nothing may start"; };
    kv::ejecutarLanzamiento(plan, llamadas);
    EXPECT_EQ(avisos, 1);
    // With the whole path the name is no option.
    kv::PeticionLanzamiento neo = peticion(u'3', u"-createconfig.zip"_s);
    // For an emulator named NeoRage the same name gives a plan that starts.
    neo.emulador.nombre = u"NeoRage"_s;
    EXPECT_TRUE(kv::planificarLanzamiento(neo).iniciar);
}

TEST(LaunchPlan, A7zArchiveIsUnpackedAndStartedAsAZipIs)
{
    // Kind 0 unpacks into the extraction folder and starts the game file; kind 2 unpacks into a
    // game folder of the emulator's and starts the emulator there; both clean up afterwards.
    ProgramFolder dir;
    QDir().mkpath(dir.file(u"roms"_s));
    QDir().mkpath(dir.file(u"emu"_s));
    write7z(dir.file(u"roms/Mario.7z"_s), {{u"README.TXT"_s, "r", {}}, {u"MARIO.NES"_s, "mario", {}}});
    write7z(dir.file(u"roms/Pacman.7z"_s), {{u"PACMAN.ROM"_s, "pac", {}}});
    // The emulator's folder is where kind 2 makes its game folder: one of the test's own.
    QFile::link(QStringLiteral(FAKE_EMULATOR_PATH), dir.file(u"emu/fake"_s));
    // Tells the linked program where to log; it is unset at the end so that later tests do not
    // log.
    qputenv("KV_FAKE_LOG", QFile::encodeName(dir.file(u"run.log"_s)));
    const struct {
        QChar kind;
        // Kind 0 passes the full path of the file unpacked into the extraction folder. Kind 2
        // passes just "pacman", since it starts in the emulator's folder; "\t1" records that the
        // argument existed at start.
        QString game, argument;  // as the stand-in logs it: the argument, whether it existed
    } rows[] = {{u'0', u"Mario.7z"_s, dir.file(u"KV-TMP/MARIO.NES"_s) + u"\t1"_s},
                {u'2', u"Pacman.7z"_s, u"pacman\t1"_s}};
    for (const auto &[kind, game, argument] : rows) {
        SCOPED_TRACE(game.toStdString());
        QFile::remove(dir.file(u"run.log"_s));
        kv::PeticionLanzamiento p = peticion(kind, game);
        p.emulador.EXE = dir.file(u"emu/fake"_s);
        p.emulador.ROM = dir.file(u"roms/"_s);
        p.emulador.PAR1 = p.emulador.PAR2 = QString();
        p.carpetaExtraccion = dir.file(u"KV-TMP"_s);
        kv::LlamadasLanzamiento llamadas;
        // Any unpacking failure fails the test with its number.
        llamadas.mostrarFalloZip = [](int n) { ADD_FAILURE() << "unpacking failed: " << n; };
        kv::ejecutarLanzamiento(kv::planificarLanzamiento(p), llamadas);
        const QStringList logged = QString::fromUtf8(dir.bytes(u"run.log"_s)).split(u'\n');
        EXPECT_TRUE(logged.contains(argument)) << logged.join(u'|').toStdString();
        // Checked after the run: the file unpacked for kind 0 and the game folder made by kind 2
        // are both gone.
        EXPECT_FALSE(QFileInfo::exists(dir.file(u"KV-TMP/MARIO.NES"_s)));
        EXPECT_FALSE(QFileInfo::exists(dir.file(u"emu/pacman"_s)));
    }
    qunsetenv("KV_FAKE_LOG");
}

TEST(LaunchPlan, AnArchiveWithoutAGameShowsTheNoticeStartsNothingAndLeavesNoFolder)
{
    ProgramFolder dir;
    QDir().mkpath(dir.file(u"roms"_s));
    // The archive holds no file matching *.NES, so there is nothing to start.
    writeZip(dir.file(u"roms/Mario.zip"_s), {{u"README.TXT"_s, "read me", {}}});
    kv::PeticionLanzamiento p = peticion(u'0', u"Mario.zip"_s);
    // The program path leads nowhere; the plan must stop before it would be used.
    p.emulador.EXE = dir.file(u"nowhere/emulator"_s);
    p.emulador.ROM = dir.file(u"roms/"_s);
    p.carpetaExtraccion = dir.file(u"KV-TMP"_s);

    int avisos = 0;
    QList<int> fallos;
    kv::LlamadasLanzamiento llamadas;
    llamadas.avisarSinRom = [&] { ++avisos; };
    llamadas.mostrarFalloZip = [&](int n) { fallos.append(n); };
    llamadas.espera.pasada = [] { ADD_FAILURE() << "nothing may start"; };
    kv::ejecutarLanzamiento(kv::planificarLanzamiento(p), llamadas);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(fallos.isEmpty());
    // No extraction folder is left behind after an archive that yielded no game.
    EXPECT_FALSE(QFileInfo::exists(p.carpetaExtraccion));

    // A missing archive shows its number and, finding nothing to start, the notice too.
    p.juego = {u"gone.zip"_s, u"gone.zip"_s, {}};
    // The same callbacks are reused, so the counters carry over: one zip failure in all, and a
    // second notice.
    kv::ejecutarLanzamiento(kv::planificarLanzamiento(p), llamadas);
    EXPECT_EQ(fallos, QList<int>{kv::unzip::NoEncontrado});
    EXPECT_EQ(avisos, 2);
}
