/*
 * Tests of start-up: the check that each required file is in the program folder, the texts of the
 * start-up error reports, where a saved system and emulator fall in the sorted lists, and reading
 * the language texts for a second running copy without touching the settings. Each test builds its
 * own temporary program folder.
 */
#include "core/catalogue/catalogo.h"
#include "core/settings/arranque.h"
#include "core/settings/configuracion.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(StartUp, EachRequiredFileMissingIsFileNotFound)
{
    // Each required file is left out in turn, and every other one is written under a lower-case
    // name.
    for (const QString &missing : kv::archivosRequeridos()) {
        ProgramFolder folder;
        for (const QString &name : kv::archivosRequeridos()) {
            if (name != missing)
                folder.write(name.toLower(), {u"x"_s});  // found ignoring case
        }
        const kv::Status s = kv::comprobarArchivosRequeridos(folder.path());
        ASSERT_FALSE(s.ok()) << missing.toStdString();
        EXPECT_EQ(s.failure().number, kv::err::FileNotFound);
        // The missing file is written under its exact name, and the check then passes.
        folder.write(missing, {u"x"_s});
        EXPECT_TRUE(kv::comprobarArchivosRequeridos(folder.path()).ok());
    }
}

TEST(StartUp, ErrorReportTexts)
{
    // An error number with no report of its own gives the generic text with the number appended.
    EXPECT_EQ(kv::textoErrorArranque({kv::err::InputPastEnd, {}}),
              u"An unknown error has occurred. (ERR 62)"_s);
    const QString report = kv::textoErrorArranque({kv::err::FileNotFound, {}});
    EXPECT_EQ(report,
              u"Cannot find any of these files:\n¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯\nIn the program directory\n"
              "   Kaveli.cfg\n   Kaveli.emu\n   Kaveli.rom\n   Kaveli.sye\n   Kaveli.txt\n   cvtgif15\n"_s);
}

TEST(LastSelection, PositionsInTheSortedNames)
{
    // "-" lines open systems and "+" lines add emulators to the system above them; sorted, Arcade,
    // Lynx and NES are 0, 1 and 2, and FCEUX and Nestopia are 0 and 1.
    kv::Catalogo c;
    ASSERT_TRUE(
        c.cargar({u"-NES"_s, u"+Nestopia"_s, u"+FCEUX"_s, u"-Arcade"_s, u"+MAME"_s, u"-Lynx"_s}).ok());
    const struct {
        const char16_t *system;
        const char16_t *emulator;
        int s;
        int e;
    } cases[] = {
        {u"NES", u"Nestopia", 2, 1}, {u"NES", u"FCEUX", 2, 0}, {u"Arcade", u"MAME", 0, 0},
        {u"Lynx", u"", 1, 696969},   {u"", u"", 0, 0},
    };
    for (const auto &k : cases) {
        const auto p =
            kv::posicionesSeleccion(c, QString::fromUtf16(k.system), QString::fromUtf16(k.emulator));
        EXPECT_EQ(p.sistema, k.s) << QString::fromUtf16(k.system).toStdString();
        EXPECT_EQ(p.emulador, k.e) << QString::fromUtf16(k.emulator).toStdString();
    }
}

TEST(StartUp, ASecondCopyReadsItsTextsWithoutWritingAnything)
{
    ProgramFolder folder;
    EXPECT_EQ(kv::textosSinEscribir(folder.path())[kv::Texto::Msg_OtraCopia0],
              u"Kavelinto ya está abierto"_s);

    // The settings name a language file, which is then written with one text of its own.
    QStringList settings = kv::lineasConfiguracionInicial(u"-KV-TST.LNG"_s);
    folder.write(u"Kaveli.cfg"_s, settings);
    folder.write(u"KV-TST.LNG"_s, {u"Msg_OtraCopia0....=\"Already open\""_s});
    const QByteArray before = folder.bytes(u"Kaveli.cfg"_s);
    EXPECT_EQ(kv::textosSinEscribir(folder.path())[kv::Texto::Msg_OtraCopia0], u"Already open"_s);
    // Reading the texts leaves the settings file byte for byte as it was.
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), before);

    // A folder still waiting for its first run keeps the built-in texts, and its marker.
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    EXPECT_EQ(kv::textosSinEscribir(folder.path())[kv::Texto::Msg_OtraCopia0],
              u"Kavelinto ya está abierto"_s);
    EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s), QStringList{u"VACIO"_s});
}
