// Every text a box shows, in every language file the program ships, fits the label it goes in.
#include "core/base/textfile.h"
#include "core/catalogue/preajustes.h"
#include "core/launch/conversion.h"
#include "core/modulo.h"
#include "core/settings/textos.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/recorte.h"
#include "ui/options/opciones1.h"
#include "ui/options/utilidades.h"
#include "ui/wizard/configuracion2.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Layout = kv::Caja::Disposicion;
using kv::Texto;

namespace {

// Ties a language key to the layout it is shown in, and to the suffix the program writes after it.
struct Cuerpo {
    Texto clave;
    Layout disposicion;
    // What the program writes after the text: the name asked about, an error number.
    QString detras;
};

// Where each box text is shown, with typical names after the questions.
const Cuerpo kCuerpos[] = {
    {Texto::Msg_AñadirSis1, Layout::Entrada, {}},
    {Texto::Msg_AñadirEmu1, Layout::Entrada, {}},
    {Texto::Msg_EXT1, Layout::Entrada, {}},
    {Texto::Msg_NuevaWWWROMS1, Layout::Entrada, {}},
    {Texto::Msg_NuevaWWW1, Layout::Entrada, {}},
    {Texto::Msg_Descripcion1, Layout::Entrada, {}},
    {Texto::Msg_Parametros1, Layout::Entrada, {}},
    {Texto::Msg_BorrarSis1, Layout::Pregunta, u"Master System?"_s},
    {Texto::Msg_BorrarEmu1, Layout::Pregunta, u"Mednafen?"_s},
    {Texto::Msg_BorrarROM1, Layout::Pregunta, u"Super Mario Bros.nes?"_s},
    {Texto::Msg_SinCambios1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoGrabado1, Layout::AvisoVolver, u" (ERR 75)"_s},
    {Texto::Msg_NoGrabadoBD1, Layout::AvisoVolver, u" (ERR 75)"_s},
    {Texto::Msg_NingunPCX1, Layout::AvisoVolver, {}},
    {Texto::Msg_SisYaAñadido1, Layout::AvisoVolver, {}},
    {Texto::Msg_EmuYaAñadido1, Layout::AvisoVolver, {}},
    {Texto::Msg_YaAñadido1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoEmuLD1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoEXE1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoDIR1, Layout::AvisoVolver, {}},
    {Texto::Msg_Casillas1, Layout::AvisoVolver, {}},
    {Texto::Msg_AyudaNoEnc1, Layout::AvisoVolver, {}},
    {Texto::Msg_CFGNoEnc1, Layout::AvisoVolver, {}},
    {Texto::Msg_NingunaROM1, Layout::AvisoVolver, {}},
    {Texto::Msg_ZipSinRoms1, Layout::AvisoVolver, {}},
    {Texto::Msg_JuegoOpcion1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoGuardNombre1, Layout::AvisoVolver, {}},
    {Texto::Msg_NoComillas1, Layout::AvisoVolver, {}},
    {Texto::Msg_SisNoValido1, Layout::AvisoVolver, {}},
    {Texto::Msg_EmuNoValido1, Layout::AvisoVolver, {}},
    {Texto::Msg_NomIlegible1, Layout::AvisoVolver, {}},
    {Texto::Msg_SinMAME1, Layout::AvisoVolver, {}},
    {Texto::Msg_ImpNada1, Layout::AvisoVolver, {}},
    {Texto::Msg_GrabacionOK1, Layout::AvisoAceptar, {}},
    {Texto::Msg_ArchGrande1, Layout::AvisoAceptar, {}},
    {Texto::Msg_SisNoWeb1, Layout::AvisoAceptar, {}},
    {Texto::Msg_EmuNoWeb1, Layout::AvisoAceptar, {}},
    {Texto::Msg_CFGGrabada1, Layout::AvisoAceptar, {}},
};

// The box as the program arranges it for the text, with the language's captions.
std::unique_ptr<kv::Caja> cajaCon(Layout disposicion, const QString &texto, const kv::TextosIdioma &t)
{
    // Built on the heap because a dialog cannot be copied out. The title is left empty, and the
    // captions come from the language so that their widths are the real ones.
    return std::make_unique<kv::Caja>(
        kv::Caja::Pregunta{disposicion, {}, texto, t[Texto::TXT_Aceptar], t[Texto::TXT_Volver]}, nullptr);
}

// The label of the layout that shows the text.
QLabel *etiquetaMostrada(const kv::Caja &caja)
{
    // isVisibleTo(&caja) answers for a box that was never shown, where isVisible() would always be
    // false.
    QLabel *texto1 = hijo<QLabel>(&caja, u"Texto1"_s);
    // Texto2 when Texto1 is hidden in this layout.
    return texto1->isVisibleTo(&caja) ? texto1 : hijo<QLabel>(&caja, u"Texto2"_s);
}

::testing::AssertionResult cabe(const QLabel *label, const QString &texto)
{
    // A label may reach past the box's edge: only what lies inside the box can be read.
    const QRect caja =
        label->contentsRect() & QRect(label->mapFromParent(QPoint(0, 0)), label->parentWidget()->size());
    // The text is word-wrapped inside the readable area, and the rectangle it needs is measured.
    // If that area is 200 pixels wide, the text fails when its wrapped height or widest line goes
    // past the area.
    const QRect ocupado =
        QFontMetrics(label->font())
            .boundingRect(caja, static_cast<int>(label->alignment()) | Qt::TextWordWrap, texto);
    // Both sides must fit; a text that wraps within the width but needs more lines than the height
    // allows still fails.
    if (ocupado.width() <= caja.width() && ocupado.height() <= caja.height())
        return ::testing::AssertionSuccess();
    // The message gives the family of the font actually used, because a substituted font changes
    // every measure.
    return ::testing::AssertionFailure()
           << "needs " << ocupado.width() << 'x' << ocupado.height() << ", has " << caja.width() << 'x'
           << caja.height() << " in " << QFontInfo(label->font()).family().toStdString();
}

// The text's last line ends above the pictures, where the focus frame of the one that has the
// keyboard is drawn, and the pictures' captions stay inside the box.
::testing::AssertionResult libreDeBotones(const kv::Caja &caja, const QLabel *label, const QString &texto)
{
    // The bottom of the wrapped text, in the box's coordinates: the label's y plus the last pixel
    // row the text covers inside the label.
    const int abajo =
        label->y() + QFontMetrics(label->font())
                         .boundingRect(label->contentsRect(),
                                       static_cast<int>(label->alignment()) | Qt::TextWordWrap, texto)
                         .bottom();
    // Each picture is paired with its caption label.
    for (const auto &[boton, rotulo] :
         {std::pair{u"Aceptar2"_s, u"TXT_Aceptar"_s}, {u"Flecha2"_s, u"TXT_Volver"_s}}) {
        const QWidget *picture = hijo(&caja, boton);
        // Pictures the layout hides are skipped; AvisoVolver, for example, checks only Flecha2.
        if (!picture->isVisibleTo(&caja))
            continue;
        // The picture must begin strictly below the text's last pixel row, leaving room for the
        // focus frame.
        if (picture->y() <= abajo)
            return ::testing::AssertionFailure() << "the text ends at " << abajo << ", "
                                                 << boton.toStdString() << " begins at " << picture->y();
        // bottom() is the caption's last pixel row, so that row must be less than the height to
        // lie inside the box.
        if (hijo(&caja, rotulo)->geometry().bottom() >= caja.height())
            return ::testing::AssertionFailure() << rotulo.toStdString() << " runs out of the box";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Sizes measured in the other tests only mean something if this passes.
TEST(BoxFit, TheFontsTheBoxesAskForAreTheOnesDrawn)
{
    // A test on a stand-in font of other widths would prove nothing about the user's screen.
    kv::Caja caja({}, nullptr);
    // Accepts either an exact match for the requested font or Liberation Sans as the one resolved.
    EXPECT_TRUE(QFontInfo(hijo<QLabel>(&caja, u"Texto1"_s)->font()).exactMatch() ||
                QFontInfo(hijo<QLabel>(&caja, u"Texto1"_s)->font()).family() == u"Liberation Sans"_s)
        << QFontInfo(hijo<QLabel>(&caja, u"Texto1"_s)->font()).family().toStdString();
}

// Every box text in each of the three language files must fit the label its layout shows and stay
// clear of the pictures.
TEST(BoxFit, EveryBoxTextOfEveryLanguageFitsItsLabel)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::TextosIdioma t;
        // A language file that fails to load stops the whole test, since every later check would
        // run on empty texts.
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, t).ok())
            << archivo.toStdString();
        for (const Cuerpo &c : kCuerpos) {
            // For example, the text of Msg_BorrarSis1 followed by "Master System?".
            const QString texto = t[c.clave] + c.detras;
            const auto caja = cajaCon(c.disposicion, texto, t);
            const QLabel *label = etiquetaMostrada(*caja);
            EXPECT_TRUE(cabe(label, texto))
                << archivo.toStdString() << ' ' << kv::nombreClave(c.clave).toStdString() << ": "
                << texto.toStdString();
            EXPECT_TRUE(libreDeBotones(*caja, label, texto))
                << archivo.toStdString() << ' ' << kv::nombreClave(c.clave).toStdString();
        }
        // A Pregunta box shows both pictures, so both captions are measured against their own
        // labels.
        const auto caja = cajaCon(Layout::Pregunta, QString(), t);
        for (const QLabel *caption :
             {hijo<QLabel>(caja.get(), u"TXT_Aceptar"_s), hijo<QLabel>(caja.get(), u"TXT_Volver"_s)})
            EXPECT_TRUE(cabe(caption, caption->text()))
                << archivo.toStdString() << ": " << caption->text().toStdString();
    }
}

