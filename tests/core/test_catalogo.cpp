/*
 * Tests the catalogue in kv. A system is a line starting with -, followed by its WEB1= line and *
 * patterns. Each emulator starts with a + line and is followed by KEY=value lines; its XDI= digit
 * decides how games are stored and started. The tests also cover archive detection by name, the
 * drop-down entries sorted by capitals, the limits of the tables, and loading from either the user
 * catalogue or the master database. Each load replaces everything loaded before.
 */
#include "core/catalogue/catalogo.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A quote followed by seventy dashes. Written system blocks end with this line, and the round-trip
// test expects it back exactly.
const QString kSeparator = u'\'' + QString(70, u'-');

// Builds one emulator entry as nine lines: a bare quote comment, the + name, then WEB2, EXE, XDI,
// ROM, IMG, PAR1 and PAR2. EXE and ROM are derived from the name. img is passed whole so a test
// can leave IMG empty.
QStringList emulator(const QString &name, const QString &xdi, const QString &img = u"IMG=/emus/snap/"_s)
{
    return {u"'"_s,
            u'+' + name,
            u"WEB2="_s,
            u"EXE=/emus/"_s + name + u"/run"_s,
            u"XDI="_s + xdi,
            u"ROM=/roms/"_s + name + u'/',
            img,
            u"PAR1="_s,
            u"PAR2="_s};
}

// Two systems; the first has one emulator, the second two.
QStringList exampleCatalogue()
{
    // The lines add up to 3 + 9 + 5 + 9 + 9 + 2 = 37, which the first test checks before loading.
    return QStringList{u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} + emulator(u"Emulador A"_s, u"3"_s) +
           QStringList{kSeparator, u"-NES"_s, u"WEB1="_s, u"*.NES"_s, u"*.ZIP"_s} +
           emulator(u"Emulador B"_s, u"0"_s, u"IMG="_s) + emulator(u"Emulador C"_s, u"2"_s) +
           QStringList{kSeparator, u"[Fin]"_s};
}

// Flattens drop-down entries into name and value pairs, so a whole list can be compared in one
// expectation.
QList<std::pair<QString, int>> pairs(const QList<kv::EntradaCombo> &entries)
{
    QList<std::pair<QString, int>> out;
    for (const auto &e : entries)
        out.append({e.nombre, e.valor});
    return out;
}

}  // namespace

