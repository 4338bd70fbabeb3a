#include "core/settings/configuracion.h"
#include "core/settings/opciones.h"
#include "core/settings/tamanoventana.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Lines of the settings file: "'S" value, "'E" value, "'M" value, "'A" value, first filter.

class Options : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override
    {
        folder.write(kv::kArchivoConfiguracion, kv::lineasConfiguracionInicial(u"-KV-ESP.LNG"_s));
    }
    QStringList settings() const { return folder.lines(kv::kArchivoConfiguracion); }
    QString setting(const QString &marcador) const { return valoresSeccion(settings(), marcador).value(0); }
};

}  // namespace

TEST_F(Options, LanguageFilesAreListedInCapitalsInNameOrder)
{
    for (const QString &name : {u"kv-ita.lng"_s, u"KV-ENG.LNG"_s, u"Kv-Esp.Lng"_s, u"notes.txt"_s, u"LNG"_s})
        folder.write(name, {u"x"_s});
    // Only files are languages: a folder or a pipe of that name would never load.
    QDir(folder.path()).mkdir(u"DIR.LNG"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(u"PIPE.LNG"_s)).constData(), 0644), 0);
    EXPECT_EQ(kv::listarIdiomas(folder.path()),
              (QStringList{u"KV-ENG.LNG"_s, u"KV-ESP.LNG"_s, u"KV-ITA.LNG"_s}));
}

// Each row: the editor kind and language at opening and now, and the two value lines after one press.
struct SaveCase {
    const char *name;
    int editorInicial, editor;
    QString idiomaInicial, idioma;
    kv::GrabacionOpciones que;
    QString lineaE, lineaA;
};

