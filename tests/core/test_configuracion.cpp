/*
 * Tests the settings file in kv. The first-run file is written byte for byte with CRLF line
 * endings, and a VACIO field marks a file that runs the first-run chooser. Values are read by
 * position from the lines starting with -, turned into numbers and checked against the catalogue
 * at start-up. Single sections are rewritten in place. Every test writes into a fresh
 * ProgramFolder and compares raw bytes, so any change to text, order or line endings fails.
 */
#include "core/settings/configuracion.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The first-run settings file, spelled out byte for byte.
const QByteArray kFirstRunEnglish = "'                +----------------------------------+\r\n"
                                    "'                |            Kavelinto             |\r\n"
                                    "'                |  =- Archivo de configuracion -=  |\r\n"
                                    "'                |     =- Configuration file -=     |\r\n"
                                    "'                +----------------------------------+\r\n"
                                    "'\r\n"
                                    "'          * Please don't manipulate this file manually\r\n"
                                    "'          * Por favor no manipular este archivo manualmente\r\n"
                                    "'\r\n"
                                    "'Ultimo emulador y sistema usado.\r\n"
                                    "-0\r\n"
                                    "-0\r\n"
                                    "'\r\n"
                                    "'Se graba el ultimo sistema y emulador?\r\n"
                                    "-1\r\n"
                                    "'\r\n"
                                    "'Editor\r\n"
                                    "-1\r\n"
                                    "'\r\n"
                                    "'Mensaje al finalizar una sesion del DOS\r\n"
                                    "-Finalizado\r\n"
                                    "'\r\n"
                                    "'Archivo de idioma\r\n"
                                    "-KV-ENG.LNG\r\n"
                                    "'\r\n"
                                    "'Filtros de directorios.\r\n"
                                    "-LOGS\r\n-PCX\r\n-ROMS\r\n-SAVES\r\n-CFG\r\n-HI\r\n-INP\r\n-ZIPROMS\r\n-"
                                    "DATAS\r\n-SAMPLES\r\n-ARTWORK\r\n";

QByteArray replaceLine(const QByteArray &file, int lineNumber, const QByteArray &text)
{
    QList<QByteArray> lines = file.split('\n');
    lines[lineNumber - 1] = text + '\r';
    return lines.join('\n');
}

}  // namespace

TEST(FirstRun, WritesTheThirtySevenLinesByteForByte)
{
    ProgramFolder folder;
    // A file holding only VACIO is the first-run state. Writing replaces it entirely.
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    // The language line is passed with its leading dash, exactly as it is written to the file.
    ASSERT_TRUE(kv::EscribeConfiguracionInicial(folder.path(), u"-KV-ENG.LNG"_s).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), kFirstRunEnglish);
    EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s).size(), 37);
    // Each of the five banner lines is 53 characters long, which keeps the box aligned.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s).at(i).size(), 53);
}

TEST(FirstRun, TheMarkerRunsTheChooserAndTheSameRunReadsWhatItWrote)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    int chooserRuns = 0;
    // When the marker is found, the chooser is called, and the same call then reads the file the
    // chooser wrote. The counter shows it runs only once.
    const auto config = kv::LeeConfiguracion(folder.path(), [&] {
        ++chooserRuns;
        return kv::EscribeConfiguracionInicial(folder.path(), u"-KV-ENG.LNG"_s);
    });
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(chooserRuns, 1);
    // The values are checked against one system, so a last-system value of 0 is in range.
    const kv::Result<kv::Configuracion> checked = kv::comprobarConfiguracion(config.value(), 1);
    ASSERT_TRUE(checked.ok());
    const kv::Configuracion &c = checked.value();
    EXPECT_EQ(c.UltimoSistema, 0);
    EXPECT_EQ(c.UltimoEmulador, 0);
    EXPECT_EQ(c.GrabarUltimo, 1);
    EXPECT_EQ(c.TipoEditor, 1);
    // Text values lose their leading dash. The filter lines are joined with commas into
    // TextoFiltros.
    EXPECT_EQ(c.MensajeFinDOS, u"Finalizado"_s);
    EXPECT_EQ(c.ArchivoIdioma, u"KV-ENG.LNG"_s);
    EXPECT_EQ(c.TextoFiltros, u"LOGS,PCX,ROMS,SAVES,CFG,HI,INP,ZIPROMS,DATAS,SAMPLES,ARTWORK"_s);
}