// Each conversion report, in each language, must fit its label and end above the accept picture.
TEST(BoxFit, TheConversionReportShowsEveryLineAboveItsButton)
{
    using M = kv::MotivoFallo;
    // Four results with different counts, one for each failure reason listed.
    const kv::ResultadoConversion informes[] = {
        {1, 0, M::Ninguno}, {7, 5, M::Ilegible}, {0, 5, M::NoEscribible}, {100, 100, M::FalloConvertidor}};
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::TextosIdioma t;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, t).ok())
            << archivo.toStdString();
        for (const kv::ResultadoConversion &r : informes) {
            // The report text comes from the same function the program uses, so the test measures
            // what is really shown.
            const QString texto = kv::informeConversion(t, r);
            const auto caja = cajaCon(Layout::Informe, texto, t);
            const QLabel *label = etiquetaMostrada(*caja);
            EXPECT_TRUE(cabe(label, texto)) << archivo.toStdString() << ": " << texto.toStdString();
            // Nothing of it lies under the accept picture, which stays inside the box.
            EXPECT_GT(hijo<kv::BotonImagen>(caja.get(), u"Aceptar2"_s)->y(), label->geometry().bottom())
                << texto.toStdString();
            // The caption under the picture must also end within the box's height.
            EXPECT_LE(hijo<QLabel>(caja.get(), u"TXT_Aceptar"_s)->geometry().bottom(), caja->height())
                << texto.toStdString();
        }
    }
}

