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
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    ASSERT_TRUE(kv::EscribeConfiguracionInicial(folder.path(), u"-KV-ENG.LNG"_s).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), kFirstRunEnglish);
    EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s).size(), 37);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s).at(i).size(), 53);
}

TEST(FirstRun, TheMarkerRunsTheChooserAndTheSameRunReadsWhatItWrote)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    int chooserRuns = 0;
    const auto config = kv::LeeConfiguracion(folder.path(), [&] {
        ++chooserRuns;
        return kv::EscribeConfiguracionInicial(folder.path(), u"-KV-ENG.LNG"_s);
    });
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(chooserRuns, 1);
    const kv::Configuracion &c = config.value();
    EXPECT_EQ(c.UltimoSistema, u"0"_s);
    EXPECT_EQ(c.UltimoEmulador, u"0"_s);
    EXPECT_EQ(c.GrabarUltimo, u"1"_s);
    EXPECT_EQ(c.TipoEditor, u"1"_s);
    EXPECT_EQ(c.MensajeFinDOS, u"Finalizado"_s);
    EXPECT_EQ(c.ArchivoIdioma, u"KV-ENG.LNG"_s);
    EXPECT_EQ(c.TextoFiltros, u"LOGS,PCX,ROMS,SAVES,CFG,HI,INP,ZIPROMS,DATAS,SAMPLES,ARTWORK"_s);
}