TEST(FirstRun, AChooserThatCouldNotWriteGivesItsFailure)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    const auto config = kv::LeeConfiguracion(folder.path(), [] {
        // A chooser that fails makes the read return its failure, here DiskFull, instead of
        // reading the file.
        return kv::Status(kv::Failure{kv::err::DiskFull, {}});
    });
    EXPECT_EQ(config.failure().number, kv::err::DiskFull);
}

TEST(FirstRun, TheMarkerIsAnyFieldEqualToVacioExactly)
{
    const struct {
        QStringList lines;
        bool firstRun;
    } cases[] = {
        {{u"VACIO"_s}, true},  {{u"'x"_s, u"-1, VACIO"_s}, true},   {{u"\"VACIO\""_s}, true},
        {{u"vacio"_s}, false}, {{u"VACIOS"_s, u"-VACIO"_s}, false}, {{QString()}, false},
    };
    // The marker must be a whole comma-separated field, ignoring surrounding spaces and quotes:
    // -1, VACIO and "VACIO" match. vacio, VACIOS and -VACIO do not.
    for (const auto &c : cases)
        EXPECT_EQ(kv::esPrimeraEjecucion(c.lines).value(), c.firstRun) << c.lines.join(u'|').toStdString();
}

TEST(ReadSettings, FailuresCarryTheirNumbers)
{
    ProgramFolder folder;
    // Calling this chooser fails the test, since none of these files holds the marker.
    const auto noChooser = [] {
        ADD_FAILURE() << "no first run expected";
        return kv::Status::success();
    };
    // No file gives FileNotFound and an empty file gives InputPastEnd. Binary bytes without the
    // marker still read without error.
    EXPECT_EQ(kv::LeeConfiguracion(folder.path(), noChooser).failure().number, kv::err::FileNotFound);
    folder.writeBytes(u"Kaveli.cfg"_s, "");
    EXPECT_EQ(kv::LeeConfiguracion(folder.path(), noChooser).failure().number, kv::err::InputPastEnd);
    folder.writeBytes(u"Kaveli.cfg"_s, QByteArray("\0\xFF\xFE binary \x01\r\n-\x02", 16));
    EXPECT_TRUE(kv::LeeConfiguracion(folder.path(), noChooser).ok());
}