TEST(Catalogue, LoadsTheExampleIntoItsRecords)
{
    const QStringList lines = exampleCatalogue();
    ASSERT_EQ(lines.size(), 37);
    kv::Catalogo c;
    // ok() is asserted so that no check below runs on a half-loaded catalogue.
    ASSERT_TRUE(c.cargar(lines).ok());
    EXPECT_EQ(c.NumSistemas(), 2);
    EXPECT_EQ(c.sistema(0).nombre, u"Arcade"_s);
    EXPECT_EQ(c.patrones(0), QStringList{u"*.ZIP"_s});
    // Systems count from 0 but emulators count from 1 within their system, so emulador(0, 1) is
    // the first emulator of Arcade.
    EXPECT_EQ(c.emulador(0, 1).nombre, u"Emulador A"_s);
    EXPECT_EQ(c.emulador(0, 1).tipo.digito(), u'3');
    EXPECT_EQ(c.emulador(0, 1).ROM, u"/roms/Emulador A/"_s);
    EXPECT_EQ(c.patrones(1), (QStringList{u"*.NES"_s, u"*.ZIP"_s}));
    EXPECT_EQ(c.emulador(1, 2).nombre, u"Emulador C"_s);
    // Positions beyond either table give a default Emulador rather than a failure.
    EXPECT_EQ(c.emulador(1, 3), kv::Emulador{});  // no third emulator
    EXPECT_EQ(c.emulador(2, 1), kv::Emulador{});  // no third system
    EXPECT_EQ(c.numEmuladores(1), 2);
    EXPECT_EQ(c.buscarSistema(u"NES"_s), 1);
    // System names are matched with case, so nes is not found.
    EXPECT_EQ(c.buscarSistema(u"nes"_s), -1);
    EXPECT_EQ(c.buscarEmulador(1, u"Emulador C"_s), 2);
    EXPECT_EQ(c.buscarEmulador(1, u"Emulador A"_s), -1);  // another system's
    // A negative system position finds nothing rather than searching every system.
    EXPECT_EQ(c.buscarEmulador(-1, u"Emulador A"_s), -1);

    const kv::Emulador b = c.emulador(1, 1);
    kv::Emulador expected;
    expected.nombre = u"Emulador B"_s;
    expected.EXE = u"/emus/Emulador B/run"_s;
    expected.tipo = kv::TipoEmulador(u'0');
    expected.ROM = u"/roms/Emulador B/"_s;
    // Emulador B's IMG= and its WEB2 and PAR lines are empty, so only the name, EXE, kind and ROM
    // differ from a default Emulador.
    EXPECT_EQ(b, expected);
    EXPECT_EQ(b.lineaROM(), u"ROM=/roms/Emulador B/"_s);

    using P = std::pair<QString, int>;
    // Drop-down values are positions counted from 0. Emulators are counted from 0 here too, unlike
    // emulador(), which counts from 1.
    EXPECT_EQ(pairs(kv::entradasSistemas(c)), (QList<P>{{u"Arcade"_s, 0}, {u"NES"_s, 1}}));
    EXPECT_EQ(pairs(kv::entradasEmuladores(c, 1)), (QList<P>{{u"Emulador B"_s, 0}, {u"Emulador C"_s, 1}}));
}

TEST(Catalogue, TheKindDigitSaysHowGamesAreStoredAndStarted)
{
    using P = kv::PasoJuego;
    struct Row {
        QString xdi;
        bool conocido, programaSolo, carpeta, zip, desempaqueta;
        P paso, pasoNeoRage;
    };
    // clang-format off
    const Row rows[] = {
        {u"XDI=0"_s, true, false, false, false, true, P::Ruta, P::Ruta},
        {u"XDI=1"_s, true, false, true, false, false, P::Carpeta, P::Carpeta},
        {u"XDI=2"_s, true, false, false, true, true, P::CarpetaJuego, P::CarpetaJuego},
        {u"XDI=3"_s, true, false, false, true, false, P::Set, P::RutaZip},
        {u"XDI=4"_s, false, false, false, false, false, P::Ninguno, P::Ninguno},
        {u"XDI=5"_s, true, true, false, false, false, P::Ninguno, P::Ninguno},
        {u"XDI=6"_s, true, true, true, false, false, P::Ninguno, P::Ninguno},
        {u"XDI=7"_s, true, true, false, true, false, P::Ninguno, P::Ninguno},
        {u"XDI=8"_s, true, true, false, true, false, P::Ninguno, P::Ninguno},
        {u"XDI=9"_s, false, false, false, false, false, P::Ninguno, P::Ninguno},
        {u"XDI="_s, false, false, false, false, false, P::Ninguno, P::Ninguno},
        {QString(), false, false, false, false, false, P::Ninguno, P::Ninguno},
    };
    // clang-format on
    for (const Row &r : rows) {
        SCOPED_TRACE(r.xdi.toStdString());
        // The digit after XDI= sets the kind. 4, 9, an empty value and an empty line all give an
        // unknown kind, with every flag false and no launch step.
        const kv::TipoEmulador t = kv::TipoEmulador::deLinea(r.xdi);
        EXPECT_EQ(t.conocido(), r.conocido);
        EXPECT_EQ(t.programaSolo(), r.programaSolo);
        EXPECT_EQ(t.carpeta(), r.carpeta);
        EXPECT_EQ(t.zip(), r.zip);
        EXPECT_EQ(t.desempaqueta(), r.desempaqueta);
        // Only kind 3 depends on the emulator's name: neorage gets RutaZip, while another name,
        // here MAME, gets Set.
        EXPECT_EQ(t.pasoJuego(u"MAME"_s), r.paso);
        EXPECT_EQ(t.pasoJuego(u"neorage"_s), r.pasoNeoRage);
        // What the wizard's boxes make of a known kind is the digit Kaveli.emu holds.
        if (t.conocido()) {
            EXPECT_EQ(kv::TipoEmulador::de(*t.almacen(), t.programaSolo()), t);
        }
    }
}

