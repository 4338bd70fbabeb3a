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

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString entry(const QString &key, const QString &text)
{
    return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
}

// The main window over a program folder of its own, with a second language file and a
// stand-in xdg-open first on PATH that records each target it is given.
class SmallWindows : public ::testing::Test {
protected:
    ProgramFolder folder;
    ProgramFolder tools;
    kv::Modulo modulo;
    std::unique_ptr<kv::Portada> portada;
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
        modulo.carpetaPrograma = folder.path();
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
    }
    void TearDown() override { qputenv("PATH", oldPath); }

    // Presses a save picture and answers the box it opens; gives the box's title.
    static QString pressSave(QWidget *disco)
    {
        QString title;
        whenModal([&](QWidget *w) {
            auto *caja = qobject_cast<kv::Caja *>(w);
            ASSERT_TRUE(caja);
            title = caja->windowTitle();
            click(caja->Aceptar2->isHidden() ? caja->Flecha2 : caja->Aceptar2);
        });
        click(disco);
        return title;
    }
    QString settingsLine(int index) const { return folder.lines(kv::kArchivoConfiguracion)[index]; }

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
    portada->Textos();
    QString title;
    whenModal([&](QWidget *w) {
        title = w->windowTitle();
        click(qobject_cast<kv::AcercaDe *>(w)->Flecha2);
    });
    click(portada->Boton4b);
    EXPECT_EQ(title, u"About"_s);
}

TEST_F(SmallWindows, AboutBoxLinksOpenTheirTargetOnEachRelease)
{
    whenModal([&](QWidget *w) {
        auto *acercaDe = qobject_cast<kv::AcercaDe *>(w);
        ASSERT_TRUE(acercaDe);
        QTest::mousePress(acercaDe->Link_Guia, Qt::LeftButton);
        EXPECT_EQ(acercaDe->Link_Guia->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QTest::mouseRelease(acercaDe->Link_Guia, Qt::LeftButton);
        EXPECT_EQ(acercaDe->Link_Guia->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        click(acercaDe->Link_Guia);
        click(acercaDe->Link_Carpeta);
        click(acercaDe->Flecha2);
    });
    click(portada->Boton4b);
    // The openers run side by side, so their records may arrive in any order.
    QStringList seen = opened(3);
    seen.sort();
    QStringList expected{folder.file(u"Kaveli.txt"_s), folder.file(u"Kaveli.txt"_s), folder.path()};
    expected.sort();
    EXPECT_EQ(seen, expected);
}

TEST_F(SmallWindows, LanguageChosenInOptionsAppliesAtOnceAndIsSavedAfterTheEditor)
{
    whenModal([&](QWidget *w) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(w);
        ASSERT_TRUE(opciones);
        // The file is "kv-otro.lng" on disk.
        EXPECT_EQ(opciones->Combo2->count(), 2);
        EXPECT_EQ(opciones->Combo2->currentText(), u"KV-TST.LNG"_s);
        EXPECT_EQ(pressSave(opciones->Disco1), u"No changes"_s);

        opciones->Combo1->setCurrentIndex(0);
        EXPECT_EQ(portada->Editor->palette().color(QPalette::Base), QColor(0, 0, 0xC0));
        opciones->Combo2->setCurrentText(u"KV-OTRO.LNG"_s);
        EXPECT_EQ(opciones->windowTitle(), u"Options window"_s);
        EXPECT_EQ(portada->TXT_AcercaDe->text(), u"About"_s);
        EXPECT_EQ(portada->TXT_Opciones->text(), u"Options"_s);
        EXPECT_EQ(portada->TXT_Info->text(), u"Nothing"_s);

        // Both changed: the editor first, the language at the next press, then nothing.
        EXPECT_EQ(pressSave(opciones->Disco1), u"Written"_s);
        EXPECT_EQ(settingsLine(17), u"-0"_s);
        EXPECT_EQ(settingsLine(23), u"-KV-TST.LNG"_s);
        EXPECT_EQ(pressSave(opciones->Disco1), u"Written"_s);
        EXPECT_EQ(settingsLine(23), u"-KV-OTRO.LNG"_s);
        EXPECT_EQ(pressSave(opciones->Disco1), u"Nothing to save"_s);
        click(opciones->Flecha2);
    });
    click(portada->Boton2b);
    EXPECT_EQ(modulo.configuracion.ArchivoIdioma, u"KV-OTRO.LNG"_s);
    EXPECT_EQ(modulo.configuracion.TipoEditor, 0.0);
}

TEST_F(SmallWindows, ALanguageThatDoesNotLoadIsRefusedAndOneLackingKeysKeepsTheirTexts)
{
    folder.write(u"KV-BAD.LNG"_s,
                 {u"' broken"_s, entry(u"TXT_Jugar"_s, u"Spiel"_s), u"TXT_Volver........"_s});
    QDir(folder.path()).mkdir(u"DIR.LNG"_s);
    const kv::TextosIdioma &t = modulo.textos;
    ASSERT_EQ(portada->TXT_Boton->text(), u"Play"_s);
    whenModal([&](QWidget *w) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(w);
        ASSERT_TRUE(opciones);
        EXPECT_EQ(opciones->Combo2->findText(u"DIR.LNG"_s), -1);
        ASSERT_NE(opciones->Combo2->findText(u"KV-BAD.LNG"_s), -1);

        QString title, detail;
        whenModal([&](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            ASSERT_TRUE(message);
            title = message->windowTitle();
            detail = message->informativeText();
            message->accept();
        });
        opciones->Combo2->setCurrentText(u"KV-BAD.LNG"_s);
        EXPECT_EQ(title, t[kv::Texto::Msg_IdiomaMalo0]);
        EXPECT_EQ(detail, u"KV-BAD.LNG, "_s + t[kv::Texto::TXT_Linea] + u" 3:\nTXT_Volver........"_s);
        EXPECT_EQ(opciones->Combo2->currentText(), u"KV-TST.LNG"_s);
        EXPECT_EQ(portada->TXT_Boton->text(), u"Play"_s);
        EXPECT_EQ(pressSave(opciones->Disco1), u"No changes"_s);

        // The other file lacks the play caption and the back label: they keep this file's.
        opciones->Combo2->setCurrentText(u"KV-OTRO.LNG"_s);
        EXPECT_EQ(opciones->windowTitle(), u"Options window"_s);
        EXPECT_EQ(opciones->TXT_Volver->text(), u"Back"_s);
        EXPECT_EQ(portada->TXT_Boton->text(), u"Play"_s);
        click(opciones->Flecha2);
    });
    click(portada->Boton2b);
    EXPECT_EQ(modulo.configuracion.ArchivoIdioma, u"KV-OTRO.LNG"_s);
    EXPECT_EQ(settingsLine(23), u"-KV-TST.LNG"_s);
}