class OptionsSave : public Options, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(OptionsSave, OnePressWritesOneSection)
{
    const SaveCase &c = GetParam();
    const kv::GrabacionOpciones que = kv::queGrabar(c.editorInicial, c.editor, c.idiomaInicial, c.idioma);
    EXPECT_EQ(que, c.que);
    // The settings in use hold what was chosen; the save writes them.
    kv::Configuracion enUso;
    enUso.TipoEditor = c.editor;
    enUso.ArchivoIdioma = c.idioma;
    ASSERT_TRUE(kv::grabarOpciones(folder.path(), que, enUso).ok());
    EXPECT_EQ(setting(u"'E"_s), c.lineaE);
    EXPECT_EQ(setting(u"'A"_s), c.lineaA);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, OptionsSave,
    ::testing::Values(SaveCase{"Nothing", 1, 1, u"KV-ESP.LNG"_s, u"KV-ESP.LNG"_s,
                               kv::GrabacionOpciones::SinCambios, u"-1"_s, u"-KV-ESP.LNG"_s},
                      SaveCase{"EditorOnly", 1, 0, u"KV-ESP.LNG"_s, u"KV-ESP.LNG"_s,
                               kv::GrabacionOpciones::Editor, u"-0"_s, u"-KV-ESP.LNG"_s},
                      SaveCase{"LanguageOnly", 1, 1, u"KV-ESP.LNG"_s, u"kv-eng.lng"_s,
                               kv::GrabacionOpciones::Idioma, u"-1"_s, u"-KV-ENG.LNG"_s},
                      SaveCase{"BothWritesTheEditorFirst", 1, 0, u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s,
                               kv::GrabacionOpciones::Editor, u"-0"_s, u"-KV-ESP.LNG"_s},
                      SaveCase{"NoneChosenAtOpening", -1, 1, QString(), QString(),
                               kv::GrabacionOpciones::Editor, u"-1"_s, u"-KV-ESP.LNG"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Options, FiltersAreTrimmedCappedAndEndAtTheFirstEmptyName)
{
    EXPECT_EQ(kv::filtrosNormalizados(u"ROMS, CFG"_s), u"ROMS,CFG"_s);
    EXPECT_EQ(kv::filtrosNormalizados(u" roms ,, cfg"_s), u"ROMS"_s);
    EXPECT_EQ(kv::filtrosNormalizados(QString()), QString());
}

TEST_F(Options, AdvancedSaveRewritesOnlyTheChangedSections)
{
    // The file holds values that differ from those at opening: a section rewritten by mistake
    // would replace them.
    QStringList lines = settings();
    lines = kv::reescribirSeccion(lines, u"'S"_s, {u"-7"_s});
    lines = kv::reescribirSeccion(lines, u"'M"_s, {u"-Terminado"_s});
    folder.write(kv::kArchivoConfiguracion, lines);
    const kv::ValoresOpciones2 inicial{true, u"LOGS"_s, u"Finalizado"_s};
    kv::Configuracion enUso;
    enUso.TextoFiltros = u"LOGS"_s;

    ASSERT_TRUE(
        kv::grabarOpciones2(folder.path(), inicial, {true, u"ROMS, cfg"_s, u"Finalizado"_s}, enUso).ok());
    EXPECT_EQ(setting(u"'S"_s), u"-7"_s);
    EXPECT_EQ(setting(u"'M"_s), u"-Terminado"_s);
    EXPECT_EQ(valoresSeccion(settings(), u"'F"_s), (QStringList{u"-ROMS"_s, u"-CFG"_s}));
    EXPECT_EQ(enUso.TextoFiltros, u"ROMS,CFG"_s);

    enUso.GrabarUltimo = 0;  // "NO" was chosen
    ASSERT_TRUE(kv::grabarOpciones2(folder.path(), inicial, {false, u"LOGS"_s, QString()}, enUso).ok());
    EXPECT_EQ(setting(u"'S"_s), u"-0"_s);
    EXPECT_EQ(setting(u"'M"_s), u"-"_s);
    EXPECT_EQ(valoresSeccion(settings(), u"'F"_s), (QStringList{u"-ROMS"_s, u"-CFG"_s}));
    EXPECT_EQ(enUso.MensajeFinDOS, QString());

    ASSERT_TRUE(kv::grabarOpciones2(folder.path(), inicial, {true, QString(), u"Finalizado"_s}, enUso).ok());
    EXPECT_TRUE(valoresSeccion(settings(), u"'F"_s).isEmpty());
    EXPECT_EQ(kv::leerValores(settings()).configuracion.MensajeFinDOS, QString());
}

TEST_F(Options, AdvancedSaveIsOneRewriteOfTheWholeFile)
{
    // Every rewrite renames a finished file into place: one save, one rename, so that a save
    // cut short never leaves some of its options saved and others not.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_MOVED_TO), 0);
    kv::Configuracion enUso;
    enUso.GrabarUltimo = 0;
    ASSERT_TRUE(kv::grabarOpciones2(folder.path(), {true, u"LOGS"_s, u"Finalizado"_s},
                                    {false, u"ROMS"_s, u"Terminado"_s}, enUso)
                    .ok());
    alignas(inotify_event) char buffer[4096];
    const ssize_t read = ::read(watch, buffer, sizeof buffer);
    ::close(watch);
    int renames = 0;
    for (ssize_t at = 0; at < read;
         at += ssize_t(sizeof(inotify_event)) + reinterpret_cast<inotify_event *>(buffer + at)->len)
        ++renames;
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(setting(u"'S"_s), u"-0"_s);
    EXPECT_EQ(setting(u"'M"_s), u"-Terminado"_s);
    EXPECT_EQ(valoresSeccion(settings(), u"'F"_s), QStringList{u"-ROMS"_s});
}

TEST_F(Options, AdvancedSaveWithoutTheFileWritesNothing)
{
    QFile::remove(folder.file(kv::kArchivoConfiguracion));
    kv::Configuracion enUso;
    enUso.TextoFiltros = u"LOGS"_s;
    EXPECT_FALSE(kv::grabarOpciones2(folder.path(), {}, {true, u"A"_s, u"B"_s}, enUso).ok());
    EXPECT_FALSE(folder.exists(kv::kArchivoConfiguracion));
    // The word is in use at once; the filters show as saved only once they are.
    EXPECT_EQ(enUso.MensajeFinDOS, u"B"_s);
    EXPECT_EQ(enUso.TextoFiltros, u"LOGS"_s);
}

TEST(WindowSize, KeptInAFileOfItsOwnAndAnythingElseReadsAsOneHundredPercent)
{
    ProgramFolder folder;
    using T = kv::TamanoVentana;
    EXPECT_EQ(kv::leerTamanoVentana(folder.path()), T{}) << "no file yet";
    for (const T tamano :
         {T{.porcentaje = 150}, T{.porcentaje = 300}, T{.porcentaje = 100, .llenarPantalla = true}}) {
        ASSERT_TRUE(kv::grabarTamanoVentana(folder.path(), tamano).ok());
        EXPECT_EQ(kv::leerTamanoVentana(folder.path()), tamano);
    }
    EXPECT_EQ(folder.bytes(u"Kaveli.ven"_s), "PANTALLA\r\n");
    const struct {
        const char *linea;
        T leido;
    } filas[] = {
        {"", {}},
        {"175", {}},
        {"abc", {}},
        {"-200", {}},
        {" 250 ", {.porcentaje = 250}},
        {"pantalla", {.porcentaje = 100, .llenarPantalla = true}},
    };
    for (const auto &f : filas) {
        folder.writeBytes(u"Kaveli.ven"_s, QByteArray(f.linea) + "\r\n");
        EXPECT_EQ(kv::leerTamanoVentana(folder.path()), f.leido) << f.linea;
    }
}

TEST(WindowSize, OnlyTheFirstLineIsReadHoweverLargeTheFile)
{
    // Read before the window shows: a file of a terabyte (sparse, so it costs no disk) must not
    // be read whole, nor a pipe wait for a writer.
    ProgramFolder folder;
    folder.writeBytes(u"Kaveli.ven"_s, "200\r\n");
    ASSERT_EQ(::truncate(QFile::encodeName(folder.file(u"Kaveli.ven"_s)).constData(), qint64(1) << 40), 0);
    EXPECT_EQ(kv::leerTamanoVentana(folder.path()), kv::TamanoVentana{.porcentaje = 200});
    QFile::remove(folder.file(u"Kaveli.ven"_s));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(u"Kaveli.ven"_s)).constData(), 0600), 0);
    EXPECT_EQ(kv::leerTamanoVentana(folder.path()), kv::TamanoVentana{});
}