TEST(Catalogue, WhichGamesAreArchivesAndWhatTheKindsThatUnpackList)
{
    const struct {
        QString nombre;
        kv::Archivo archivo;
        QString extension, etiqueta;
    } rows[] = {
        {u"cohete.zip"_s, kv::Archivo::Zip, u".ZIP"_s, u" [ZIP]"_s},
        {u"COHETE.ZIP"_s, kv::Archivo::Zip, u".ZIP"_s, u" [ZIP]"_s},
        {u"gzip"_s, kv::Archivo::Zip, u".ZIP"_s, u" [ZIP]"_s},  // the last three letters, as always
        {u"pacman.7z"_s, kv::Archivo::SieteZip, u".7Z"_s, u" [7Z]"_s},
        {u"PACMAN.7Z"_s, kv::Archivo::SieteZip, u".7Z"_s, u" [7Z]"_s},
        {u"mario.nes"_s, kv::Archivo::Ninguno, u".ZIP"_s, u" [NOR]"_s},
        {u"mario7z"_s, kv::Archivo::Ninguno, u".ZIP"_s, u" [NOR]"_s},
    };
    for (const auto &r : rows) {
        // Only the last three letters decide, in any case. gzip counts as a Zip archive, while
        // mario7z ends in o7z and is no archive.
        EXPECT_EQ(kv::archivoJuego(r.nombre), r.archivo) << r.nombre.toStdString();
        EXPECT_EQ(kv::extensionArchivo(r.nombre), r.extension) << r.nombre.toStdString();
        // Names that are not 7Z archives still give .ZIP as their extension. The label tells them
        // apart, giving [NOR] for a non-archive.
        EXPECT_EQ(kv::etiquetaArchivo(r.nombre), r.etiqueta) << r.nombre.toStdString();
    }
    // The empty pattern sits before *.BIN to show where a listing stops.
    const QStringList patrones{u"*.NES"_s, u"*.zip"_s, QString(), u"*.BIN"_s};
    // Kinds 0 and 2 unpack games. Their listing keeps the patterns up to the first empty one,
    // dropping *.BIN, and then adds *.7Z.
    for (QChar kind : {u'0', u'2'})
        EXPECT_EQ(kv::patronesListado(patrones, kv::TipoEmulador(kind)),
                  (QStringList{u"*.NES"_s, u"*.zip"_s, u"*.7Z"_s}));
    // The other kinds keep the patterns as given, the empty entry and *.BIN included.
    for (QChar kind : {u'1', u'3', u'5', u'7', u'8'})
        EXPECT_EQ(kv::patronesListado(patrones, kv::TipoEmulador(kind)), patrones);
    // When a 7z pattern is already present, in any case, no second one is added.
    EXPECT_EQ(kv::patronesListado({u"*.ZIP"_s, u"*.7z"_s}, kv::TipoEmulador(u'2')),
              (QStringList{u"*.ZIP"_s, u"*.7z"_s}));
}

TEST(Catalogue, OnlyCommentsAndTheEndLineGiveNothing)
{
    kv::Catalogo c;
    // Quote lines are comments and [Fin] ends the file, so nothing is loaded, and the load still
    // succeeds.
    ASSERT_TRUE(c.cargar({u"'Kavelinto"_s, u"'"_s, u"[Fin]"_s}).ok());
    EXPECT_EQ(c.NumSistemas(), 0);
    EXPECT_TRUE(kv::entradasSistemas(c).isEmpty());
}

