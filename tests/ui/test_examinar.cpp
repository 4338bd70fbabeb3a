/*
 * Drives the browsing dialog that kv::examinar opens, in its file, list and folder modes, and
 * checks what it shows and what it returns. The Browse fixture builds a program folder holding
 * emus and roms and sets the three texts the dialog labels itself with. browse() registers a
 * handler with whenModal before calling kv::examinar, so the handler acts on the dialog while the
 * modal call waits. The handler is expected to close the dialog. If it does not, a failure is
 * recorded and the dialog is rejected so the call can return. A returned std::nullopt means the
 * user went back.
 */
#include "core/base/browse.h"
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/examinar.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::ModoExaminar;

namespace {

// A program folder holding "emus" with two programs and a text file, and "roms".
class Browse : public ::testing::Test {
protected:
    ProgramFolder folder;
    kv::Modulo m;
    QString home;

    void SetUp() override
    {
        // Cleaned so that home compares equal to the paths the dialog reports, for example
        // d.carpeta() against home + "/emus" with no trailing or doubled separator.
        home = QDir::cleanPath(folder.path());
        // The program folder is where the dialog opens when the starting folder does not exist, as
        // AStartingFolderThatDoesNotExistStartsInTheProgramFolder checks.
        m.carpetaPrograma = home;
        m.textos.set(kv::Texto::TXT_Examinar, u"Browse..."_s);
        m.textos.set(kv::Texto::TXT_Aceptar, u"OK"_s);
        m.textos.set(kv::Texto::TXT_Volver, u"Back"_s);
        ASSERT_TRUE(QDir(home).mkpath(u"emus"_s));
        ASSERT_TRUE(QDir(home).mkpath(u"roms"_s));
        for (const QString &name : {u"emus/fceux"_s, u"emus/GAME.EXE"_s, u"emus/readme.txt"_s})
            folder.writeBytes(name, "x");
        // Only fceux gets the owner's execute bit. File mode still lists GAME.EXE beside it and
        // leaves out readme.txt, which the first test expects.
        ASSERT_TRUE(QFile::setPermissions(folder.file(u"emus/fceux"_s), QFile::ReadOwner | QFile::ExeOwner));
    }

    // Collects each row's displayed text in order, so a whole list can be compared in one
    // expectation.
    QStringList texts(const QListWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }

    // Runs the dialog, handing the open one to `use`.
    std::optional<QString> browse(ModoExaminar modo, const QString &inicio,
                                  std::function<void(kv::Examinar &)> use)
    {
        // The handler must be registered first, because kv::examinar does not return until the
        // dialog is closed.
        whenModal([use](QWidget *modal) {
            auto *dialog = qobject_cast<kv::Examinar *>(modal);
            ASSERT_NE(dialog, nullptr);
            use(*dialog);
            if (dialog->isVisible()) {  // a failed step must not leave the test waiting
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
        // The dialog has no parent. The optional holds the chosen path, or nothing when the dialog
        // was left without an answer.
        return kv::examinar(m, nullptr, modo, inicio);
    }
};

}  // namespace

TEST_F(Browse, FileModeWithTheKeyboardOpensAFolderAndReturnsTheChosenProgram)
{
    // The start names a file that does not exist directly under home. The dialog opens at the
    // folder part, so d.carpeta() is home itself.
    const auto chosen = browse(ModoExaminar::Archivo, home + u"/old-emulator"_s, [&](kv::Examinar &d) {
        EXPECT_EQ(d.windowTitle(), u"Browse..."_s);
        EXPECT_EQ(hijo<QLabel>(&d, u"TXT_Aceptar"_s)->text(), u"OK"_s);
        EXPECT_EQ(hijo<QLabel>(&d, u"TXT_Volver"_s)->text(), u"Back"_s);
        // The file list makes the dialog 265 wide. In folder mode the list is hidden and the width
        // is 144.
        EXPECT_EQ(d.width(), 265);
        EXPECT_TRUE(hijo<QListWidget>(&d, u"Archivos"_s)->isVisible());
        EXPECT_EQ(d.carpeta(), home);
        EXPECT_EQ(hijo<QComboBox>(&d, u"Discos"_s)->currentText(),
                  u"/"_s);  // the temporary folder lies under the root
        EXPECT_EQ(d.focusWidget(), hijo<QListWidget>(&d, u"Directorios"_s));

        // The folder list shows the path down to the open folder, then its sub-folders.
        const QStringList folders = texts(hijo<QListWidget>(&d, u"Directorios"_s));
        // The folder list first holds one entry per ancestor of home, starting with "/", then
        // home's sub-folders. With a depth of 3, rows 0 to 2 are the path, emus is row 3 and roms
        // is row 4. The current row is 2, the last entry of the path.
        const qsizetype depth = kv::ancestors(home).size();
        EXPECT_EQ(folders.mid(depth), (QStringList{u"emus"_s, u"roms"_s}));
        EXPECT_EQ(folders.first(), u"/"_s);
        EXPECT_EQ(hijo<QListWidget>(&d, u"Directorios"_s)->currentRow(), depth - 1);

        // Typing a name finds the folder: the indent is not part of it.
        QTest::keyClicks(hijo<QListWidget>(&d, u"Directorios"_s), u"roms"_s);
        // Typing the name lands on roms even though rows are indented.
        EXPECT_EQ(hijo<QListWidget>(&d, u"Directorios"_s)->currentItem()->text(), u"roms"_s);
        // Up moves from roms to emus. Return then opens emus, and the file list refills with that
        // folder's programs.
        QTest::keyClick(hijo<QListWidget>(&d, u"Directorios"_s), Qt::Key_Up);
        QTest::keyClick(hijo<QListWidget>(&d, u"Directorios"_s), Qt::Key_Return);
        EXPECT_EQ(d.carpeta(), home + u"/emus"_s);
        EXPECT_EQ(texts(hijo<QListWidget>(&d, u"Archivos"_s)), (QStringList{u"fceux"_s, u"GAME.EXE"_s}));

        // Tab moves focus from the folder list to the file list. The ASSERT stops the handler if
        // it did not, because the keys below would go to the wrong list.
        QTest::keyClick(hijo<QListWidget>(&d, u"Directorios"_s), Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), hijo<QListWidget>(&d, u"Archivos"_s));
        QTest::keyClick(hijo<QListWidget>(&d, u"Archivos"_s), Qt::Key_Down);
        QTest::keyClick(hijo<QListWidget>(&d, u"Archivos"_s), Qt::Key_Down);
        // Two Downs end on GAME.EXE, the second row. Return accepts it and closes the dialog.
        QTest::keyClick(hijo<QListWidget>(&d, u"Archivos"_s), Qt::Key_Return);
    });
    // The answer is the open folder joined to the file's name.
    EXPECT_EQ(chosen, home + u"/emus/GAME.EXE"_s);
}

TEST_F(Browse, ListModeShowsEveryFileAndEnterTakesTheOneItIsOn)
{
    // names.dat matches nothing the file mode lists. List mode still shows it, together with
    // readme.txt and the non-executable GAME.EXE.
    folder.writeBytes(u"emus/names.dat"_s, "<datafile/>");
    const auto chosen = browse(ModoExaminar::Lista, home + u"/emus/"_s, [&](kv::Examinar &d) {
        EXPECT_EQ(texts(hijo<QListWidget>(&d, u"Archivos"_s)),
                  (QStringList{u"fceux"_s, u"GAME.EXE"_s, u"names.dat"_s, u"readme.txt"_s}));
        // The keyboard can make a file current without selecting it: Enter still takes it.
        auto *archivos = hijo<QListWidget>(&d, u"Archivos"_s);
        archivos->setFocus();
        // NoUpdate makes row 0 current without selecting it. The empty selection then proves that
        // Enter takes the current row, not the selected one.
        archivos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        ASSERT_TRUE(archivos->selectedItems().isEmpty());
        QTest::keyClick(archivos, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, home + u"/emus/fceux"_s);
    // Accepting without a file chooses nothing.
    EXPECT_EQ(browse(ModoExaminar::Lista, home + u"/emus/"_s,
                     [](kv::Examinar &d) { click(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s)); }),
              std::nullopt);
}

TEST_F(Browse, AcceptingWithoutAFileGivesTheFolderAndOneSeparator)
{
    // For each start in Archivo mode with no file chosen, the expected answer is the folder plus
    // exactly one separator.
    const struct {
        QString inicio, chosen;
    } cases[] = {
        {home + u"/emus/"_s, home + u"/emus/"_s},
        {u"/fceux"_s, u"/"_s},
    };
    // "/fceux" opens at "/". Because the root already ends in a separator, the answer is "/" and
    // not "//".
    for (const auto &c : cases) {
        const auto chosen = browse(ModoExaminar::Archivo, c.inicio,
                                   [](kv::Examinar &d) { click(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s)); });
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(Browse, FolderModeIsNarrowWithoutFilesAndReturnsTheOpenFolder)
{
    const auto chosen = browse(ModoExaminar::Carpeta, home + u"/roms"_s, [](kv::Examinar &d) {
        // Folder mode hides the file list, which narrows the dialog to 144 from the 265 of file
        // mode.
        EXPECT_EQ(d.width(), 144);
        EXPECT_FALSE(hijo<QListWidget>(&d, u"Archivos"_s)->isVisible());
        // Accepted from the keyboard: Tab reaches the accept picture, Space presses it.
        QTest::keyClick(hijo<QListWidget>(&d, u"Directorios"_s), Qt::Key_Tab);
        // From the folder list, the first Tab stop is the accept picture Aceptar2, because the
        // hidden file list takes no focus.
        ASSERT_EQ(d.focusWidget(), hijo<kv::BotonImagen>(&d, u"Aceptar2"_s));
        QTest::keyClick(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s), Qt::Key_Space);
    });
    EXPECT_EQ(chosen, home + u"/roms"_s);
}

TEST_F(Browse, FolderModeTakesTheHighlightedSubFolderAndShowsWhichFolderOkTakes)
{
    struct Row {
        const char *name;
        std::function<void(QListWidget *)> highlight;
        QString taken;
    };
    // Each row applies one way of highlighting a folder and gives the path that TXT_Eleccion must
    // show and OK must return. A highlighted sub-folder is taken. A folder above the open one,
    // such as row 0 (the root), falls back to the open folder, home.
    const Row rows[] = {
        {"nothing highlighted but the open folder", [](QListWidget *) {}, home},
        {"a sub-folder reached with the keyboard", [](QListWidget *l) { QTest::keyClick(l, Qt::Key_Down); },
         home + u"/emus"_s},
        {"a sub-folder clicked once",
         [](QListWidget *l) {
             // Clicks the centre of the last row, roms, in viewport coordinates, because mouse
             // events on a list go to its viewport.
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                               l->visualItemRect(l->item(l->count() - 1)).center());
         },
         home + u"/roms"_s},
        {"a folder above the open one", [](QListWidget *l) { l->setCurrentRow(0); }, home},
    };
    for (const Row &r : rows) {
        // Names the row in any failure message, since all rows share the same expectations.
        SCOPED_TRACE(r.name);
        const auto chosen = browse(ModoExaminar::Carpeta, home, [&](kv::Examinar &d) {
            auto *folders = hijo<QListWidget>(&d, u"Directorios"_s);
            r.highlight(folders);
            EXPECT_EQ(hijo<QLabel>(&d, u"TXT_Eleccion"_s)->text(), r.taken);
            click(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s));
        });
        EXPECT_EQ(chosen, r.taken);
    }
}

TEST_F(Browse, AStartingFolderThatDoesNotExistStartsInTheProgramFolder)
{
    // Three starts are tried: a missing sub-folder of home, a missing absolute path and an empty
    // string. Each opens in home, which is then returned unchanged.
    for (const QString &inicio : QStringList{home + u"/gone"_s, u"/no/such/folder"_s, QString()}) {
        const auto chosen = browse(ModoExaminar::Carpeta, inicio,
                                   [](kv::Examinar &d) { click(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s)); });
        EXPECT_EQ(chosen, home) << inicio.toStdString();
    }
}