TEST(ReadSettings, ValuesByPosition)
{
    // Quote lines are skipped, and each - line fills the next value in order: system, emulator,
    // save-last, editor, message, language, then filters. The message and language are trimmed,
    // but filters keep their spaces.
    const kv::LecturaConfiguracion l =
        kv::leerValores({u"-3"_s, u"'comment"_s, u"-696969"_s, u"-0"_s, u"-0"_s, u"-  Finalizado  "_s,
                         u"-KV-ITA.LNG"_s, u"- LOGS"_s, u"-roms"_s});
    EXPECT_EQ(l.UltimoSistema.value(), 3);
    // The emulator value 696969 reads as kSinEmuladorSeleccionado.
    EXPECT_EQ(l.UltimoEmulador.value(), kv::kSinEmuladorSeleccionado);
    EXPECT_EQ(l.GrabarUltimo.value(), 0);
    EXPECT_EQ(l.configuracion.TipoEditor, 0);
    const kv::Configuracion &c = l.configuracion;
    EXPECT_EQ(c.MensajeFinDOS, u"Finalizado"_s);
    EXPECT_EQ(c.ArchivoIdioma, u"KV-ITA.LNG"_s);
    EXPECT_EQ(c.FiltrosDirectorios, (QStringList{u" LOGS"_s, u"roms"_s}));
    EXPECT_EQ(c.TextoFiltros, u" LOGS,roms"_s);

    const kv::Configuracion noFilters =
        kv::leerValores({u"-0"_s, u"-0"_s, u"-1"_s, u"-1"_s, u"-Fin"_s, u"-KV-ESP.LNG"_s}).configuracion;
    EXPECT_TRUE(noFilters.FiltrosDirectorios.isEmpty());
    EXPECT_TRUE(noFilters.TextoFiltros.isEmpty());

    // With only two values, the text fields stay empty and the missing save-last number is a
    // TypeMismatch, not 0.
    const kv::LecturaConfiguracion short_ = kv::leerValores({u"-0"_s, u"-0"_s});
    EXPECT_TRUE(short_.configuracion.ArchivoIdioma.isEmpty());
    EXPECT_FALSE(short_.configuracion.TipoEditor);
    EXPECT_EQ(short_.GrabarUltimo.failure().number, kv::err::TypeMismatch);

    QStringList many{u"-0"_s, u"-0"_s, u"-1"_s, u"-1"_s, u"-Fin"_s, u"-KV-ESP.LNG"_s};
    // 151 filter lines are cut to kMaxFiltros, so F150 is last and F151 is dropped.
    for (int k = 1; k <= 151; ++k)
        many << u"-F"_s + QString::number(k);
    const QStringList filtros = kv::leerValores(many).configuracion.FiltrosDirectorios;
    EXPECT_EQ(filtros.size(), kv::Configuracion::kMaxFiltros);
    EXPECT_EQ(filtros.last(), u"F150"_s);
}

TEST(ReadSettings, NumbersAreReadByValue)
{
    // Surrounding spaces are allowed. Non-numbers, the empty string and nan are TypeMismatch; 1e30
    // and infinity are Overflow.
    EXPECT_EQ(kv::valorNumerico(u" 1 "_s).value(), 1);
    EXPECT_EQ(kv::valorNumerico(u"696969"_s).value(), 696969);
    EXPECT_EQ(kv::valorNumerico(u"abc"_s).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(QString()).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(u"nan"_s).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(u"1e30"_s).failure().number, kv::err::Overflow);
    EXPECT_EQ(kv::valorNumerico(u"-inf"_s).failure().number, kv::err::Overflow);
}