TEST(Catalogue, ASystemWithoutEmulatorsBeforeAnother)
{
    kv::Catalogo c;
    // Lynx has no emulator lines. NES still loads as system 1, with its own pattern.
    ASSERT_TRUE(c.cargar({u"-Lynx"_s, u"WEB1="_s, u"*.LNX"_s, kSeparator, u"-NES"_s, u"WEB1=x"_s, u"*.NES"_s,
                          kSeparator, u"[Fin]"_s})
                    .ok());
    EXPECT_EQ(c.patrones(1), QStringList{u"*.NES"_s});
    // A system with no emulators gives an empty drop-down rather than a failure.
    EXPECT_TRUE(kv::entradasEmuladores(c, 0).isEmpty());
}

TEST(Catalogue, DropDownsSortByCapitalsInCharacterCodeOrder)
{
    kv::Catalogo c;
    ASSERT_TRUE(
        c.cargar({u"-_extra"_s, u"-zeta"_s, u"-Alfa"_s, u"+Emulador C"_s, u"+Emulador B"_s, u"+emulador b"_s})
            .ok());
    using P = std::pair<QString, int>;
    // Names are compared in capitals by character code: ALFA, ZETA, _EXTRA, since _ comes after Z.
    // Each value is still the system's position in the file.
    EXPECT_EQ(pairs(kv::entradasSistemas(c)), (QList<P>{{u"Alfa"_s, 2}, {u"zeta"_s, 1}, {u"_extra"_s, 0}}));
    // Equal names keep their file order.
    EXPECT_EQ(pairs(kv::entradasEmuladores(c, 2)),
              (QList<P>{{u"Emulador B"_s, 1}, {u"emulador b"_s, 2}, {u"Emulador C"_s, 0}}));
}

TEST(Catalogue, EveryKeyIsTakenByItsFirstCharacters)
{
    kv::Catalogo c;
    // EXECUTABLE starts with EXE, so it is read as that key. xdi=1 in lowercase and PAR3=x are not
    // keys, so the kind stays at its default.
    ASSERT_TRUE(c.cargar({u"-S"_s, u"EXE=/before/any/emulator"_s, u"+E"_s, u"EXECUTABLE"_s, u"PAR3=x"_s,
                          u"WEB2=http://e"_s, u"xdi=1"_s})
                    .ok());
    kv::Emulador expected;
    expected.nombre = u"E"_s;
    expected.WEB2 = u"http://e"_s;
    expected.EXE = u"UTABLE"_s;  // the line without its first four characters
    EXPECT_EQ(c.emulador(0, 1), expected);

    // Each key is read and written by the one table: the line, its key and its value.
    using kv::Clave;
    const struct {
        const char16_t *line;
        Clave key;
        const char16_t *value;
    } values[] = {{u"EXE=/a b/x", Clave::EXE, u"/a b/x"},
                  {u"XDI=7", Clave::XDI, u"7"},
                  {u"ROM=", Clave::ROM, u""},
                  {u"IMG=/s/", Clave::IMG, u"/s/"},
                  {u"PAR1=-f", Clave::PAR1, u"-f"},
                  {u"PAR2=", Clave::PAR2, u""},
                  {u"WEB1=http://x", Clave::WEB1, u"http://x"},
                  {u"WEB2=http://y", Clave::WEB2, u"http://y"}};
    // Reading the key, reading the value and writing them back must agree for every key. An empty
    // value still writes KEY= with nothing after it.
    for (const auto &v : values) {
        const QString line = QString::fromUtf16(v.line);
        EXPECT_EQ(kv::claveLinea(line), v.key) << line.toStdString();
        EXPECT_EQ(kv::valorLinea(line), QString::fromUtf16(v.value));
        EXPECT_EQ(kv::lineaClave(v.key, QString::fromUtf16(v.value)), line);
    }
    // System, emulator, pattern, comment and end lines give no key, and neither do lowercase or
    // unknown keys.
    for (const QString &other :
         {u"-NES"_s, u"+FCEUX"_s, u"*.NES"_s, u"'"_s, u"[Fin]"_s, u"xdi=1"_s, u"PAR3=x"_s})
        EXPECT_FALSE(kv::claveLinea(other)) << other.toStdString();
}