TEST(WindowSize, TheScaleIsThePercentageThatFitsOrTheScreensHeightOverTheTallestWindows)
{
    using T = kv::TamanoVentana;
    // Sizes offered: those at which the tallest window, 457 pixels at 100 %, fits the screen.
    EXPECT_EQ(kv::porcentajesQueCaben(1080, 457), (QList<int>{100, 150, 200}));
    EXPECT_EQ(kv::porcentajesQueCaben(768, 457), (QList<int>{100, 150}));
    EXPECT_EQ(kv::porcentajesQueCaben(1371, 457), (QList<int>{100, 150, 200, 250, 300})) << "exactly as tall";
    EXPECT_EQ(kv::porcentajesQueCaben(400, 457), QList<int>{100}) << "never smaller than designed";
    EXPECT_EQ(kv::porcentajesQueCaben(0, 457), (QList<int>{100, 150, 200, 250, 300})) << "no screen known";

    EXPECT_DOUBLE_EQ(kv::factorEscala(T{}, 1080, 457), 1.0);
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.porcentaje = 200}, 1080, 457), 2.0);
    // Chosen on a taller screen: the largest that fits this one.
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.porcentaje = 300}, 1080, 457), 2.0);
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.porcentaje = 250}, 768, 457), 1.5);
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.porcentaje = 250}, 0, 457), 2.5) << "no screen known";
    EXPECT_EQ(kv::tamanoQueCabe(T{.porcentaje = 300}, 768, 457), T{.porcentaje = 150});
    EXPECT_EQ(kv::tamanoQueCabe(T{.llenarPantalla = true}, 768, 457), T{.llenarPantalla = true});
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.llenarPantalla = true}, 1080, 457), 1080.0 / 457);
    EXPECT_DOUBLE_EQ(kv::factorEscala(T{.llenarPantalla = true}, 0, 457), 1.0) << "no screen known";
}