// The report of imported names, built from a fixed set of counts, several of them five digits
// long, must fit its label above the accept picture.
TEST(BoxFit, TheImportReportShowsEveryLineAboveItsButton)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::TextosIdioma t;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, t).ok())
            << archivo.toStdString();
        const QString texto = kv::textoInformeNombres(t, {45294, 40000, 12345, 999, false, {}});
        const auto caja = cajaCon(Layout::Informe, texto, t);
        const QLabel *label = etiquetaMostrada(*caja);
        EXPECT_TRUE(cabe(label, texto)) << archivo.toStdString() << ": " << texto.toStdString();
        EXPECT_GT(hijo<kv::BotonImagen>(caja.get(), u"Aceptar2"_s)->y(), label->geometry().bottom())
            << texto.toStdString();
    }
}

// On the utilities window, every TXT_ caption must fit its label and every button's text must fit
// its button.
TEST(BoxFit, TheUtilitiesCaptionsFitTheirControls)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::Modulo m;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, m.textos).ok());
        kv::Utilidades utilidades(m, std::nullopt, std::nullopt, nullptr);
        for (const QLabel *label : utilidades.findChildren<QLabel *>()) {
            // Only labels whose names start with TXT_ are checked; the others are not captions.
            if (label->objectName().startsWith(u"TXT_"_s)) {
                EXPECT_TRUE(cabe(label, label->text()))
                    << archivo.toStdString() << ' ' << label->objectName().toStdString();
            }
        }
        // A button's text needs 8 pixels beyond its own width.
        for (const QPushButton *boton : utilidades.findChildren<QPushButton *>())
            EXPECT_LE(boton->fontMetrics().horizontalAdvance(boton->text()) + 8, boton->width())
                << archivo.toStdString() << ' ' << boton->objectName().toStdString();
    }
}

// On the first options window, the TXT_ captions must fit and every window size in Combo3 must fit
// the combo.
TEST(BoxFit, TheOptionsCaptionsAndWindowSizesFit)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::Modulo m;
        // The program folder and language file are set before the window is built, since it takes
        // its lists from them.
        m.carpetaPrograma = QStringLiteral(KAVELINTO_DATA_DIR);
        m.configuracion.ArchivoIdioma = archivo;
        ASSERT_TRUE(kv::cargarIdioma(m.carpetaPrograma, archivo, m.textos).ok());
        kv::Opciones1 opciones(m, nullptr);
        for (const QLabel *label : opciones.findChildren<QLabel *>()) {
            if (label->objectName().startsWith(u"TXT_"_s)) {
                EXPECT_TRUE(cabe(label, label->text()))
                    << archivo.toStdString() << ' ' << label->objectName().toStdString();
            }
        }
        const auto *tamanos = hijo<QComboBox>(&opciones, u"Combo3"_s);
        ASSERT_GE(tamanos->count(), 2) << "100 % and Fill the screen, at least";
        // Each item's text needs 24 pixels beyond its width to fit the combo.
        for (int i = 0; i < tamanos->count(); ++i)
            EXPECT_LE(tamanos->fontMetrics().horizontalAdvance(tamanos->itemText(i)) + 24, tamanos->width())
                << archivo.toStdString() << ' ' << tamanos->itemText(i).toStdString();
    }
}

