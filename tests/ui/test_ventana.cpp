/*
 * Checks how skinned dialogs answer a close request from the window system. A Caja question box
 * and the first-installation chooser refuse that request and Escape, and end as Accepted only
 * through their Aceptar2 child. A DialogoMosaico is closed by the request, and its exec returns
 * Rejected.
 */
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/primerainstalacion.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The request a click on the frame's close button makes: it goes through the window system,
// and says whether the window accepted it.
bool closeFromWindowManager(QWidget *window)
{
    return window->windowHandle()->close();
}

}  // namespace

TEST(DialogoSkin, ProtectedDialogsEndOnlyThroughTheirPictures)
{
    ProgramFolder folder;
    kv::Caja caja({kv::Caja::Disposicion::Pregunta, u"Title"_s, u"Sure?"_s, u"OK"_s, u"Back"_s}, nullptr);
    kv::PrimeraInstalacion chooser(folder.path(), 0);
    const struct {
        QDialog *dialog;
        QWidget *ok;
    } cases[] = {{&caja, hijo(&caja, u"Aceptar2"_s)}, {&chooser, hijo(&chooser, u"Aceptar2"_s)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog->metaObject()->className());
        // Starts true so that the EXPECT_FALSE(closed) below fails if the callback given to
        // whenModal never runs.
        bool closed = true;
        whenModal([&](QWidget *open) {
            ASSERT_EQ(open, c.dialog);
            closed = closeFromWindowManager(open);
            QTest::keyClick(open, Qt::Key_Escape);
            EXPECT_TRUE(open->isVisible());
            click(c.ok);
        });
        EXPECT_EQ(c.dialog->exec(), QDialog::Accepted);
        EXPECT_FALSE(closed);
    }
}

TEST(DialogoSkin, OtherDialogsCloseWhenTheWindowManagerAsks)
{
    kv::DialogoMosaico dialog(nullptr);
    // Starts false so that the check below fails if the callback never runs.
    bool closed = false;
    whenModal([&](QWidget *open) { closed = closeFromWindowManager(open); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(closed);
}