TEST_F(SmallWindows, AdvancedOptionsTakeEffectAtOnceAndSaveTrimmedFilters)
{
    kv::Opciones2 opciones(modulo, portada.get());
    EXPECT_TRUE(opciones.Opcion1->isChecked());
    click(opciones.Opcion2);
    EXPECT_EQ(modulo.configuracion.GrabarUltimo, 0);
    opciones.CajaTexto1->setText(u"ROMS, cfg"_s);
    opciones.CajaTexto2->setText(QString());
    EXPECT_EQ(pressSave(opciones.Disco1), u"Saved"_s);
    const kv::LecturaConfiguracion saved = kv::leerValores(folder.lines(kv::kArchivoConfiguracion));
    EXPECT_EQ(saved.GrabarUltimo.value(), 0);
    EXPECT_EQ(saved.configuracion.FiltrosDirectorios.mid(0, 2), (QStringList{u"ROMS"_s, u"CFG"_s}));
    EXPECT_EQ(saved.configuracion.MensajeFinDOS, QString());
    EXPECT_EQ(modulo.configuracion.MensajeFinDOS, QString());
    EXPECT_EQ(opciones.CajaTexto1->text(), u"ROMS,CFG"_s);
    EXPECT_EQ(pressSave(opciones.Disco1), u"No changes"_s);
}

TEST_F(SmallWindows, UtilitiesConvertAndReport)
{
    QFile::remove(folder.file(u"cvtgif15"_s));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CVTGIF15_PATH), folder.file(u"cvtgif15"_s)));
    QDir(folder.path()).mkdir(u"img"_s);
    const QString img = folder.file(u"img"_s) + u'/';
    kv::Utilidades utilidades(modulo, img, portada.get());
    int refreshed = 0;
    QObject::connect(&utilidades, &kv::Utilidades::convertidas, [&] { ++refreshed; });
    const auto convert = [&] {
        BoxSeen seen;
        whenModal([&](QWidget *w) {
            auto *caja = qobject_cast<kv::Caja *>(w);
            ASSERT_TRUE(caja);
            seen = {caja->windowTitle(),
                    caja->Texto1->isHidden() ? caja->Texto2->text() : caja->Texto1->text()};
            click(caja->Aceptar2->isHidden() ? caja->Flecha2 : caja->Aceptar2);
        });
        utilidades.Boton1->click();
        return seen;
    };
    folder.writeBytes(u"img/shot1.pcx"_s, pcxPicture(8, 8));
    folder.writeBytes(u"img/SHOT2.PCX"_s, pcxPicture(8, 8));
    EXPECT_EQ(convert().text, u" 2 "_s);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(folder.exists(u"img/shot1.gif"_s));
    EXPECT_FALSE(folder.exists(u"img/shot1.pcx"_s));
    EXPECT_TRUE(utilidades.Boton1->isEnabled());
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

TEST_F(SmallWindows, OptionsOpenTheLanguageFileWithTheDesktop)
{
    whenModal([&](QWidget *w) {
        auto *opciones = qobject_cast<kv::Opciones1 *>(w);
        ASSERT_TRUE(opciones);
        opciones->Boton2->click();
        click(opciones->Flecha2);
    });
    click(portada->Boton2b);
    EXPECT_EQ(opened(1), QStringList{folder.file(u"KV-TST.LNG"_s)});
}
