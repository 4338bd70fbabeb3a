/*
 * Checks the answer box kv::Caja and the detail box kv::CajaDetalle from the user's side. Each
 * Caja test builds a box from a Pregunta with the pregunta helper. It hands its key presses and
 * checks to whenModal, then calls exec(), and reads respuesta() once exec() returns. The layout
 * test instead shows the box and checks which named children are visible and how large it is. The
 * CajaDetalle tests cover literal text, copying the details to the clipboard, the ways the box can
 * and cannot be left, and how the details well grows and scrolls.
 */
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/cajadetalle.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Layout = kv::Caja::Disposicion;

namespace {

// Fills a Pregunta with a fixed title and fixed accept and back captions. The sixth field, valor,
// is the entry's starting text, and it is empty unless given.
kv::Caja::Pregunta pregunta(Layout layout, const QString &texto, const QString &valor = {})
{
    return {layout, u"Title"_s, texto, u"OK"_s, u"Back"_s, valor};
}

}  // namespace

// Each row gives a layout, a starting value, whether the back arrow is pressed, and the answer
// expected. Accepting yields the entry's text, or an empty string where there is no entry. Going
// back yields no answer at all.
TEST(Caja, TheAnswerIsTheEntryWhenAcceptedAndNothingWhenBack)
{
    const struct {
        Layout layout;
        QString valor;
        bool back;
        std::optional<QString> respuesta;
    } rows[] = {
        {Layout::Entrada, u"Cohete"_s, false, u"Cohete"_s},
        {Layout::Entrada, u"typed"_s, true, std::nullopt},
        {Layout::AvisoAceptar, QString(), false, QString()},  // accepted, with nothing to say
        {Layout::Pregunta, QString(), true, std::nullopt},
    };
    for (const auto &r : rows) {
        kv::Caja caja(pregunta(r.layout, u"Name?"_s, r.valor), nullptr);
        whenModal([&](QWidget *) {
            // Escape must not close the box, so the only way out is one of its pictures.
            QTest::keyClick(&caja, Qt::Key_Escape);  // ignored
            EXPECT_TRUE(caja.isVisible());
            // The back arrow is named Flecha2 and the accept picture Aceptar2, so the row picks
            // which one to press.
            click(hijo<kv::BotonImagen>(&caja, r.back ? u"Flecha2"_s : u"Aceptar2"_s));
        });
        caja.exec();
        // The layout is printed as a number so that a failure shows which row failed.
        EXPECT_EQ(caja.respuesta(), r.respuesta) << static_cast<int>(r.layout);
        EXPECT_EQ(caja.windowTitle(), u"Title"_s);
    }
}

// Return pressed in the entry field must accept the box with what was typed.
TEST(Caja, EnterInTheEntryBoxAccepts)
{
    kv::Caja caja(pregunta(Layout::Entrada, u"Name?"_s, u"old"_s), nullptr);
    auto *casilla = hijo<QLineEdit>(&caja, u"Casilla"_s);
    whenModal([&](QWidget *) {
        casilla->setFocus();
        // Lets the focus change take effect before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(casilla->selectedText(), u"old"_s);  // typing replaces the whole text
        // Because "old" is selected, typing over it leaves just "new".
        QTest::keyClicks(casilla, u"new"_s);
        QTest::keyClick(casilla, Qt::Key_Return);
    });
    caja.exec();
    EXPECT_EQ(caja.respuesta(), u"new"_s);
}

// For each layout, the table lists which labels, entry field and pictures show, and the box's
// height in pixels. The width is the same 167 for all five.
TEST(Caja, TheFiveLayouts)
{
    const struct {
        Layout layout;
        bool texto1, casilla, aceptar, volver;
        int height;
    } cases[] = {
        {Layout::Entrada, true, true, true, true, 110},
        {Layout::Pregunta, true, false, true, true, 113},
        {Layout::AvisoVolver, false, false, false, true, 126},
        {Layout::AvisoAceptar, false, false, true, false, 126},
        {Layout::Informe, true, false, true, false, 113},
    };
    for (const auto &c : cases) {
        kv::Caja caja(pregunta(c.layout, u"Body"_s), nullptr);
        // isVisible() is false for a widget that was never shown, so the box has to be shown
        // before the checks.
        caja.show();
        const auto visible = [&](const char16_t *nombre) {
            return hijo(&caja, QString::fromUtf16(nombre))->isVisible();
        };
        EXPECT_EQ(visible(u"Texto1"), c.texto1);
        // Exactly one of the two text labels shows. For example, AvisoVolver puts the body in
        // Texto2 and shows only the back arrow and its caption.
        EXPECT_EQ(visible(u"Texto2"), !c.texto1);
        // Whichever label shows must hold the body text unchanged.
        EXPECT_EQ(hijo<QLabel>(&caja, c.texto1 ? u"Texto1"_s : u"Texto2"_s)->text(), u"Body"_s);
        EXPECT_EQ(visible(u"Casilla"), c.casilla);
        EXPECT_EQ(visible(u"Aceptar2"), c.aceptar);
        EXPECT_EQ(visible(u"TXT_Aceptar"), c.aceptar);
        EXPECT_EQ(visible(u"Flecha2"), c.volver);
        EXPECT_EQ(visible(u"TXT_Volver"), c.volver);
        EXPECT_EQ(caja.height(), c.height);
        EXPECT_EQ(caja.width(), 167);
        // Hidden again before the next layout's box is built.
        caja.hide();
    }
}

