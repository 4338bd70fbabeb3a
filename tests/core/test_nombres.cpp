#include "core/base/textfile.h"
#include "core/roms/lectornombres.h"
#include "core/roms/nombres.h"
#include "support/programfolder.h"
#include "support/zips.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QStringList kRomInicial{
    u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"NES"_s, u"'"_s, u"[Fin]"_s};

// MAME's own output begins with an internal DTD; its declarations must not make it refused.
const QByteArray kMame = R"xml(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (machine+)>
	<!ATTLIST mame build CDATA #IMPLIED>
<!ELEMENT machine (description, year?, rom*)>
	<!ATTLIST machine name CDATA #REQUIRED>
	<!ATTLIST machine isbios (yes|no) "no">
]>
<mame build="0.251">
	<machine name="pacman" sourcefile="pacman/pacman.cpp">
		<description>Pac-Man (Midway)</description>
		<year>1980</year>
		<rom name="pacman.6e" size="4096" crc="c1e6ab10" sha1="e87e059c5be45753f7e9f33dff851f16d6751181"/>
		<input players="2"><control type="joy"/></input>
	</machine>
	<machine name="neogeo" isbios="yes"><description>Neo-Geo MV-6F</description></machine>
	<machine name="z80" isdevice="yes" runnable="no"><description>Zilog Z80</description></machine>
	<machine name="sf2"><description>Street Fighter II: The "World Warrior"</description></machine>
	<machine name="absent"><description>Not in the folder</description></machine>
</mame>
)xml";

const QByteArray kDat = R"xml(<?xml version="1.0"?>
<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">
<datafile>
	<header><name>Nintendo - NES</name><description>Nintendo - NES</description></header>
	<game name="Super Mario Bros. (World)">
		<description>Super Mario Bros. (World)</description>
		<rom name="Super Mario Bros. (World).nes" size="40976" crc="3337ec46"/>
	</game>
	<game name="Tetris (USA)"><description>Tetris
(USA)</description><rom name="Tetris (USA).nes" size="3" crc="00000001"/></game>
</datafile>
)xml";

const QByteArray kGameList = R"xml(<?xml version="1.0"?>
<gameList>
	<game><path>./Zelda.nes</path><name>The Legend of Zelda</name><desc>long text</desc></game>
	<game><name>Name first</name><path>./sub/metroid.nes</path></game>
	<folder><path>./Rpg</path><name>A folder</name></folder>
</gameList>
)xml";

const QByteArray kRomList = "#Name;Title;Emulator;CloneOf;Year\r\n"
                            "pacman;Pac-Man;mame;;1980\r\n"
                            "Zelda;Zelda by romlist;nes;;1986\r\n"
                            "\r\n"
                            "galaga;Galaga;mame;;1981";

class Importacion : public ::testing::Test {
protected:
    ProgramFolder prog;
    QString roms;

    void SetUp() override
    {
        prog.write(u"Kaveli.rom"_s, kRomInicial);
        roms = prog.path() + u"/roms/"_s;
        QDir().mkpath(roms);
    }

    void juegos(const QStringList &archivos) const
    {
        for (const QString &a : archivos)
            prog.writeBytes(u"roms/"_s + a, {});
    }

    kv::PeticionNombres peticion(QChar tipo, bool reemplazar = false) const
    {
        const QStringList patrones{tipo == u'0' ? u"*.*"_s : u"*.ZIP"_s};
        return {prog.path(), u"Arcade"_s, {kv::TipoEmulador(tipo), roms, patrones, {}}, reemplazar};
    }

    kv::Result<kv::InformeNombres> importar(const QByteArray &fuente, QChar tipo, bool reemplazar = false,
                                            const kv::FuncionProgresoNombres &progreso = sigue)
    {
        prog.writeBytes(u"lista"_s, fuente);
        return kv::importarNombresArchivo(peticion(tipo, reemplazar), prog.file(u"lista"_s), progreso);
    }

    // The records of the Arcade section, sorted: the folder's listing order is the file system's.
    QStringList seccion() const
    {
        const QStringList lines = prog.lines(u"Kaveli.rom"_s);
        const qsizetype desde = lines.indexOf(u"Arcade"_s) + 1;
        QStringList out = lines.mid(desde, lines.indexOf(u"'"_s, desde) - desde);
        std::sort(out.begin(), out.end());
        return out;
    }

    static bool sigue(const kv::ProgresoNombres &) { return true; }
};