// Step two's notice, in each language, must fit with each possible second paragraph, measured with
// the longest package name from the shipped presets.
TEST(BoxFit, StepTwosNoticeShowsItsTwoParagraphs)
{
    // The longest package name among the presets that come with the program.
    QString paquete;
    // value() expects the preset file to have been read.
    const QStringList presets = kv::readTextLines(QStringLiteral(KAVELINTO_DATA_DIR "/Kaveli.pre")).value();
    for (const QString &linea : presets) {
        // Lines that leerLineaPreajuste cannot read are skipped; of the rest, the longest package
        // name is kept.
        if (const std::optional<kv::LineaPreajuste> p = kv::leerLineaPreajuste(linea);
            p && p->preajuste.paquete.size() > paquete.size())
            paquete = p->preajuste.paquete;
    }
    // An empty name would make the third paragraph shorter than any real one.
    ASSERT_FALSE(paquete.isEmpty());
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::Modulo m;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, m.textos).ok());
        const kv::TextosIdioma &t = m.textos;
        for (const Texto clase : {Texto::TXT_AvisoNuevo, Texto::TXT_AvisoTipo0, Texto::TXT_AvisoTipo1}) {
            // AvisoTipo0 maps to 0, AvisoTipo1 to 1, and AvisoNuevo to 2.
            const int numero = clase == Texto::TXT_AvisoTipo0 ? 0 : clase == Texto::TXT_AvisoTipo1 ? 1 : 2;
            kv::Configuracion2 paso2(m, u"S"_s, u"E"_s, {}, numero, u"Back"_s, nullptr);
            // Three possible second paragraphs. The last places the package name between the
            // TXT_NoInstaladoI and TXT_NoInstaladoD texts.
            for (const QString &segundo : QStringList{
                     t[Texto::TXT_AvisoHallado], t[Texto::TXT_AvisoPreajuste],
                     t[Texto::TXT_NoInstaladoI] + u' ' + paquete + u' ' + t[Texto::TXT_NoInstaladoD]}) {
                // Two line breaks give an empty line between the two paragraphs.
                const QString texto = t[clase] + u"\n\n"_s + segundo;
                EXPECT_TRUE(cabe(hijo<QLabel>(&paso2, u"TXT_Aviso"_s), texto))
                    << archivo.toStdString() << ": " << texto.toStdString();
            }
        }
    }
}

// The notice about cut text, in each language, must fit the AvisoVolver box.
TEST(BoxFit, TheNoticeOfACutPasteFitsInEveryLanguage)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::TextosIdioma t;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, t).ok());
        // The number a text box holds unless told otherwise, the longest it can be.
        const QString texto = kv::textoRecorte(t, 32767);
        // The box is built with the notice's text so that etiquetaMostrada finds the label it
        // uses.
        const auto caja = cajaCon(Layout::AvisoVolver, texto, t);
        EXPECT_TRUE(cabe(etiquetaMostrada(*caja), texto))
            << archivo.toStdString() << ": " << texto.toStdString();
    }
}

// On step two, every TXT_ caption in each language must fit its label.
TEST(BoxFit, StepTwosCaptionsFitTheirLabels)
{
    for (const QString &archivo : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::Modulo m;
        ASSERT_TRUE(kv::cargarIdioma(QStringLiteral(KAVELINTO_DATA_DIR), archivo, m.textos).ok());
        // The full form, with the special cases.
        kv::Configuracion2 paso2(m, u"S"_s, u"E"_s, {}, 1, m.textos[Texto::TXT_Volver], nullptr);
        // Covers every label of the form, including those of the special cases.
        for (const QLabel *label : paso2.findChildren<QLabel *>()) {
            // The notice has its own test, with what follows it.
            if (label->objectName().startsWith(u"TXT_"_s) && label->objectName() != u"TXT_Aviso"_s) {
                // Each label is measured with the text it was given when the form was built.
                EXPECT_TRUE(cabe(label, label->text()))
                    << archivo.toStdString() << ' ' << label->objectName().toStdString() << ": "
                    << label->text().toStdString();
            }
        }
    }
}