namespace {

// The amber frame of a picture that has the keyboard is drawn along its edges.
bool muestraFoco(QWidget *w)
{
    // grab() paints the widget into a pixmap, and only its top pixel row is scanned.
    const QImage imagen = w->grab().toImage();
    for (int x = 0; x < imagen.width(); ++x) {
        // An exact colour match is required, so a blended edge pixel does not count.
        if (imagen.pixel(x, 0) == kv::kAmbar)
            return true;
    }
    // Also reached for an image of width zero.
    return false;
}

}  // namespace

// Without a mouse: each layout starts on its answer, Tab reaches the back arrow (or the only
// picture) with its focus frame showing, and Space presses it.
TEST(Caja, TheKeyboardAnswersEveryLayout)
{
    // Each case gives how many Tabs to press from the starting focus, and whether the back arrow
    // should end up focused. Entrada starts in its entry field, so 1 Tab reaches Aceptar2 and 2
    // Tabs reach Flecha2. Layouts with a single picture keep the focus on it whatever the number
    // of Tabs.
    const struct {
        Layout layout;
        int tabs;
        bool back;
    } cases[] = {
        {Layout::Entrada, 1, false},      {Layout::Entrada, 2, true},       {Layout::Pregunta, 0, false},
        {Layout::Pregunta, 1, true},      {Layout::AvisoVolver, 0, true},   {Layout::AvisoVolver, 1, true},
        {Layout::AvisoAceptar, 0, false}, {Layout::AvisoAceptar, 1, false}, {Layout::Informe, 1, false},
    };
    for (const auto &c : cases) {
        kv::Caja caja(pregunta(c.layout, u"Sure?"_s), nullptr);
        whenModal([&](QWidget *) {
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(caja.focusWidget(), Qt::Key_Tab);
            QWidget *focused = caja.focusWidget();
            ASSERT_TRUE(focused);
            EXPECT_EQ(focused->objectName(), c.back ? u"Flecha2"_s : u"Aceptar2"_s);
            EXPECT_TRUE(muestraFoco(focused)) << static_cast<int>(c.layout);
            QTest::keyClick(focused, Qt::Key_Space);
            // If Space did not close the box, done(0) ends exec() so that the test cannot hang.
            if (caja.isVisible()) {
                ADD_FAILURE() << "the box is still open";
                caja.done(0);
            }
        });
        caja.exec();
        // There must be no answer exactly when the back arrow was pressed.
        EXPECT_EQ(!caja.respuesta().has_value(), c.back) << static_cast<int>(c.layout) << ' ' << c.tabs;
    }
}