TEST_F(Browse, TheArrowEscapeAndTheCloseButtonAllGoBack)
{
    // Three ways of going back: the Flecha2 picture, Escape in the folder list and closing the
    // window. Each must give std::nullopt.
    const std::function<void(kv::Examinar &)> ways[] = {
        [](kv::Examinar &d) { click(hijo<kv::BotonImagen>(&d, u"Flecha2"_s)); },
        [](kv::Examinar &d) { QTest::keyClick(hijo<QListWidget>(&d, u"Directorios"_s), Qt::Key_Escape); },
        [](kv::Examinar &d) { d.close(); },
    };
    for (const auto &way : ways) {
        EXPECT_EQ(browse(ModoExaminar::Archivo, home + u"/emus/fceux"_s,
                         [&](kv::Examinar &d) {
                             // A current file is set first, so going back is shown to drop it
                             // instead of returning it.
                             hijo<QListWidget>(&d, u"Archivos"_s)->setCurrentRow(0);
                             way(d);
                         }),
                  std::nullopt);
    }
}

TEST_F(Browse, AnUnreadablePlaceShowsTheNoticeAndTheFoldersStay)
{
    // These three texts form the notice's title and its sentence around the place's name.
    m.textos.set(kv::Texto::Msg_NoDiscoX0, u"Drive error"_s);
    m.textos.set(kv::Texto::Msg_NoDiscoI1, u"The drive"_s);
    m.textos.set(kv::Texto::Msg_NoDiscoD1, u"is not ready."_s);
    const QString usb = home + u"/usb"_s;
    const auto chosen = browse(ModoExaminar::Archivo, home + u"/emus/"_s, [&](kv::Examinar &d) {
        // Adds a path that does not exist to the Discos list, so choosing it cannot be read.
        hijo<QComboBox>(&d, u"Discos"_s)->addItem(usb);  // a volume taken out after the list was made
        QString title, text;
        // Registered inside the dialog's handler, because the notice is a second modal window
        // opened on top of the dialog.
        whenModal([&](QWidget *modal) {
            auto *caja = qobject_cast<kv::Caja *>(modal);
            ASSERT_NE(caja, nullptr);
            title = caja->windowTitle();
            text = hijo<QLabel>(caja, u"Texto2"_s)->text();
            EXPECT_TRUE(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)->isVisible());
            EXPECT_FALSE(hijo<kv::BotonImagen>(caja, u"Flecha2"_s)->isVisible());
            EXPECT_EQ(hijo<QLabel>(caja, u"TXT_Aceptar"_s)->text(), u"OK"_s);
            click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
        });
        hijo<QComboBox>(&d, u"Discos"_s)->setFocus();
        // End moves the combo to its last item, usb, and the failed attempt to read it raises the
        // notice.
        QTest::keyClick(hijo<QComboBox>(&d, u"Discos"_s), Qt::Key_End);
        EXPECT_EQ(title, u"Drive error"_s);
        // The place appears upper-cased between the two texts, with single spaces added around it.
        EXPECT_EQ(text, u"The drive "_s + usb.toUpper() + u" is not ready."_s);
        // After the notice, the open folder is still emus and the combo keeps showing the
        // unreadable place.
        EXPECT_EQ(d.carpeta(), home + u"/emus"_s);
        EXPECT_EQ(hijo<QComboBox>(&d, u"Discos"_s)->currentText(), usb);

        QTest::keyClick(hijo<QComboBox>(&d, u"Discos"_s), Qt::Key_Home);  // a place that can be read opens
        EXPECT_EQ(d.carpeta(), u"/"_s);
        click(hijo<kv::BotonImagen>(&d, u"Aceptar2"_s));
    });
    // The notice's own accept closes only the notice. The dialog's answer is the root, accepted by
    // the later click.
    EXPECT_EQ(chosen, u"/"_s);  // the notice's own accept does not count as the dialog's answer
}
