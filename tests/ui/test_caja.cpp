#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/skin.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Layout = kv::Caja::Disposicion;

namespace {

kv::Caja::Pregunta pregunta(Layout layout, const QString &texto, const QString &valor = {})
{
    return {layout, u"Title"_s, texto, u"OK"_s, u"Back"_s, valor};
}

}  // namespace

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
            QTest::keyClick(&caja, Qt::Key_Escape);  // ignored
            EXPECT_TRUE(caja.isVisible());
            click(hijo<kv::BotonImagen>(&caja, r.back ? u"Flecha2"_s : u"Aceptar2"_s));
        });
        caja.exec();
        EXPECT_EQ(caja.respuesta(), r.respuesta) << static_cast<int>(r.layout);
        EXPECT_EQ(caja.windowTitle(), u"Title"_s);
    }
}

TEST(Caja, EnterInTheEntryBoxAccepts)
{
    kv::Caja caja(pregunta(Layout::Entrada, u"Name?"_s, u"old"_s), nullptr);
    auto *casilla = hijo<QLineEdit>(&caja, u"Casilla"_s);
    whenModal([&](QWidget *) {
        casilla->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(casilla->selectedText(), u"old"_s);  // typing replaces the whole text
        QTest::keyClicks(casilla, u"new"_s);
        QTest::keyClick(casilla, Qt::Key_Return);
    });
    caja.exec();
    EXPECT_EQ(caja.respuesta(), u"new"_s);
}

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
        caja.show();
        const auto visible = [&](const char16_t *nombre) {
            return hijo(&caja, QString::fromUtf16(nombre))->isVisible();
        };
        EXPECT_EQ(visible(u"Texto1"), c.texto1);
        EXPECT_EQ(visible(u"Texto2"), !c.texto1);
        EXPECT_EQ(hijo<QLabel>(&caja, c.texto1 ? u"Texto1"_s : u"Texto2"_s)->text(), u"Body"_s);
        EXPECT_EQ(visible(u"Casilla"), c.casilla);
        EXPECT_EQ(visible(u"Aceptar2"), c.aceptar);
        EXPECT_EQ(visible(u"TXT_Aceptar"), c.aceptar);
        EXPECT_EQ(visible(u"Flecha2"), c.volver);
        EXPECT_EQ(visible(u"TXT_Volver"), c.volver);
        EXPECT_EQ(caja.height(), c.height);
        EXPECT_EQ(caja.width(), 167);
        caja.hide();
    }
}

namespace {

// The amber frame of a picture that has the keyboard is drawn along its edges.
bool muestraFoco(QWidget *w)
{
    const QImage imagen = w->grab().toImage();
    for (int x = 0; x < imagen.width(); ++x) {
        if (imagen.pixel(x, 0) == kv::kAmbar)
            return true;
    }
    return false;
}

}  // namespace

// Without a mouse: each layout starts on its answer, Tab reaches the back arrow (or the only
// picture) with its focus frame showing, and Space presses it.
TEST(Caja, TheKeyboardAnswersEveryLayout)
{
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
            if (caja.isVisible()) {
                ADD_FAILURE() << "the box is still open";
                caja.done(0);
            }
        });
        caja.exec();
        EXPECT_EQ(!caja.respuesta().has_value(), c.back) << static_cast<int>(c.layout) << ' ' << c.tabs;
    }
}

TEST(Message, TheDetailFromOutsideIsShownAsWritten)
{
    kv::TextosIdioma t;
    t.set(kv::Texto::TXT_Aceptar, u"OK"_s);
    // A folder or an emulator's words may look like markup; they must read as they are.
    const QString detail = u"/roms/<b>arcade</b>\n\nmissing <rom>"_s;
    QString shown;
    whenModal([&](QWidget *ventana) {
        auto *box = qobject_cast<QMessageBox *>(ventana);
        ASSERT_TRUE(box);
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        shown = label->text();
        box->accept();
    });
    kv::mostrarMensaje(t, nullptr, u"Title"_s, u"Text"_s, detail);
    EXPECT_EQ(shown, detail);
}