// What the reader takes from an emulator's entry, the writer gives back line for line; a folder
// written without its separator is read and written with it.
TEST(Catalogue, AnEntryIsWrittenAsItIsRead)
{
    // The system block ends with the separator, so writing it back must reproduce that line too.
    QStringList block{u"-NES"_s, u"WEB1=http://nes"_s, u"*.NES"_s, u"*.ZIP"_s};
    block << emulator(u"FCEUX"_s, u"6"_s) << emulator(u"Mednafen"_s, u"3"_s, u"IMG="_s) << kSeparator;
    kv::Catalogo c;
    ASSERT_TRUE(c.cargar(block).ok());
    // The loaded system is written back line for line, the quote lines and the final separator
    // included.
    EXPECT_EQ(kv::lineasSistema(c.sistema(0)), block);

    kv::Emulador typed = c.emulador(0, 1);
    typed.ROM = u"/roms/nes"_s;
    typed.IMG = QString();
    typed.PAR1 = u"-a\tb"_s;
    const QStringList entry = kv::lineasEmulador(typed);
    // Index 4 is ROM because the written entry starts at its + line, with no quote line before it.
    // A ROM without a trailing slash gets one.
    EXPECT_EQ(entry.at(4), u"ROM=/roms/nes/"_s);
    // An empty IMG is still written, as IMG= with no value.
    EXPECT_EQ(entry.at(5), u"IMG="_s);
    EXPECT_EQ(entry.at(6), u"PAR1=-a\tb"_s);  // copied as it is: only what is typed now is cleaned
    // Only the tab in PAR1 becomes a space; fields without control characters, such as the name,
    // are left unchanged.
    EXPECT_EQ(kv::sinControles(typed).PAR1, u"-a b"_s);
    EXPECT_EQ(kv::sinControles(typed).nombre, typed.nombre);
    // Reading the written entry gives back the typed emulator, except that ROM now has the slash
    // the writer added.
    ASSERT_TRUE(c.cargar(QStringList{u"-NES"_s} + entry).ok());
    typed.ROM = u"/roms/nes/"_s;
    EXPECT_EQ(c.emulador(0, 1), typed);
}

TEST(Catalogue, ALineBeyondTheTablesEndsTheLoad)
{
    QStringList systems;
    // One system line more than the table holds: the 152nd fails with SubscriptRange, and the 151
    // before it, S0 to S150, stay loaded.
    for (int s = 0; s < 152; ++s)
        systems << u"-S"_s + QString::number(s);
    kv::Catalogo c;
    kv::Status status = c.cargar(systems);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().number, kv::err::SubscriptRange);
    EXPECT_EQ(c.NumSistemas(), 151);
    EXPECT_EQ(c.sistema(150).nombre, u"S150"_s);

    QStringList emulators{u"-S"_s};
    QStringList extensions{u"-S"_s};
    // 151 emulators are one more than a system holds, so the load stops at E150 and never reaches
    // -Next.
    for (int e = 0; e < 151; ++e)
        emulators << u"+E"_s + QString::number(e);
    // 152 patterns are one more than a system holds: 151 load, ending at *.X150.
    for (int k = 0; k < 152; ++k)
        extensions << u"*.X"_s + QString::number(k);
    status = c.cargar(emulators + QStringList{u"-Next"_s});
    EXPECT_EQ(status.failure().number, kv::err::SubscriptRange);
    EXPECT_EQ(c.numEmuladores(0), 150);
    EXPECT_EQ(c.NumSistemas(), 1);
    EXPECT_EQ(c.cargar(extensions).failure().number, kv::err::SubscriptRange);
    EXPECT_EQ(c.patrones(0).size(), 151);
    EXPECT_EQ(c.patrones(0).last(), u"*.X150"_s);
    // A key line before any system has nowhere to go, so it fails the same way.
    EXPECT_EQ(c.cargar({u"WEB1=before any system"_s}).failure().number, kv::err::SubscriptRange);
}

