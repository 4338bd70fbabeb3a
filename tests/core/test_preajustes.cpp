// The presets file is the user's to edit: whatever is in it, the wizard either gets a sound
// preset or none.
#include "core/catalogue/preajustes.h"
#include "core/platform/processes.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::Preajuste;

namespace {

Preajuste preset(const QString &programa, const QString &par1, const QString &par2, QChar kind,
                 const QString &paquete = {}, const QString &opcionRoms = {})
{
    kv::Emulador valores;
    valores.PAR1 = par1;
    valores.PAR2 = par2;
    valores.tipo = kv::TipoEmulador(kind);
    return {programa, valores, paquete, opcionRoms};
}

}  // namespace

TEST(Presets, ALineIsReadOnlyWhenEveryFieldIsSound)
{
    const auto read = [](const QString &line) { return kv::leerLineaPreajuste(line); };
    const std::optional<kv::LineaPreajuste> fceux = read(u"\"NES\",\"FCEUX\",\"fceux\",\"-a b\",\"--x\",5"_s);
    ASSERT_TRUE(fceux);
    EXPECT_EQ(fceux->sistema, u"NES"_s);
    EXPECT_EQ(fceux->emulador, u"FCEUX"_s);
    EXPECT_EQ(fceux->preajuste, preset(u"fceux"_s, u"-a b"_s, u"--x"_s, u'5'));

    // The package and the ROM folder option may follow, each left empty or out.
    EXPECT_EQ(read(u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fceux\""_s)->preajuste,
              preset(u"fceux"_s, {}, {}, u'0', u"fceux"_s));
    EXPECT_EQ(read(u"\"Arcade\",\"MAME\",\"mame\",\"-window\",\"\",3,\"mame\",\"-rompath\""_s)->preajuste,
              preset(u"mame"_s, u"-window"_s, {}, u'3', u"mame"_s, u"-rompath"_s));
    EXPECT_EQ(read(u"\"N64\",\"Mupen\",\"mupen64plus\",\"\",\"\",0,\"mupen64plus-ui-console\",\"\""_s)
                  ->preajuste.paquete,
              u"mupen64plus-ui-console"_s);
    EXPECT_EQ(read(u"\"X\",\"Y\",\"y\",\"\",\"\",3,\"\",\"--roms\""_s)->preajuste.opcionRoms, u"--roms"_s);

    for (const QString &line : {
             u"'\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0"_s,  // a comment
             u""_s,
             u"   "_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",0"_s,                           // a field missing
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fceux\",\"\",\"\""_s,  // one too many
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"Fceux\""_s,            // no package name
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"f\""_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fce ux\""_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fceux\",\"rompath\""_s,  // no option
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fceux\",\"-rom path\""_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",0,\"fceux\",\"-\""_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",4"_s,  // 4 and 9 are no kinds
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",9"_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",x"_s,
             u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",03"_s,
             u"\"\",\"FCEUX\",\"fceux\",\"\",\"\",0"_s,          // no system
             u"\"NES\",\"\",\"fceux\",\"\",\"\",0"_s,            // no emulator
             u"\"NES\",\"FCEUX\",\"\",\"\",\"\",0"_s,            // no program
             u"\"NES\",\"FCEUX\",\"/tmp/fceux\",\"\",\"\",0"_s,  // a path, not a name
             u"\"NES\",\"FCEUX\",\"..\",\"\",\"\",0"_s,
             u"\"NES\",\"FCEUX\",\"-fceux\",\"\",\"\",0"_s,
             u"\"NES\",\"FCEUX\",\"fce ux\",\"\",\"\",0"_s,
             u"\"NES\",\"FCEUX"_s,  // cut short
         })
        EXPECT_FALSE(read(line)) << line.toStdString();
}

TEST(Presets, TheFirstSoundLineForTheExactPairWins)
{
    ProgramFolder folder;
    EXPECT_FALSE(kv::buscarPreajuste(folder.path(), u"NES"_s, u"FCEUX"_s));  // no file

    folder.write(u"Kaveli.pre"_s, {u"' presets"_s, u"\"NES\",\"FCEUX\",\"fceux\",\"\",\"\",4"_s,
                                   u"\"NES\",\"FCEUX\",\"fceux\",\"-a\",\"\",0"_s,
                                   u"\"NES\",\"Nestopia UE\",\"nestopia\",\"\",\"\",0"_s,
                                   u"\"Arcade\",\"MAME\",\"mame\",\"-window\",\"\",3"_s});
    EXPECT_EQ(kv::buscarPreajuste(folder.path(), u"NES"_s, u"FCEUX"_s),
              preset(u"fceux"_s, u"-a"_s, QString(), u'0'));  // the damaged kind 4 line is passed over
    EXPECT_EQ(kv::buscarPreajuste(folder.path(), u"Arcade"_s, u"MAME"_s),
              preset(u"mame"_s, u"-window"_s, QString(), u'3'));
    EXPECT_FALSE(kv::buscarPreajuste(folder.path(), u"nes"_s, u"FCEUX"_s));
    EXPECT_FALSE(kv::buscarPreajuste(folder.path(), u"NES"_s, u"Nestopia"_s));
    EXPECT_FALSE(kv::buscarPreajuste(folder.path(), u"Arcade"_s, u"FCEUX"_s));

    // Bytes that are no text at all give no preset, and no failure.
    folder.writeBytes(u"Kaveli.pre"_s, QByteArray("\0\xff\x80\"NES\"\r\n", 10));
    EXPECT_FALSE(kv::buscarPreajuste(folder.path(), u"NES"_s, u"FCEUX"_s));
}