// Opens the box through kv::mostrarMensaje, with only the accept caption set in the language
// texts.
TEST(CajaDetalle, ShowsTheDetailAsWrittenForCopyingAndIsLeftOnlyThroughItsPicture)
{
    kv::TextosIdioma t;
    t.set(kv::Texto::TXT_Aceptar, u"OK"_s);
    // A folder or an emulator's words may look like markup; they must read as they are.
    const QString texto = u"Cannot read <b>this</b>:"_s;
    const QString detalle = u"/roms/<b>arcade</b>\n\nmissing <rom>"_s;
    bool answered = false;
    whenModal([&](QWidget *ventana) {
        // qobject_cast gives null if the modal window is some other class, and the assertion stops
        // there.
        auto *caja = qobject_cast<kv::CajaDetalle *>(ventana);
        ASSERT_TRUE(caja);
        EXPECT_EQ(caja->windowTitle(), u"Title"_s);
        // Plain text format makes "<b>" show as written instead of as bold.
        EXPECT_EQ(hijo<QLabel>(caja, u"Texto"_s)->textFormat(), Qt::PlainText);
        EXPECT_EQ(hijo<QLabel>(caja, u"Texto"_s)->text(), texto);
        EXPECT_EQ(hijo<QLabel>(caja, u"TXT_Aceptar"_s)->text(), u"OK"_s);
        auto *well = hijo<QPlainTextEdit>(caja, u"Detalle"_s);
        EXPECT_EQ(well->toPlainText(), detalle);
        EXPECT_TRUE(well->isReadOnly());
        // Selected from the keyboard and copied, the details reach the clipboard whole.
        QTest::keyClick(caja->focusWidget(), Qt::Key_Tab);
        // One Tab from the starting focus must land in the details well.
        ASSERT_EQ(caja->focusWidget(), well);
        // Ctrl+A and then Ctrl+C, so the clipboard must hold the whole text, including the blank
        // line and "<rom>".
        QTest::keyClick(well, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(well, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), detalle);

        // Neither Escape nor close() may shut the box.
        QTest::keyClick(well, Qt::Key_Escape);
        caja->close();
        EXPECT_TRUE(caja->isVisible());
        QTest::keyClick(well, Qt::Key_Return);  // Enter in the details is no answer
        EXPECT_TRUE(caja->isVisible());
        // Tab goes from the well to the accept picture, and Space on it is the way out.
        QTest::keyClick(well, Qt::Key_Tab);
        ASSERT_EQ(caja->focusWidget()->objectName(), u"Aceptar2"_s);
        QTest::keyClick(caja->focusWidget(), Qt::Key_Space);
        // answered is true only if Space closed the box; otherwise done(0) ends it by force.
        answered = !caja->isVisible();
        if (!answered)
            caja->done(0);
    });
    // The lambda's checks run on the box this call shows, and answered is read once the call
    // returns.
    kv::mostrarMensaje(t, nullptr, u"Title"_s, texto, detalle);
    EXPECT_TRUE(answered);
}

// The well takes the lines the details need, up to a screenful that then scrolls and shows its
// end, and is not there without details; the picture and its caption follow inside the box.
TEST(CajaDetalle, TheWellFitsTheDetails)
{
    // One long line, repeated and joined, to build details of growing size.
    const QString linea = u"galmidw.v NOT FOUND (tried in galaxian) while checking the set"_s;
    const struct {
        QString detalle;
        // pozo says whether the well shows, and barra whether its text must scroll.
        bool pozo;
        bool barra;
    } cases[] = {
        {QString(), false, false},
        {u"/home/user/.local/share/kavelinto/Kaveli.rom"_s, true, false},
        {QStringList(4, linea).join(u'\n'), true, false},
        {QStringList(12, linea + u' ' + linea).join(u'\n'), true, true},
    };
    // The cases are in growing order because each box must be taller than the one before. Empty
    // details, then one path, then 4 lines, then 12 doubled lines.
    int alturaAnterior = 0;
    for (const auto &c : cases) {
        kv::CajaDetalle caja({u"Title"_s, u"The emulator quit with exit status 2."_s, c.detalle, u"OK"_s},
                             nullptr);
        caja.show();
        QCoreApplication::processEvents();
        auto *well = hijo<QPlainTextEdit>(&caja, u"Detalle"_s);
        // The accept picture must sit below the well when there is one, and below the Texto label
        // otherwise.
        const QWidget *texto = c.pozo ? static_cast<QWidget *>(well) : hijo(&caja, u"Texto"_s);
        EXPECT_EQ(well->isVisible(), c.pozo) << c.detalle.toStdString();
        // A scroll bar maximum above zero means the text is taller than the well.
        EXPECT_EQ(well->verticalScrollBar()->maximum() > 0, c.barra) << c.detalle.toStdString();
        // Where there is more, the last lines show: a program's last words say why it failed.
        EXPECT_EQ(well->verticalScrollBar()->value(), well->verticalScrollBar()->maximum());
        // Nothing of the well or text may lie under the accept picture.
        EXPECT_GT(hijo(&caja, u"Aceptar2"_s)->y(), texto->geometry().bottom());
        EXPECT_LE(hijo(&caja, u"TXT_Aceptar"_s)->geometry().bottom(), caja.height());
        // Taller with more to show, and never taller than the main window.
        EXPECT_GT(caja.height(), alturaAnterior);
        EXPECT_LE(caja.height(), 381);
        alturaAnterior = caja.height();
    }
}