// Start-up's check, with the texts of "'S" and "'U" and the systems of the catalogue: the
// settings it gives, or the failure that ends the start.
TEST(ReadSettings, StartUpChecksTheNumbersWhereTheFirstFillUsesThem)
{
    constexpr int kSin = kv::kSinEmuladorSeleccionado;
    constexpr int kTipo = kv::err::TypeMismatch;
    // Each row gives the three texts read from the file, the number of systems in the catalogue,
    // then the expected values, or the failure number when fallo is not 0.
    struct Row {
        QString grabar, sistema, emulador;
        int sistemas;
        double GrabarUltimo, UltimoSistema, UltimoEmulador;
        int fallo;
    };
    // clang-format off
    const Row rows[] = {
        {u"1.0"_s, u"1.0"_s, u" 2 "_s,  2, 1,   1, 2,    0},
        {u"0.4"_s, u"3"_s,   u"2"_s,    2, 0.4, 3, 2,    0},  // 0.4 is not 0; 3 names no system
        // Not saving the selection shows the first system and no emulator, whatever the file holds.
        {u"0"_s,   u"x"_s,   u"y"_s,    2, 0,   0, kSin, 0},
        {u"si"_s,  u"1"_s,   u"1"_s,    2, 0,   0, 0,    kTipo},
        {u"si"_s,  u"1"_s,   u"1"_s,    0, 0,   0, 0,    kTipo},
        {u"1"_s,   u"x"_s,   u"1"_s,    2, 0,   0, 0,    kTipo},
        {u"1"_s,   u"0"_s,   u"1e30"_s, 2, 0,   0, 0,    kv::err::Overflow},
        // A position the first fill does not use is no error: no system to select, or a system
        // position that names none, whose emulator position is then not looked at.
        {u"1"_s,   u"x"_s,   u"y"_s,    0, 1,   0, kSin, 0},
        {u"1"_s,   u"5"_s,   u"y"_s,    2, 1,   5, kSin, 0},
        {u"1"_s,   u"0.5"_s, u"y"_s,    2, 1,   0.5, kSin, 0},
    };
    // clang-format on
    for (const Row &r : rows) {
        // The three read numbers go in the order save-last, system, emulator, after an empty
        // configuration.
        kv::LecturaConfiguracion l{
            {}, kv::valorNumerico(r.grabar), kv::valorNumerico(r.sistema), kv::valorNumerico(r.emulador)};
        l.configuracion.MensajeFinDOS = u"Fin"_s;
        // The save-last number is checked first, so si fails even with no systems. When save-last
        // is 0, the system becomes 0 and the emulator kSinEmuladorSeleccionado, and neither text
        // is used.
        const kv::Result<kv::Configuracion> c = kv::comprobarConfiguracion(l, r.sistemas);
        const std::string row = QString(r.grabar + u' ' + r.sistema + u' ' + r.emulador).toStdString();
        if (r.fallo != 0) {
            EXPECT_EQ(c.failure().number, r.fallo) << row;
            continue;
        }
        ASSERT_TRUE(c.ok()) << row;
        EXPECT_EQ(c.value().GrabarUltimo, r.GrabarUltimo) << row;
        EXPECT_EQ(c.value().UltimoSistema, r.UltimoSistema) << row;
        EXPECT_EQ(c.value().UltimoEmulador, r.UltimoEmulador) << row;
        EXPECT_EQ(c.value().MensajeFinDOS, u"Fin"_s) << row;
    }
}

TEST(ReadSettings, APositionNamesAPlaceOnlyWhenItIsOne)
{
    // A position is returned as an index only when it is a whole number from 0 to cuantos - 1.
    // Otherwise the result is -1, and with no places it is always -1.
    const std::tuple<double, int, int> rows[] = {
        {0, 3, 0}, {2, 3, 2}, {3, 3, -1}, {-1, 3, -1}, {1.5, 3, -1}, {696969, 3, -1}, {0, 0, -1},
    };
    for (const auto &[posicion, cuantos, lugar] : rows)
        EXPECT_EQ(kv::posicionValida(posicion, cuantos), lugar) << posicion << " of " << cuantos;
}

TEST(RewriteSection, ReplacesOnlyTheValueLinesOfTheSection)
{
    ProgramFolder folder;
    folder.writeBytes(u"Kaveli.cfg"_s, kFirstRunEnglish);
    kv::Configuracion c;
    c.TipoEditor = 0;
    ASSERT_TRUE(kv::grabarSecciones(folder.path(), c, {kv::Seccion::Editor}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), replaceLine(kFirstRunEnglish, 18, "-0"));

    c.UltimoSistema = 2;
    c.UltimoEmulador = kv::kSinEmuladorSeleccionado;
    ASSERT_TRUE(kv::grabarSecciones(folder.path(), c, {kv::Seccion::Ultimo}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s),
              replaceLine(replaceLine(replaceLine(kFirstRunEnglish, 18, "-0"), 11, "-2"), 12, "-696969"));
    // No Kaveli.tmp is left in the folder after the write.
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

// What each section is written from: the numbers as numbers, the word as typed, the language
// file in capitals; the sections not named keep what the file holds.
TEST(RewriteSection, EachSectionIsWrittenFromItsSettings)
{
    ProgramFolder folder;
    folder.writeBytes(u"Kaveli.cfg"_s, kFirstRunEnglish);
    kv::Configuracion c;
    c.GrabarUltimo = 0;
    c.MensajeFinDOS = u" Terminado "_s;
    c.ArchivoIdioma = u"kv-ita.lng"_s;
    c.TextoFiltros = u"roms"_s;
    c.TipoEditor = 0;
    ASSERT_TRUE(kv::grabarSecciones(
                    folder.path(), c,
                    {kv::Seccion::Grabar, kv::Seccion::Mensaje, kv::Seccion::Idioma, kv::Seccion::Filtros})
                    .ok());
    QByteArray expected = replaceLine(kFirstRunEnglish, 15, "-0");
    expected = replaceLine(expected, 21, "- Terminado ");
    expected = replaceLine(expected, 24, "-KV-ITA.LNG");
    // Filters are the last section, so the new filter lines replace every old one to the end of
    // the file.
    expected = expected.left(expected.indexOf("-LOGS")) + "-ROMS\r\n";
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), expected);
}