TEST(FirstRun, AChooserThatCouldNotWriteGivesItsFailure)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
    const auto config = kv::LeeConfiguracion(folder.path(), [] {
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
    for (const auto &c : cases)
        EXPECT_EQ(kv::esPrimeraEjecucion(c.lines).value(), c.firstRun) << c.lines.join(u'|').toStdString();
}

TEST(ReadSettings, FailuresCarryTheirNumbers)
{
    ProgramFolder folder;
    const auto noChooser = [] {
        ADD_FAILURE() << "no first run expected";
        return kv::Status::success();
    };
    EXPECT_EQ(kv::LeeConfiguracion(folder.path(), noChooser).failure().number, kv::err::FileNotFound);
    folder.writeBytes(u"Kaveli.cfg"_s, "");
    EXPECT_EQ(kv::LeeConfiguracion(folder.path(), noChooser).failure().number, kv::err::InputPastEnd);
    folder.writeBytes(u"Kaveli.cfg"_s, QByteArray("\0\xFF\xFE binary \x01\r\n-\x02", 16));
    EXPECT_TRUE(kv::LeeConfiguracion(folder.path(), noChooser).ok());
}

TEST(ReadSettings, ValuesByPosition)
{
    const kv::Configuracion c =
        kv::leerValores({u"-3"_s, u"'comment"_s, u"-696969"_s, u"-0"_s, u"-0"_s, u"-  Finalizado  "_s,
                         u"-KV-ITA.LNG"_s, u"- LOGS"_s, u"-roms"_s});
    EXPECT_EQ(c.UltimoSistema, u"3"_s);
    EXPECT_EQ(c.UltimoEmulador, u"696969"_s);
    EXPECT_EQ(c.MensajeFinDOS, u"Finalizado"_s);
    EXPECT_EQ(c.FiltrosDirectorios, (QStringList{u" LOGS"_s, u"roms"_s}));
    EXPECT_EQ(c.TextoFiltros, u" LOGS,roms"_s);

    const kv::Configuracion noFilters =
        kv::leerValores({u"-0"_s, u"-0"_s, u"-1"_s, u"-1"_s, u"-Fin"_s, u"-KV-ESP.LNG"_s});
    EXPECT_TRUE(noFilters.FiltrosDirectorios.isEmpty());
    EXPECT_TRUE(noFilters.TextoFiltros.isEmpty());

    const kv::Configuracion short_ = kv::leerValores({u"-0"_s, u"-0"_s});
    EXPECT_TRUE(short_.ArchivoIdioma.isEmpty());
}

TEST(ReadSettings, NumbersAreReadByValue)
{
    EXPECT_EQ(kv::valorNumerico(u" 1 "_s).value(), 1);
    EXPECT_EQ(kv::valorNumerico(u"696969"_s).value(), 696969);
    EXPECT_EQ(kv::valorNumerico(u"abc"_s).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(QString()).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(u"nan"_s).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(kv::valorNumerico(u"1e30"_s).failure().number, kv::err::Overflow);
    EXPECT_EQ(kv::valorNumerico(u"-inf"_s).failure().number, kv::err::Overflow);
}

TEST(ReadSettings, TheNumericSettingsAreReadOnceAndComparedByValue)
{
    const auto numeros = [](const QString &grabar, const QString &sistema, const QString &emulador) {
        kv::Configuracion c;
        c.GrabarUltimo = grabar;
        c.UltimoSistema = sistema;
        c.UltimoEmulador = emulador;
        c.TipoEditor = u" 1.0 "_s;
        return kv::leerNumeros(c);
    };
    const kv::Result<kv::NumerosConfiguracion> saved = numeros(u"0.4"_s, u"3"_s, u"2"_s);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.value().grabarUltimo);  // 0.4 is not 0
    EXPECT_EQ(saved.value().UltimoSistema.value(), 3);
    EXPECT_EQ(saved.value().UltimoEmulador.value(), 2);
    EXPECT_EQ(saved.value().TipoEditor, 1);

    // Not saving the selection shows the first system and no emulator, whatever the file holds.
    const kv::Result<kv::NumerosConfiguracion> unsaved = numeros(u"0"_s, u"x"_s, u"y"_s);
    ASSERT_TRUE(unsaved.ok());
    EXPECT_FALSE(unsaved.value().grabarUltimo);
    EXPECT_EQ(unsaved.value().UltimoSistema.value(), 0);
    EXPECT_EQ(unsaved.value().UltimoEmulador.value(), kv::kSinEmuladorSeleccionado);

    // A position that is no number is kept as its failure, for where it is used.
    EXPECT_EQ(numeros(u"si"_s, u"1"_s, u"1"_s).failure().number, kv::err::TypeMismatch);
    EXPECT_EQ(numeros(u"1"_s, u"x"_s, u"1e30"_s).value().UltimoSistema.failure().number,
              kv::err::TypeMismatch);
    EXPECT_EQ(numeros(u"1"_s, u"x"_s, u"1e30"_s).value().UltimoEmulador.failure().number, kv::err::Overflow);
}

TEST(ReadSettings, APositionNamesAPlaceOnlyWhenItIsOne)
{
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
    ASSERT_TRUE(kv::ReescribeSeccion(folder.path(), u"'E"_s, {u"-0"_s}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), replaceLine(kFirstRunEnglish, 18, "-0"));

    ASSERT_TRUE(kv::ReescribeSeccion(folder.path(), u"'U"_s, {u"-2"_s, u"-696969"_s}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s),
              replaceLine(replaceLine(replaceLine(kFirstRunEnglish, 18, "-0"), 11, "-2"), 12, "-696969"));
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

TEST(RewriteSection, AFileWithoutTheMarkerIsCopiedUnchanged)
{
    ProgramFolder folder;
    const QByteArray file = "'Ultimo emulador y sistema usado.\r\n-1\r\n-2\r\n'\r\n";
    folder.writeBytes(u"Kaveli.cfg"_s, file);
    ASSERT_TRUE(kv::ReescribeSeccion(folder.path(), u"'M"_s, {u"-Terminado"_s}).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), file);
}

TEST(RewriteFilters, ItemsUpToTheFirstEmptyOneInCapitals)
{
    const QStringList head{u"'Archivo de idioma"_s, u"-KV-ESP.LNG"_s, u"'"_s, u"'Filtros de directorios."_s};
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
    for (const auto &c : cases)
        EXPECT_EQ(kv::reescribirFiltros(file, c.text), head + c.filters) << c.text.toStdString();
}

TEST(RewriteFilters, WritesTheFile)
{
    ProgramFolder folder;
    folder.writeBytes(u"Kaveli.cfg"_s, kFirstRunEnglish);
    ASSERT_TRUE(kv::ReescribeConfiguracion(folder.path(), [](const QStringList &l) {
                    return kv::reescribirFiltros(l, u"roms,cfg"_s);
                }).ok());
    const QByteArray expected = kFirstRunEnglish.left(kFirstRunEnglish.indexOf("'Filtros")) +
                                "'Filtros de directorios.\r\n-ROMS\r\n-CFG\r\n";
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), expected);
}

TEST(JoinFilters, StopsAtTheFirstEmptyEntry)
{
    EXPECT_EQ(kv::TextoFiltros({u"LOGS"_s, u"PCX"_s, QString(), u"CFG"_s}), u"LOGS,PCX"_s);
    EXPECT_EQ(kv::TextoFiltros({}), QString());
}