TEST(Presets, TheRomFolderOptionFollowsTheFolder)
{
    const struct {
        QString parametros, carpeta, resultado;
    } rows[] = {
        // Added at the end, quoted as one word.
        {u"-window"_s, u"/home/me/arcade/"_s, u"-window -rompath \"/home/me/arcade/\""_s},
        {QString(), u"/roms"_s, u"-rompath \"/roms\""_s},
        {u"-window  "_s, u"/roms"_s, u"-window -rompath \"/roms\""_s},
        // Its value replaced, however it was written, and nothing else touched.
        {u"-window -rompath \"/old\" -skip_gameinfo"_s, u"/new roms/"_s,
         u"-window -rompath \"/new roms/\" -skip_gameinfo"_s},
        {u"-rompath /old -window"_s, u"/new"_s, u"-rompath \"/new\" -window"_s},
        {u"-rompath 'my roms'"_s, u"/new"_s, u"-rompath \"/new\""_s},
        {u"-rompath -window"_s, u"/new"_s, u"-rompath \"/new\" -window"_s},
        // Whatever the folder holds stays one word and runs nothing.
        {u"-window"_s, u"/a \"b\" $HOME `x` \\c"_s,
         u"-window -rompath \"/a \\\"b\\\" \\$HOME \\`x\\` \\\\c\""_s},
        // No folder, no option.
        {u"-window -rompath \"/old\" -skip_gameinfo"_s, QString(), u"-window -skip_gameinfo"_s},
        {u"-rompath \"/old\""_s, QString(), QString()},
        {u"-window"_s, QString(), u"-window"_s},
        {u"-rompath /a -window -rompath /b"_s, QString(), u"-window"_s},
        // Given twice, it is there once: the emulator would take only one of them.
        {u"-rompath /a -window -rompath /b"_s, u"/new"_s, u"-rompath \"/new\" -window"_s},
        {u"-rompath -rompath /b"_s, u"/new"_s, u"-rompath \"/new\""_s},
        // A text that ends inside its quotes or in a backslash keeps its words, and the option
        // added does not fall into the last one.
        {u"-a 'open"_s, u"/roms"_s, u"-a \"open\" -rompath \"/roms\""_s},
        {u"-a \"open\\"_s, u"/roms"_s, u"-a \"open\\\\\" -rompath \"/roms\""_s},
        {u"-a\\"_s, u"/roms"_s, u"\"-a\" -rompath \"/roms\""_s},
        {u"-a \\"_s, u"/roms"_s, u"-a \"\" -rompath \"/roms\""_s},
        {u"two\\ words\\ "_s, u"/roms"_s, u"two\\ words\\  -rompath \"/roms\""_s},
        {u"-rompath\\"_s, u"/roms"_s, u"-rompath \"/roms\""_s},
    };
    for (const auto &r : rows) {
        const QString hecho = kv::conCarpetaRoms(r.parametros, u"-rompath"_s, r.carpeta);
        EXPECT_EQ(hecho, r.resultado) << r.parametros.toStdString() << " / " << r.carpeta.toStdString();
        const QStringList palabras = kv::splitShellWords(hecho);
        EXPECT_EQ(palabras.count(u"-rompath"_s), r.carpeta.isEmpty() ? 0 : 1);
        if (!r.carpeta.isEmpty()) {
            EXPECT_EQ(palabras.value(palabras.indexOf(u"-rompath"_s) + 1), r.carpeta);
        }
    }
}

TEST(Preajustes, WithoutAPresetTheProgramIsNamedAfterTheEmulator)
{
    EXPECT_EQ(kv::programaHabitual(u"FCEUX"_s), u"fceux"_s);
    EXPECT_EQ(kv::programaHabitual(u"DOSBox"_s), u"dosbox"_s);
    EXPECT_EQ(kv::programaHabitual(u"Mednafen (PCE)"_s), u"mednafenpce"_s);
    EXPECT_EQ(kv::programaHabitual(u"Stella 6.7-beta"_s), u"stella67beta"_s);
}
