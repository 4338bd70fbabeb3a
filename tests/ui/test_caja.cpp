#include "core/modulo.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Layout = kv::Caja::Disposicion;

TEST(Caja, EntradaAcceptedReturnsThePrefilledText)
{
    kv::Modulo m;
    m.RespuestaCaja = u"before"_s;
    kv::Caja caja(m, nullptr);
    caja.disponer(Layout::Entrada, u"Name?"_s, u"OK"_s, u"Back"_s, u"Cohete"_s);
    whenModal([&](QWidget *) { click(caja.Aceptar2); });
    caja.exec();
    EXPECT_EQ(m.RespuestaCaja, u"Cohete"_s);
    EXPECT_EQ(m.Cancelado, 0);
}

TEST(Caja, BackLeavesTheAnswerAndSetsCancelado)
{
    kv::Modulo m;
    m.RespuestaCaja = u"before"_s;
    kv::Caja caja(m, nullptr);
    caja.disponer(Layout::Entrada, u"Name?"_s, u"OK"_s, u"Back"_s, u"typed"_s);
    whenModal([&](QWidget *) {
        QTest::keyClick(&caja, Qt::Key_Escape);  // ignored
        EXPECT_TRUE(caja.isVisible());
        click(caja.Flecha2);
    });
    caja.exec();
    EXPECT_EQ(m.RespuestaCaja, u"before"_s);
    EXPECT_EQ(m.Cancelado, 1);
}

TEST(Caja, EnterInTheEntryBoxAccepts)
{
    kv::Modulo m;
    kv::Caja caja(m, nullptr);
    caja.disponer(Layout::Entrada, u"Name?"_s, u"OK"_s, u"Back"_s, u"old"_s);
    whenModal([&](QWidget *) {
        caja.Casilla->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(caja.Casilla->selectedText(), u"old"_s);  // typing replaces the whole text
        QTest::keyClicks(caja.Casilla, u"new"_s);
        QTest::keyClick(caja.Casilla, Qt::Key_Return);
    });
    caja.exec();
    EXPECT_EQ(m.RespuestaCaja, u"new"_s);
    EXPECT_EQ(m.Cancelado, 0);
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
        kv::Modulo m;
        kv::Caja caja(m, nullptr);
        caja.disponer(c.layout, u"Body"_s, u"OK"_s, u"Back"_s);
        caja.show();
        EXPECT_EQ(caja.Texto1->isVisible(), c.texto1);
        EXPECT_EQ(caja.Texto2->isVisible(), !c.texto1);
        EXPECT_EQ((c.texto1 ? caja.Texto1 : caja.Texto2)->text(), u"Body"_s);
        EXPECT_EQ(caja.Casilla->isVisible(), c.casilla);
        EXPECT_EQ(caja.Aceptar2->isVisible(), c.aceptar);
        EXPECT_EQ(caja.TXT_Aceptar->isVisible(), c.aceptar);
        EXPECT_EQ(caja.Flecha2->isVisible(), c.volver);
        EXPECT_EQ(caja.TXT_Volver->isVisible(), c.volver);
        EXPECT_EQ(caja.height(), c.height);
        EXPECT_EQ(caja.width(), 167);
        caja.hide();
    }
}

TEST(Caja, AvisoAceptarAcceptedGivesAnEmptyAnswer)
{
    kv::Modulo m;
    m.RespuestaCaja = u"before"_s;
    m.Cancelado = 1;
    kv::Caja caja(m, nullptr);
    EXPECT_EQ(m.Cancelado, 0);
    caja.disponer(Layout::AvisoAceptar, u"Saved."_s, u"OK"_s, u"Back"_s);
    whenModal([&](QWidget *) { click(caja.Aceptar2); });
    caja.exec();
    EXPECT_EQ(m.RespuestaCaja, QString());
}

// Without a mouse: each layout starts on its answer, Tab reaches the other picture and Space
// presses the focused one.
TEST(Caja, TheKeyboardAnswersEveryLayout)
{
    const struct {
        Layout layout;
        bool tabFirst;
        int cancelado;
    } cases[] = {
        {Layout::Pregunta, false, 0},     {Layout::Pregunta, true, 1}, {Layout::AvisoVolver, false, 1},
        {Layout::AvisoAceptar, false, 0}, {Layout::Informe, false, 0},
    };
    for (const auto &c : cases) {
        kv::Modulo m;
        kv::Caja caja(m, nullptr);
        caja.disponer(c.layout, u"Sure?"_s, u"OK"_s, u"Back"_s);
        whenModal([&](QWidget *) {
            QWidget *focused = caja.focusWidget();
            ASSERT_TRUE(focused);
            if (c.tabFirst) {
                QTest::keyClick(focused, Qt::Key_Tab);
                focused = caja.focusWidget();
            }
            QTest::keyClick(focused, Qt::Key_Space);
            if (caja.isVisible()) {
                ADD_FAILURE() << "the box is still open";
                caja.done(0);
            }
        });
        caja.exec();
        EXPECT_EQ(m.Cancelado, c.cancelado) << static_cast<int>(c.layout) << c.tabFirst;
    }
}

TEST(Message, TheDetailFromOutsideIsShownAsWritten)
{
    kv::TextosIdioma t;
    t.set(kv::Texto::TXT_Aceptar, u"OK"_s);
    // A folder or an emulator's words may look like markup; they must read as they are.
    const QString detail = u"/roms/<b>arcade</b>\n\nmissing <rom>"_s;
    QString shown;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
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