TEST(Catalogue, ReadsTheUserCatalogueOrTheMasterDatabase)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.emu"_s, exampleCatalogue());
    folder.write(u"Kaveli.sye"_s, {u"-Amiga"_s, u"WEB1="_s, u"*.ADF"_s, u"'"_s, u"+FS-UAE"_s, u"WEB2="_s,
                                   kSeparator, u"[Fin]"_s});
    kv::Catalogo c;
    // false reads the user catalogue, Kaveli.emu, with two systems.
    ASSERT_TRUE(c.cargarArchivo(folder.path(), false).ok());
    EXPECT_EQ(c.NumSistemas(), 2);
    // true reads the master database, Kaveli.sye, with one system.
    ASSERT_TRUE(c.cargarArchivo(folder.path(), true).ok());
    EXPECT_EQ(c.NumSistemas(), 1);
    EXPECT_EQ(c.emulador(0, 1).nombre, u"FS-UAE"_s);
    EXPECT_EQ(c.numEmuladores(0), 1);  // nothing left of the earlier load
    ProgramFolder empty;
    // With neither file present, the load fails with FileNotFound and leaves the catalogue empty.
    EXPECT_EQ(c.cargarArchivo(empty.path(), false).failure().number, kv::err::FileNotFound);
    EXPECT_EQ(c.NumSistemas(), 0);
}

TEST(Ordena, SortsAfterTheEmptyFirstElement)
{
    QStringList list{QString(), u"NES"_s, u"ARCADE"_s, u"AMIGA"_s};
    // Sorting is by character code, with the empty first string staying first.
    kv::Ordena(list, 0, 3);
    EXPECT_EQ(list, (QStringList{QString(), u"AMIGA"_s, u"ARCADE"_s, u"NES"_s}));

    QStringList codes{QString(), u"b"_s, u"_"_s, u"B"_s, u"A"_s, u"B"_s};
    // Uppercase A and B come before _, which comes before lowercase b. Equal entries are both
    // kept.
    kv::Ordena(codes, 0, 5);
    EXPECT_EQ(codes, (QStringList{QString(), u"A"_s, u"B"_s, u"B"_s, u"_"_s, u"b"_s}));

    QStringList one{QString(), u"X"_s};
    kv::Ordena(one, 0, 1);
    EXPECT_EQ(one, (QStringList{QString(), u"X"_s}));
}

TEST(Ordena, PositionsMatchTheDropDownOrder)
{
    // The position is the name's place in the order the drop-downs use, found without regard to
    // case. Arcade sorts before NES, so NES is 1 and arcade finds 0. A missing name gives -1.
    EXPECT_EQ(kv::posicionOrdenada({u"NES"_s, u"Arcade"_s}, u"NES"_s), 1);
    EXPECT_EQ(kv::posicionOrdenada({u"NES"_s, u"Arcade"_s}, u"arcade"_s), 0);
    EXPECT_EQ(kv::posicionOrdenada({u"NES"_s}, u"SNES"_s), -1);
    kv::Catalogo c;
    ASSERT_TRUE(c.cargar({u"-_extra"_s, u"-zeta"_s, u"-Alfa"_s}).ok());
    const auto entries = kv::entradasSistemas(c);
    QStringList names;
    for (const kv::Sistema &s : c.sistemas())
        names << s.nombre;
    // For every drop-down entry, its sorted position must equal its index in the entries list.
    for (int p = 0; p < entries.size(); ++p)
        EXPECT_EQ(kv::posicionOrdenada(names, entries.at(p).nombre), p);
}