TEST(RewriteSection, AFileWithoutTheMarkerIsCopiedUnchanged)
{
    ProgramFolder folder;
    // This file has no heading for the message section, so that section has nowhere to go and the
    // bytes stay the same.
    const QByteArray file = "'Ultimo emulador y sistema usado.\r\n-1\r\n-2\r\n'\r\n";
    folder.writeBytes(u"Kaveli.cfg"_s, file);
    kv::Configuracion c;
    c.MensajeFinDOS = u"Terminado"_s;
    ASSERT_TRUE(kv::grabarSecciones(folder.path(), c, {kv::Seccion::Mensaje}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), file);
}

TEST(RewriteFilters, ItemsUpToTheFirstEmptyOneInCapitals)
{
    const QStringList head{u"'Archivo de idioma"_s, u"-KV-ESP.LNG"_s, u"'"_s, u"'Filtros de directorios."_s};
    // Everything after the filters heading is replaced, the stray comment included.
    const QStringList file = head + QStringList{u"-OLD"_s, u"'stray"_s};
    const struct {
        QString text;
        QStringList filters;
    } cases[] = {
        {u"roms,cfg"_s, {u"-ROMS"_s, u"-CFG"_s}},
        {u"ROMS,,CFG"_s, {u"-ROMS"_s}},
        {u" a b ,c"_s, {u"- A B "_s, u"-C"_s}},
        {u"single"_s, {u"-SINGLE"_s}},
        {QString(), {}},
        {u",roms"_s, {}},
    };
    // The text is split on commas up to the first empty item, and each item is written in capitals
    // with its spaces kept. ROMS,,CFG stops after ROMS, and ,roms gives no filters.
    for (const auto &c : cases)
        EXPECT_EQ(kv::reescribirFiltros(file, c.text), head + c.filters) << c.text.toStdString();
}

TEST(RewriteFilters, WritesTheFile)
{
    ProgramFolder folder;
    folder.writeBytes(u"Kaveli.cfg"_s, kFirstRunEnglish);
    kv::Configuracion c;
    c.TextoFiltros = u"roms,cfg"_s;
    ASSERT_TRUE(kv::grabarSecciones(folder.path(), c, {kv::Seccion::Filtros}).ok());
    // The expected file is the original up to the filters heading, then the heading and the new
    // filter lines.
    const QByteArray expected = kFirstRunEnglish.left(kFirstRunEnglish.indexOf("'Filtros")) +
                                "'Filtros de directorios.\r\n-ROMS\r\n-CFG\r\n";
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), expected);
}

TEST(JoinFilters, StopsAtTheFirstEmptyEntry)
{
    // Entries are joined with commas up to the first empty one, so CFG is left out. An empty list
    // gives an empty text.
    EXPECT_EQ(kv::TextoFiltros({u"LOGS"_s, u"PCX"_s, QString(), u"CFG"_s}), u"LOGS,PCX"_s);
    EXPECT_EQ(kv::TextoFiltros({}), QString());
}