struct Caso {
    const char *nombre;
    QChar tipo;
    QStringList archivos;
    QByteArray fuente;
    QStringList registros;  // sorted
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class Formatos : public Importacion, public ::testing::WithParamInterface<Caso> {};

TEST_P(Formatos, DescribeTheGamesOfTheFolderThatTheListNames)
{
    const Caso &c = GetParam();
    juegos(c.archivos);
    const auto r = importar(c.fuente, c.tipo);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    EXPECT_EQ(seccion(), c.registros);
    EXPECT_EQ(r.value().nombrados, c.registros.size());
    EXPECT_EQ(r.value().sinFuente, c.archivos.size() - c.registros.size());
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, Formatos,
    ::testing::Values(
        // BIOS and devices say what they are; a double quote becomes a single one.
        Caso{"Mame",
             u'3',
             {u"pacman.zip"_s, u"NEOGEO.ZIP"_s, u"z80.zip"_s, u"sf2.zip"_s, u"mslug.zip"_s},
             kMame,
             {u"NEOGEO,\"Neo-Geo MV-6F (BIOS)\""_s, u"PACMAN,\"Pac-Man (Midway)\""_s,
              u"SF2,\"Street Fighter II: The 'World Warrior'\""_s, u"Z80,\"Zilog Z80 (device)\""_s}},
        // A set's name for zips; a file's name for plain files; a line break is a blank.
        Caso{"DatZips",
             u'2',
             {u"Super Mario Bros. (World).zip"_s, u"tetris (usa).zip"_s},
             kDat,
             {u"SUPER MARIO BROS. (WORLD),\"Super Mario Bros. (World)\""_s,
              u"TETRIS (USA),\"Tetris (USA)\""_s}},
        Caso{"DatFiles",
             u'0',
             {u"Super Mario Bros. (World).nes"_s, u"Super Mario Bros. (World).zip"_s},
             kDat,
             {u"SUPER MARIO BROS. (WORLD).NES,\"Super Mario Bros. (World)\""_s}},
        Caso{"GameList",
             u'0',
             {u"zelda.nes"_s, u"metroid.nes"_s, u"other.nes"_s},
             kGameList,
             {u"METROID.NES,\"Name first\""_s, u"ZELDA.NES,\"The Legend of Zelda\""_s}},
        Caso{"RomListZips",
             u'3',
             {u"pacman.zip"_s, u"galaga.zip"_s, u"mslug.zip"_s},
             kRomList,
             {u"GALAGA,\"Galaga\""_s, u"PACMAN,\"Pac-Man\""_s}},
        Caso{"RomListFiles",
             u'0',
             {u"zelda.nes"_s, u"pacman"_s},
             kRomList,
             {u"PACMAN,\"Pac-Man\""_s, u"ZELDA.NES,\"Zelda by romlist\""_s}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Importacion, FolderKindMatchesGameListFoldersAndMameSets)
{
    QDir().mkpath(roms + u"Rpg"_s);
    QDir().mkpath(roms + u"pacman"_s);
    ASSERT_TRUE(importar(kGameList, u'1').ok());
    ASSERT_TRUE(importar(kMame, u'1').ok());
    EXPECT_EQ(seccion(), (QStringList{u"PACMAN,\"Pac-Man (Midway)\""_s, u"RPG,\"A folder\""_s}));
}

TEST_F(Importacion, MatchesByCrcWhereNoNameDoes)
{
    EXPECT_EQ(kv::crc32("123456789"), 0xCBF43926u);
    const QByteArray datos = "the cartridge";
    const QString crc = QString::number(kv::crc32(datos), 16);
    const QByteArray dat = (u"<datafile>"
                            "<game name=\"By CRC\"><description>By CRC</description>"
                            "<rom name=\"other.bin\" size=\"13\" crc=\""_s +
                            crc +
                            u"\"/></game>"
                            "<game name=\"Wrong size\"><description>Wrong size</description>"
                            "<rom name=\"x\" size=\"14\" crc=\""_s +
                            crc +
                            u"\"/></game>"
                            "<game name=\"By name\"><description>By name</description>"
                            "<rom name=\"named.bin\" size=\"1\" crc=\"0\"/></game>"
                            "</datafile>"_s)
                               .toUtf8();
    // Plain files: the file itself; a name match wins over a CRC that comes first.
    prog.writeBytes(u"roms/renamed.bin"_s, datos);
    prog.writeBytes(u"roms/named.bin"_s, datos);
    ASSERT_TRUE(importar(dat, u'0').ok());
    EXPECT_EQ(seccion(), (QStringList{u"NAMED.BIN,\"By name\""_s, u"RENAMED.BIN,\"By CRC\""_s}));

    // Zips: a member's CRC from the archive's directory.
    prog.write(u"Kaveli.rom"_s, kRomInicial);
    QDir(roms).removeRecursively();
    QDir().mkpath(roms);
    writeZip(roms + u"renamed.zip"_s, {{u"dir/"_s, {}, {}}, {u"game.bin"_s, datos, {}}});
    writeZip(roms + u"other.zip"_s, {{u"game.bin"_s, "something else", {}}});
    const auto r = importar(dat, u'3');
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(seccion(), (QStringList{u"RENAMED,\"By CRC\""_s}));
    EXPECT_EQ(r.value().sinFuente, 1);
}

TEST_F(Importacion, KeepsOrReplacesExistingDescriptionsAndCountsWhatItPassesOver)
{
    const QStringList antes{
        u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"OTRO,\"Other\""_s, u"PACMAN,\"Mine\""_s,
        u"PACMAN,\"Hidden\""_s,      u"'"_s, u"[Fin]"_s};
    juegos({u"pacman.zip"_s, u"sf2.zip"_s, u"mslug.zip"_s, u"bad\"name.zip"_s});
    const QByteArray fuente = "pacman;Pac-Man\nsf2;SF2\nbad\"name;Quoted\n";
    for (const bool reemplazar : {false, true}) {
        prog.write(u"Kaveli.rom"_s, antes);
        const auto r = importar(fuente, u'3', reemplazar);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value().nombrados, reemplazar ? 2 : 1);
        EXPECT_EQ(r.value().conservados, reemplazar ? 0 : 1);
        EXPECT_EQ(r.value().sinFuente, 1);
        EXPECT_EQ(r.value().omitidos, 1);
        // New records go right after the header; a replaced one keeps its line.
        EXPECT_EQ(
            prog.lines(u"Kaveli.rom"_s),
            (QStringList{u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"SF2,\"SF2\""_s,
                         u"OTRO,\"Other\""_s, reemplazar ? u"PACMAN,\"Pac-Man\""_s : u"PACMAN,\"Mine\""_s,
                         u"PACMAN,\"Hidden\""_s, u"'"_s, u"[Fin]"_s}));
    }
}

struct Fallo {
    const char *nombre;
    QByteArray fuente;
    int numero;
};

void PrintTo(const Fallo &f, std::ostream *os)
{
    *os << f.nombre;
}

class Fallos : public Importacion, public ::testing::WithParamInterface<Fallo> {};

TEST_P(Fallos, RefuseTheListAndWriteNothing)
{
    juegos({u"pacman.zip"_s});
    const QByteArray antes = prog.bytes(u"Kaveli.rom"_s);
    const auto r = importar(GetParam().fuente, u'3');
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().number, GetParam().numero) << r.failure().detail.toStdString();
    EXPECT_EQ(prog.bytes(u"Kaveli.rom"_s), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, Fallos,
    ::testing::Values(
        Fallo{"Empty", "", kv::err::InputPastEnd}, Fallo{"Blanks", " \r\n\t", kv::err::InputPastEnd},
        Fallo{"Truncated", kMame.left(kMame.indexOf("<machine name=\"sf2\"")), kv::err::InputPastEnd},
        Fallo{"Malformed", "<mame><machine name=\"pacman\"></mame>", kv::err::TypeMismatch},
        Fallo{"OtherXml", "<html><body/></html>", kv::err::TypeMismatch},
        Fallo{"Binary", QByteArray("PK\x03\x04\x14\0\0\0", 8) + "pacman;x", kv::err::TypeMismatch},
        Fallo{"TextWithoutFields", "pacman\nsf2\n", kv::err::TypeMismatch},
        Fallo{"Entities",
              "<!DOCTYPE mame [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
              "<mame><machine name=\"pacman\"><description>&b;</description></machine></mame>",
              kv::err::TypeMismatch},
        Fallo{"EndlessToken", "<mame><machine name=\"pacman\"><description>" + QByteArray(3 << 20, 'a'),
              kv::err::Overflow},
        // "<" inside a comment or the DTD ends no token.
        Fallo{"EndlessComment", "<mame><!--" + QByteArray("<a>").repeated(1 << 20), kv::err::Overflow},
        Fallo{"EndlessDtd", "<!DOCTYPE mame [" + QByteArray("<!ELEMENT a (b)>").repeated(1 << 17),
              kv::err::Overflow},
        Fallo{"EndlessLine", "pacman;" + QByteArray(100000, 'a'), kv::err::Overflow}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Importacion, MissingSectionOrSourceFails)
{
    juegos({u"pacman.zip"_s});
    kv::PeticionNombres p = peticion(u'3');
    p.sistema = u"Atari"_s;
    prog.writeBytes(u"lista"_s, kRomList);
    EXPECT_EQ(kv::importarNombresArchivo(p, prog.file(u"lista"_s), sigue).failure().number,
              kv::err::FileNotFound);
    EXPECT_EQ(kv::importarNombresArchivo(peticion(u'3'), prog.file(u"nada"_s), sigue).failure().number,
              kv::err::FileNotFound);
    EXPECT_EQ(kv::importarNombresArchivo(peticion(u'3'), roms, sigue).failure().number, kv::err::PathAccess);
}

TEST_F(Importacion, CancelWritesNothing)
{
    juegos({u"pacman.zip"_s});
    QByteArray grande;
    for (int i = 0; i < 20000; ++i)
        grande += "pacman;Pac-Man " + QByteArray::number(i) + '\n';
    const QByteArray antes = prog.bytes(u"Kaveli.rom"_s);
    int llamadas = 0;
    const auto r = importar(grande, u'3', false, [&](const kv::ProgresoNombres &p) {
        EXPECT_EQ(p.total, grande.size());
        return ++llamadas < 3;
    });
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value().cancelado);
    EXPECT_EQ(llamadas, 3);
    EXPECT_EQ(prog.bytes(u"Kaveli.rom"_s), antes);
}

// Beyond the 6,666 records the old fixed table held, every game is imported and shows described.
TEST_F(Importacion, ASectionOfManyThousandsFillsTheWholeList)
{
    constexpr int kJuegos = 7000;
    QByteArray lista;
    for (int i = 0; i < kJuegos; ++i) {
        const QString n = u"g"_s + QString::number(i);
        juegos({n + u".zip"_s});
        lista += n.toUtf8() + ";Game " + QByteArray::number(i) + '\n';
    }
    const auto r = importar(lista, u'3');
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().nombrados, kJuegos);

    kv::BaseRoms base;
    base.CargarSeccion(prog.lines(u"Kaveli.rom"_s), u"Arcade"_s);
    const kv::ResultadoLista l =
        kv::escanearRoms(peticion(u'3').lista, base, [](const kv::ProgresoLista &) {});
    ASSERT_EQ(l.entradas.size(), kJuegos);
    EXPECT_TRUE(std::all_of(l.entradas.cbegin(), l.entradas.cend(), [](const kv::EntradaJuego &e) {
        return e.descrita() && e.texto == u"Game "_s + e.archivo.mid(1).chopped(4);
    }));
}

// The installed MAME's output, read while the program writes it.
TEST_F(Importacion, FromARunningMame)
{
    juegos({u"pacman.zip"_s});
    prog.writeBytes(u"salida.xml"_s, kMame);
    const auto programa = [&](const QByteArray &nombre, const QByteArray &cuerpo) {
        prog.writeBytes(QString::fromUtf8(nombre), "#!/bin/sh\n" + cuerpo + "\n");
        QFile::setPermissions(prog.file(QString::fromUtf8(nombre)), QFile::ReadOwner | QFile::ExeOwner);
        return prog.file(QString::fromUtf8(nombre));
    };
    const QString bien =
        programa("mame", "[ \"$1\" = -listxml ] && exec cat '" + prog.file(u"salida.xml"_s).toUtf8() + "'");
    const QString mal = programa("mame-mal", "echo broken >&2; exit 3");
    const QString sinFin =
        programa("mame-sin-fin", "echo '<mame>'; while :; do echo '<machine name=\"x\"/>'; done");

    const auto r = kv::importarNombresMame(peticion(u'3'), bien, sigue);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    EXPECT_EQ(seccion(), QStringList{u"PACMAN,\"Pac-Man (Midway)\""_s});

    prog.write(u"Kaveli.rom"_s, kRomInicial);
    const auto f = kv::importarNombresMame(peticion(u'3'), mal, sigue);
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.failure().number, kv::err::ProgramFailed);
    EXPECT_EQ(prog.lines(u"Kaveli.rom"_s), kRomInicial);

    // Cancelling stops the program: this one would write for ever.
    const auto c = kv::importarNombresMame(peticion(u'3'), sinFin, [](const kv::ProgresoNombres &p) {
        EXPECT_EQ(p.total, -1);
        return p.leidos < 256 * 1024;
    });
    ASSERT_TRUE(c.ok());
    EXPECT_TRUE(c.value().cancelado);
    EXPECT_EQ(prog.lines(u"Kaveli.rom"_s), kRomInicial);
}

}  // namespace
