#include "core/modulo.h"
#include "core/settings/configuracion.h"
#include "support/pcx.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/acercade.h"
#include "ui/dialogs/caja.h"
#include "ui/options/opciones1.h"
#include "ui/options/opciones2.h"
#include "ui/options/utilidades.h"
#include "ui/portada/portada.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString entry(const QString &key, const QString &text)
{
    return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
}

// The main window over a program folder of its own, with a second language file and a
// stand-in xdg-open first on PATH that records each target it is given.
class SmallWindows : public PruebaPortada {
protected:
    ProgramFolder tools;
    QByteArray oldPath = qgetenv("PATH");

    void SetUp() override
    {
        writeProgramFolder(folder);
        for (const char *sub : {"nes", "zips", "arcade"})
            QDir(folder.path()).mkpath(QString::fromLatin1(sub));
        folder.write(
            u"kv-otro.lng"_s,
            {entry(u"TXT_AcercaDe"_s, u"About"_s), entry(u"TXT_Opciones"_s, u"Options"_s),
             entry(u"TXT_NingunaROM"_s, u"Nothing"_s), entry(u"TXT_TituloOp1"_s, u"Options window"_s),
             entry(u"Msg_SinCambios0"_s, u"Nothing to save"_s), entry(u"Msg_GrabacionOK0"_s, u"Written"_s)});
        folder.write(u"KV-TST.LNG"_s,
                     folder.lines(u"KV-TST.LNG"_s) + QStringList{entry(u"Msg_SinCambios0"_s, u"No changes"_s),
                                                                 entry(u"Msg_GrabacionOK0"_s, u"Saved"_s)});
        folder.write(u"Kaveli.txt"_s, {u"guide"_s});
        // Written with LF alone: a CR would end up in the interpreter's name.
        tools.writeBytes(u"xdg-open"_s, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                                            tools.file(u"opened"_s).toUtf8() + "\"\n");
        QFile::setPermissions(tools.file(u"xdg-open"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", tools.path().toLocal8Bit() + ':' + oldPath);
        ASSERT_TRUE(arrancar());
    }
    void TearDown() override { qputenv("PATH", oldPath); }

    // Presses a save picture and answers the box it opens; gives the box's title.
    static QString pressSave(QWidget *disco)
    {
        QString title;
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            title = caja->windowTitle();
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)->isHidden()
                      ? hijo<kv::BotonImagen>(caja, u"Flecha2"_s)
                      : hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        });
        click(disco);
        return title;
    }
    // A stand-in MAME first on PATH: the shell script `script`.
    void mameFalso(const QByteArray &script) const
    {
        tools.writeBytes(u"mame"_s, script);
        QFile::setPermissions(tools.file(u"mame"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The value line of a settings section, addressed by its heading.
    QString setting(const QString &marcador) const
    {
        return valoresSeccion(folder.lines(kv::kArchivoConfiguracion), marcador).value(0);
    }

    // What the stand-in opener was given, once `count` targets have arrived.
    QStringList opened(int count) const
    {
        const auto read = [&] {
            return tools.exists(u"opened"_s)
                       ? QString::fromUtf8(tools.bytes(u"opened"_s)).split(u'\n', Qt::SkipEmptyParts)
                       : QStringList();
        };
        (void)QTest::qWaitFor([&] { return read().size() >= count; }, 5000);
        return read();
    }
};

}  // namespace

TEST_F(SmallWindows, AboutBoxIsTitledInTheCurrentLanguage)
{
    ASSERT_TRUE(kv::cargarIdioma(folder.path(), u"kv-otro.lng"_s, modulo.textos).ok());
    QString title;
    whenModal([&](QWidget *ventana) {
        title = ventana->windowTitle();
        click(hijo<kv::BotonImagen>(ventana, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton4b"_s));
    EXPECT_EQ(title, u"About"_s);
}

TEST_F(SmallWindows, AboutBoxLinksOpenTheirTargetOnEachRelease)
{
    whenModal([&](QWidget *ventana) {
        auto *acercaDe = qobject_cast<kv::AcercaDe *>(ventana);
        ASSERT_TRUE(acercaDe);
        QTest::mousePress(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Guia"_s), Qt::LeftButton);
        EXPECT_EQ(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Guia"_s)->palette().color(QPalette::WindowText),
                  QColor(255, 255, 0));
        QTest::mouseRelease(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Guia"_s), Qt::LeftButton);
        EXPECT_EQ(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Guia"_s)->palette().color(QPalette::WindowText),
                  QColor(255, 0, 0));
        click(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Guia"_s));
        click(hijo<kv::EnlaceTexto>(acercaDe, u"Link_Carpeta"_s));
        click(hijo<kv::BotonImagen>(acercaDe, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton4b"_s));
    // The openers run side by side, so their records may arrive in any order.
    QStringList seen = opened(3);
    seen.sort();
    QStringList expected{folder.file(u"Kaveli.txt"_s), folder.file(u"Kaveli.txt"_s), folder.path()};
    expected.sort();
    EXPECT_EQ(seen, expected);
}

// A folder wider than its link loses its middle; the tooltip and the link keep it whole.
TEST_F(SmallWindows, AboutBoxShortensALongFolderInItsMiddle)
{
    const QString largo = folder.path() + u"/a folder of programs with a rather long name/kavelinto"_s;
    ASSERT_TRUE(QDir().mkpath(largo));
    for (const QString &carpeta : {u"/opt/kavelinto"_s, largo}) {
        kv::AcercaDe acercaDe(carpeta, modulo.textos, u"About"_s, portada.get());
        auto *link = hijo<kv::EnlaceTexto>(&acercaDe, u"Link_Carpeta"_s);
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->contentsRect().width());
        EXPECT_EQ(link->text() == carpeta, carpeta != largo) << link->text().toStdString();
        EXPECT_TRUE(link->text().startsWith(u'/')) << link->text().toStdString();
        EXPECT_TRUE(link->text().endsWith(u"/kavelinto"_s)) << link->text().toStdString();
        EXPECT_EQ(link->toolTip(), carpeta);
    }
    kv::AcercaDe acercaDe(largo, modulo.textos, u"About"_s, portada.get());
    click(hijo<kv::EnlaceTexto>(&acercaDe, u"Link_Carpeta"_s));
    EXPECT_EQ(opened(1), QStringList{largo});
}

TEST_F(SmallWindows, LanguageChosenInOptionsAppliesAtOnceAndIsSavedAfterTheEditor)
{
    whenModal([&](QWidget *ventana) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(ventana);
        ASSERT_TRUE(opciones);
        // The file is "kv-otro.lng" on disk.
        EXPECT_EQ(hijo<QComboBox>(opciones, u"Combo2"_s)->count(), 2);
        EXPECT_EQ(hijo<QComboBox>(opciones, u"Combo2"_s)->currentText(), u"KV-TST.LNG"_s);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"No changes"_s);

        hijo<QComboBox>(opciones, u"Combo1"_s)->setCurrentIndex(0);
        hijo<QComboBox>(opciones, u"Combo2"_s)->setCurrentText(u"KV-OTRO.LNG"_s);
        EXPECT_EQ(opciones->windowTitle(), u"Options window"_s);
        EXPECT_EQ(w<QLabel>(u"TXT_AcercaDe"_s)->text(), u"About"_s);
        EXPECT_EQ(w<QLabel>(u"TXT_Opciones"_s)->text(), u"Options"_s);
        EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"Nothing"_s);

        // Both changed: the editor first, the language at the next press, then nothing.
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"Written"_s);
        EXPECT_EQ(setting(u"'E"_s), u"-0"_s);
        EXPECT_EQ(setting(u"'A"_s), u"-KV-TST.LNG"_s);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"Written"_s);
        EXPECT_EQ(setting(u"'A"_s), u"-KV-OTRO.LNG"_s);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"Nothing to save"_s);
        click(hijo<kv::BotonImagen>(opciones, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton2b"_s));
    EXPECT_EQ(modulo.configuracion.ArchivoIdioma, u"KV-OTRO.LNG"_s);
    EXPECT_EQ(modulo.configuracion.TipoEditor, 0.0);
}

// The window size goes to a file of its own, so that Kaveli.cfg keeps its bytes; it is used from
// the next start, so the window in use keeps its size. Only the sizes at which every window fits
// the screen are offered: on the test's 800 x 800 screen step 2 of the wizard, 457 pixels tall at
// 100 %, fits at 150 % but not at 200 %.
TEST_F(SmallWindows, TheWindowSizeIsSavedInItsOwnFileForTheNextStart)
{
    const QByteArray settings = folder.bytes(kv::kArchivoConfiguracion);
    whenModal([&](QWidget *ventana) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(ventana);
        ASSERT_TRUE(opciones);
        auto *tamanos = hijo<QComboBox>(opciones, u"Combo3"_s);
        EXPECT_EQ(tamanos->count(), 3);
        EXPECT_EQ(tamanos->itemText(1), u"150 %"_s);
        EXPECT_EQ(tamanos->currentText(), u"100 %"_s);
        tamanos->setCurrentIndex(tamanos->count() - 1);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"Saved"_s);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"No changes"_s);
        click(hijo<kv::BotonImagen>(opciones, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton2b"_s));
    EXPECT_EQ(kv::leerTamanoVentana(folder.path()),
              (kv::TamanoVentana{.porcentaje = 100, .llenarPantalla = true}));
    EXPECT_EQ(folder.bytes(kv::kArchivoConfiguracion), settings);
    EXPECT_EQ(modulo.tamanoVentana, kv::TamanoVentana{});

    // The options show what was saved; a size chosen on a taller screen, the largest that fits.
    for (const auto &[guardado, fila] : {std::pair{"PANTALLA", 2}, {"300", 1}}) {
        folder.writeBytes(u"Kaveli.ven"_s, QByteArray(guardado) + "\r\n");
        whenModal([&](QWidget *ventana) {
            EXPECT_EQ(hijo<QComboBox>(ventana, u"Combo3"_s)->currentIndex(), fila) << guardado;
            click(hijo<kv::BotonImagen>(ventana, u"Flecha2"_s));
        });
        click(w<kv::BotonImagen>(u"Boton2b"_s));
    }
}

TEST_F(SmallWindows, ALanguageThatDoesNotLoadIsRefusedAndOneLackingKeysKeepsTheirTexts)
{
    folder.write(u"KV-BAD.LNG"_s,
                 {u"' broken"_s, entry(u"TXT_Jugar"_s, u"Spiel"_s), u"TXT_Volver........"_s});
    QDir(folder.path()).mkdir(u"DIR.LNG"_s);
    const kv::TextosIdioma &t = modulo.textos;
    ASSERT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
    whenModal([&](QWidget *ventana) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(ventana);
        ASSERT_TRUE(opciones);
        EXPECT_EQ(hijo<QComboBox>(opciones, u"Combo2"_s)->findText(u"DIR.LNG"_s), -1);
        ASSERT_NE(hijo<QComboBox>(opciones, u"Combo2"_s)->findText(u"KV-BAD.LNG"_s), -1);

        BoxSeen refused;
        whenModal([&](QWidget *box) { refused = answerDetailBox(box); });
        hijo<QComboBox>(opciones, u"Combo2"_s)->setCurrentText(u"KV-BAD.LNG"_s);
        EXPECT_EQ(refused.title, t[kv::Texto::Msg_IdiomaMalo0]);
        EXPECT_EQ(refused.detail, u"KV-BAD.LNG, "_s + t[kv::Texto::TXT_Linea] + u" 3:\nTXT_Volver........"_s);
        EXPECT_EQ(hijo<QComboBox>(opciones, u"Combo2"_s)->currentText(), u"KV-TST.LNG"_s);
        EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
        EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(opciones, u"Disco1"_s)), u"No changes"_s);

        // The other file lacks the play caption and the back label: they keep this file's.
        hijo<QComboBox>(opciones, u"Combo2"_s)->setCurrentText(u"KV-OTRO.LNG"_s);
        EXPECT_EQ(opciones->windowTitle(), u"Options window"_s);
        EXPECT_EQ(hijo<QLabel>(opciones, u"TXT_Volver"_s)->text(), u"Back"_s);
        EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
        click(hijo<kv::BotonImagen>(opciones, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton2b"_s));
    EXPECT_EQ(modulo.configuracion.ArchivoIdioma, u"KV-OTRO.LNG"_s);
    EXPECT_EQ(setting(u"'A"_s), u"-KV-TST.LNG"_s);
}

TEST_F(SmallWindows, AdvancedOptionsTakeEffectAtOnceAndSaveTrimmedFilters)
{
    // Values longer than their boxes open at their start, where they are read from.
    modulo.configuracion.TextoFiltros = QStringList(30, u"SNAPSHOTS"_s).join(u',');
    modulo.configuracion.MensajeFinDOS = u"Finished: the emulator has ended its session"_s;
    kv::Opciones2 opciones(modulo, portada.get());
    for (const QString &nombre : {u"CajaTexto1"_s, u"CajaTexto2"_s})
        EXPECT_EQ(hijo<QLineEdit>(&opciones, nombre)->cursorPosition(), 0) << nombre.toStdString();
    EXPECT_TRUE(hijo<QRadioButton>(&opciones, u"Opcion1"_s)->isChecked());
    click(hijo<QRadioButton>(&opciones, u"Opcion2"_s));
    EXPECT_EQ(modulo.configuracion.GrabarUltimo, 0);
    hijo<QLineEdit>(&opciones, u"CajaTexto1"_s)->setText(u"ROMS, cfg"_s);
    hijo<QLineEdit>(&opciones, u"CajaTexto2"_s)->setText(QString());
    EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(&opciones, u"Disco1"_s)), u"Saved"_s);
    const kv::LecturaConfiguracion saved = kv::leerValores(folder.lines(kv::kArchivoConfiguracion));
    EXPECT_EQ(saved.GrabarUltimo.value(), 0);
    EXPECT_EQ(saved.configuracion.FiltrosDirectorios.mid(0, 2), (QStringList{u"ROMS"_s, u"CFG"_s}));
    EXPECT_EQ(saved.configuracion.MensajeFinDOS, QString());
    EXPECT_EQ(modulo.configuracion.MensajeFinDOS, QString());
    EXPECT_EQ(hijo<QLineEdit>(&opciones, u"CajaTexto1"_s)->text(), u"ROMS,CFG"_s);
    EXPECT_EQ(hijo<QLineEdit>(&opciones, u"CajaTexto1"_s)->cursorPosition(), 0);
    EXPECT_EQ(pressSave(hijo<kv::BotonImagen>(&opciones, u"Disco1"_s)), u"No changes"_s);
}

TEST_F(SmallWindows, UtilitiesConvertAndReport)
{
    QFile::remove(folder.file(u"cvtgif15"_s));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CVTGIF15_PATH), folder.file(u"cvtgif15"_s)));
    QDir(folder.path()).mkdir(u"img"_s);
    const QString img = folder.file(u"img"_s) + u'/';
    kv::Utilidades utilidades(modulo, img, std::nullopt, portada.get());
    int refreshed = 0;
    QObject::connect(&utilidades, &kv::Utilidades::convertidas, [&] { ++refreshed; });
    const auto convert = [&] {
        BoxSeen seen;
        whenModal([&](QWidget *ventana) {
            auto *caja = qobject_cast<kv::Caja *>(ventana);
            ASSERT_TRUE(caja);
            seen = {caja->windowTitle(), hijo<QLabel>(caja, u"Texto1"_s)->isHidden()
                                             ? hijo<QLabel>(caja, u"Texto2"_s)->text()
                                             : hijo<QLabel>(caja, u"Texto1"_s)->text()};
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)->isHidden()
                      ? hijo<kv::BotonImagen>(caja, u"Flecha2"_s)
                      : hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        });
        hijo<QPushButton>(&utilidades, u"Boton1"_s)->click();
        return seen;
    };
    folder.writeBytes(u"img/shot1.pcx"_s, pcxPicture(8, 8));
    folder.writeBytes(u"img/SHOT2.PCX"_s, pcxPicture(8, 8));
    EXPECT_EQ(convert().text, u" 2 "_s);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(folder.exists(u"img/shot1.gif"_s));
    EXPECT_FALSE(folder.exists(u"img/shot1.pcx"_s));
    EXPECT_TRUE(hijo<QPushButton>(&utilidades, u"Boton1"_s)->isEnabled());
    // Now only GIFs: the notice, and nothing to refresh.
    convert();
    EXPECT_EQ(refreshed, 1);

    // A damaged picture stays, and every press says how many failed and why.
    folder.writeBytes(u"img/bad.pcx"_s, "damaged");
    const kv::TextosIdioma &t = modulo.textos;
    const QString report =
        u" 0 \n"_s + t[kv::Texto::Msg_IMGFallidas] + u" 1\n"_s + t[kv::Texto::Msg_IMGFalloConv];
    EXPECT_EQ(convert().text, report);
    EXPECT_EQ(convert().text, report);
    EXPECT_TRUE(folder.exists(u"img/bad.pcx"_s));
}

// A stand-in MAME first on PATH lists machines as `mame -listxml` does; the arcade folder holds
// sets of three of them (one folder each, as this emulator's kind has them) and one it does not
// know.
TEST_F(SmallWindows, UtilitiesImportNamesFromMameKeepingOrReplacingDescriptions)
{
    mameFalso("#!/bin/sh\n[ \"$1\" = -listxml ] || exit 2\ncat <<'EOF'\n"
              "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
              "<machine name=\"neogeo\" isbios=\"yes\"><description>Neo-Geo MV-6F</description></machine>\n"
              "<machine name=\"pacman\"><description>Pac-Man (Midway)</description></machine>\n"
              "<machine name=\"maze\"><description>Maze \"Deluxe\"</description></machine>\n"
              "<machine name=\"galaga\"><description>Galaga</description></machine>\n"
              "</mame>\nEOF\n");
    for (const char *set : {"neogeo", "pacman", "maze", "mystery"})
        QDir(folder.path()).mkpath(u"arcade/"_s + QString::fromLatin1(set));
    start(0, 0, u"mystery"_s);
    ASSERT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"Arcade"_s);

    const kv::TextosIdioma &t = modulo.textos;
    const auto report = [&](int named, int kept, int missing, int passed) -> QString {
        return t[kv::Texto::Msg_ImpNombrados] + u' ' + QString::number(named) + u'\n' +
               t[kv::Texto::Msg_ImpConservado] + u' ' + QString::number(kept) + u'\n' +
               t[kv::Texto::Msg_ImpSinFuente] + u' ' + QString::number(missing) + u'\n' +
               t[kv::Texto::Msg_ImpOmitidos] + u' ' + QString::number(passed);
    };
    // The report, then the offer to hide the BIOS set, taken or not.
    const auto importar = [&](bool reemplazar, bool ocultar) {
        BoxSeen seen;
        QString oferta;
        whenModal([&](QWidget *ventana) {
            auto *utilidades = qobject_cast<kv::Utilidades *>(ventana);
            ASSERT_TRUE(utilidades);
            hijo<QCheckBox>(utilidades, u"CheckReemplazar"_s)->setChecked(reemplazar);
            whenModal(
                [&](QWidget *caja) {
                    seen = {caja->windowTitle(), hijo<QLabel>(caja, u"Texto1"_s)->isHidden()
                                                     ? hijo<QLabel>(caja, u"Texto2"_s)->text()
                                                     : hijo<QLabel>(caja, u"Texto1"_s)->text()};
                    whenModal(
                        [&](QWidget *pregunta) {
                            oferta = pregunta->windowTitle();
                            click(hijo<kv::BotonImagen>(pregunta, ocultar ? u"Aceptar2"_s : u"Flecha2"_s));
                        },
                        utilidades);
                    click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
                },
                utilidades);
            hijo<QPushButton>(utilidades, u"BotonMAME"_s)->click();
            click(hijo<kv::BotonImagen>(utilidades, u"Flecha2"_s));
        });
        click(w<kv::BotonImagen>(u"Boton3b"_s));
        EXPECT_EQ(oferta, t[kv::Texto::Msg_OcultarBios0]);
        return seen;
    };

    // The description of before stays; the list shows the new names, the same entry selected.
    const BoxSeen first = importar(false, false);
    EXPECT_EQ(first.title, t[kv::Texto::Msg_Importado0]);
    EXPECT_EQ(first.text, report(2, 1, 1, 0));
    EXPECT_EQ(listed(),
              (QStringList{u"mystery"_s, u"Neo-Geo MV-6F (BIOS)"_s, u"Pac-Man (Midway)"_s, u"The maze"_s}));
    EXPECT_EQ(current(), u"mystery"_s);

    // Replacing: the quote the file cannot hold is stored as a single one; the two names that
    // stay as they were count as kept.
    // The BIOS set, offered again, is hidden this time.
    EXPECT_EQ(importar(true, true).text, report(1, 2, 1, 0));
    EXPECT_TRUE(listed().contains(u"Maze 'Deluxe'"_s));
    EXPECT_FALSE(listed().contains(u"Neo-Geo MV-6F (BIOS)"_s));
    EXPECT_TRUE(folder.lines(u"Kaveli.jug"_s).contains(u"JUEGO\tArcade\tneogeo\tH\t0\t0\t"_s));
    const QStringList rom = folder.lines(u"Kaveli.rom"_s);
    EXPECT_EQ(rom.count(u"PACMAN,\"Pac-Man (Midway)\""_s), 1);
    EXPECT_EQ(rom.filter(u"MAZE,"_s).size(), 1);
}

TEST_F(SmallWindows, AFailedImportSaysWhyAndWritesNothing)
{
    QDir(folder.path()).mkpath(u"arcade/pacman"_s);
    const struct {
        const char *what;
        QByteArray script;
        QString text;    // after the notice's own words
        QString detail;  // empty: where and why MAME's list was refused
    } rows[] = {
        {"not a list of names", "#!/bin/sh\necho 'Usage: mame [options]'\n", u" (ERR 13)"_s, {}},
        {"MAME fails", "#!/bin/sh\necho 'Unknown option: -listxml' >&2\nexit 2\n", u" (ERR 1000)"_s,
         u"Unknown option: -listxml"_s},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        mameFalso(r.script);
        start(0, 0);
        const QByteArray rom = folder.bytes(u"Kaveli.rom"_s);
        BoxSeen seen;
        whenModal([&](QWidget *ventana) {
            auto *utilidades = qobject_cast<kv::Utilidades *>(ventana);
            ASSERT_TRUE(utilidades);
            whenModal([&](QWidget *caja) { seen = answerDetailBox(caja); }, utilidades);
            hijo<QPushButton>(utilidades, u"BotonMAME"_s)->click();
            click(hijo<kv::BotonImagen>(utilidades, u"Flecha2"_s));
        });
        click(w<kv::BotonImagen>(u"Boton3b"_s));
        const kv::TextosIdioma &t = modulo.textos;
        EXPECT_EQ(seen.title, t[kv::Texto::Msg_ImpFallo0]);
        EXPECT_EQ(seen.text, t[kv::Texto::Msg_ImpNada1] + r.text);
        // The list's line, the reason, and the line itself.
        const QString refused = tools.file(u"mame"_s) + u", "_s + t[kv::Texto::TXT_Linea] + u" 1:\n"_s +
                                t[kv::Texto::Msg_ImpNoLista] + u"\nUsage: mame [options]"_s;
        EXPECT_EQ(seen.detail, r.detail.isEmpty() ? refused : r.detail);
        EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), rom);
    }
}

// The bar counts the machines read while MAME still writes its list, whose end nobody knows.
TEST_F(SmallWindows, ACancelledImportWritesNothing)
{
    // A MAME that starts its list and then keeps the import waiting.
    mameFalso("#!/bin/sh\necho '<?xml version=\"1.0\"?><mame build=\"0.251\">'\n"
              "echo '<machine name=\"a\"/><machine name=\"b\"/><machine name=\"c\"/>'\nexec sleep 30\n");
    QDir(folder.path()).mkpath(u"arcade/pacman"_s);
    start(0, 0);
    const QByteArray rom = folder.bytes(u"Kaveli.rom"_s);
    QString title;
    QString barra;
    whenModal([&](QWidget *ventana) {
        auto *utilidades = qobject_cast<kv::Utilidades *>(ventana);
        ASSERT_TRUE(utilidades);
        auto *cancelar = hijo<QPushButton>(utilidades, u"BotonCancelar"_s);
        auto *progreso = hijo<QProgressBar>(utilidades, u"Progreso"_s);
        EXPECT_FALSE(cancelar->isEnabled());
        EXPECT_FALSE(progreso->isTextVisible());
        QTimer::singleShot(300, cancelar, [&, cancelar] {
            EXPECT_TRUE(cancelar->isEnabled());
            barra = progreso->isTextVisible() ? progreso->text() : QString();
            cancelar->click();
        });
        whenModal(
            [&](QWidget *caja) {
                title = caja->windowTitle();
                click(hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
            },
            utilidades);
        hijo<QPushButton>(utilidades, u"BotonMAME"_s)->click();
        click(hijo<kv::BotonImagen>(utilidades, u"Flecha2"_s));
    });
    QElapsedTimer reloj;
    reloj.start();
    click(w<kv::BotonImagen>(u"Boton3b"_s));
    EXPECT_EQ(title, modulo.textos[kv::Texto::Msg_ImpCancelado0]);
    EXPECT_EQ(barra, modulo.textos[kv::Texto::TXT_ImpLeidos] + u" 3"_s);
    EXPECT_LT(reloj.elapsed(), 10000);  // a hang guard: the sleeping MAME was stopped
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), rom);
}

TEST_F(SmallWindows, OptionsOpenTheLanguageFileWithTheDesktop)
{
    whenModal([&](QWidget *ventana) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(ventana);
        ASSERT_TRUE(opciones);
        hijo<QPushButton>(opciones, u"Boton2"_s)->click();
        click(hijo<kv::BotonImagen>(opciones, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton2b"_s));
    EXPECT_EQ(opened(1), QStringList{folder.file(u"KV-TST.LNG"_s)});
}

// A paste that the box cannot take whole is cut by the box, and the user is told how much it
// holds; one that fits is taken without a word.
TEST_F(SmallWindows, APasteCutByItsBoxIsToldAbout)
{
    kv::Opciones2 opciones(modulo, portada.get());
    opciones.show();
    auto *casilla = hijo<QLineEdit>(&opciones, u"CajaTexto2"_s);
    QList<BoxSeen> avisos;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *caja = qobject_cast<kv::Caja *>(QApplication::activeModalWidget())) {
            avisos << BoxSeen{caja->windowTitle(), hijo<QLabel>(caja, u"Texto2"_s)->text()};
            click(hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
        }
    });
    vigia.start();
    // Pasted with the keyboard, or with the box's pop-up menu.
    const auto pegarConMenu = [&] {
        QContextMenuEvent abrir(QContextMenuEvent::Mouse, QPoint(5, 5), casilla->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(casilla, &abrir);
        auto *menu = casilla->findChild<QMenu *>();
        ASSERT_TRUE(menu);
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(u"&Paste"_s))
                action->trigger();
        }
        menu->close();
    };
    const struct {
        qsizetype pegado;
        bool menu;
        qsizetype queda;
        int avisos;  // so far
    } rows[] = {
        {32000, false, 32000, 0}, {40000, false, 32767, 1}, {32000, true, 32000, 1}, {40000, true, 32767, 2}};
    for (const auto &r : rows) {
        casilla->clear();
        QApplication::clipboard()->setText(QString(r.pegado, u'x'));
        if (r.menu)
            pegarConMenu();
        else
            QTest::keyClick(casilla, Qt::Key_V, Qt::ControlModifier);
        (void)QTest::qWaitFor([&] { return avisos.size() >= r.avisos; }, 2000);
        QTest::qWait(50);  // and nothing more
        EXPECT_EQ(casilla->text().size(), r.queda) << r.pegado << ' ' << r.menu;
        ASSERT_EQ(avisos.size(), r.avisos) << r.pegado << ' ' << r.menu;
    }
    const kv::TextosIdioma &t = modulo.textos;
    EXPECT_EQ(avisos.first().title, t[kv::Texto::Msg_Cortado0]);
    EXPECT_EQ(avisos.first().text, t[kv::Texto::Msg_CortadoI1] + u" 32767 "_s + t[kv::Texto::Msg_CortadoD1]);
}
