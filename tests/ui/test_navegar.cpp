// Moving around the main window: choosing systems and emulators, the database mode, the
// screenshots and the zoom.
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/aumento.h"
#include "ui/portada/portada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A one-pixel GIF: Qt reads GIF but cannot write it.
const QByteArray
    kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
         "\x02\x02\x44\x01\x00;",
         35);

// Builds a catalogue where NES has three emulators over two ROM folders, Arcade has one and Lynx
// none, so the tests can switch between these cases without making their own folders.
class Browsing : public PruebaPortada {
protected:
    // Ends in a slash so that each ROM= and IMG= line names a folder once a subfolder and another
    // slash are added.
    QString base = folder.path() + u'/';

    void SetUp() override
    {
        const QString sep = u'\'' + QString(70, u'-');
        // Returns the nine catalogue lines of one emulator, in the order writeProgramFolder
        // expects; every emulator points IMG= at the same shots folder, so one screenshot serves
        // whichever emulator is chosen.
        const auto emulator = [&](const QString &name, const QString &kind, const QString &roms) {
            return QStringList{u"'"_s,
                               u'+' + name,
                               u"WEB2="_s,
                               u"EXE=/usr/games/x"_s,
                               u"XDI="_s + kind,
                               u"ROM="_s + base + roms + u'/',
                               u"IMG="_s + base + u"shots/"_s,
                               u"PAR1="_s,
                               u"PAR2="_s};
        };
        // NES takes both *.NES and *.ZIP, which lets Mednafen list the zip in its own folder; Lynx
        // goes from WEB1= straight to the separator and so has no emulator at all.
        writeProgramFolder(folder, QStringList{u"-NES"_s, u"WEB1="_s, u"*.NES"_s, u"*.ZIP"_s} +
                                       emulator(u"FCEUX"_s, u"0"_s, u"nes"_s) +
                                       emulator(u"Nestopia"_s, u"0"_s, u"NES"_s) +
                                       emulator(u"Mednafen"_s, u"3"_s, u"zips"_s) +
                                       QStringList{sep, u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} +
                                       emulator(u"MAME"_s, u"1"_s, u"arcade"_s) +
                                       QStringList{sep, u"-Lynx"_s, u"WEB1="_s, sep, u"[Fin]"_s});
        folder.write(u"Kaveli.cfg"_s, settingsLines(2, 0));  // NES (after Arcade, Lynx), FCEUX
        for (const QString &sub : {u"nes"_s, u"zips"_s, u"arcade/maze"_s, u"shots"_s})
            QDir(folder.path()).mkpath(sub);
        // The listing shows cohete.nes as Cohete and zips/torre.zip as La torre, so the tests
        // expect those two names from records rather than from the files.
        for (const QString &game : {u"alpha.nes"_s, u"beta.nes"_s, u"cohete.nes"_s, u"gamma.nes"_s})
            folder.writeBytes(u"nes/"_s + game, "rom");
        folder.writeBytes(u"zips/torre.zip"_s, "zip");
        // The window is built only after the folders and games exist, so its first listing already
        // holds them; a false arrancar ends the test before any check.
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
    }

    // Each test screenshot has its own size, so the size of the shown pixmap tells which file was
    // loaded.
    QSize picture() const { return w<QLabel>(u"Graf_Imagen"_s)->pixmap().size(); }
    // The size of the Aumento's black picture, which is what shows when no screenshot is found or
    // the picture is switched off.
    QSize blank() const { return w<kv::Aumento>(u"Aumento"_s)->negro().size(); }
};

}  // namespace

TEST_F(Browsing, AnEmulatorOfTheSameRomFolderKeepsTheList)
{
    const QStringList nes{u"alpha.nes"_s, u"beta.nes"_s, u"Cohete"_s, u"gamma.nes"_s};
    ASSERT_EQ(listed(), nes);
    // Nestopia's ROM= line names the same folder in other capitals: the list stays as it is.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(u"Nestopia"_s));
    EXPECT_EQ(listed(), nes);
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(u"Mednafen"_s));
    EXPECT_EQ(listed(), QStringList{u"La torre"_s});
    EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
}

TEST_F(Browsing, ASystemWithOneTwoOrNoEmulators)
{
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(w<QComboBox>(u"Combo1"_s)->findText(u"Arcade"_s));
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"MAME"_s);  // its only emulator is chosen at once
    EXPECT_EQ(listed(), QStringList{u"The maze"_s});
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(w<QComboBox>(u"Combo1"_s)->findText(u"NES"_s));
    // Coming back to NES leaves no emulator chosen, even though it has three, and with none chosen
    // nothing is listed.
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->count(), 3);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"No emulator"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"-----"_s);
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(w<QComboBox>(u"Combo1"_s)->findText(u"Lynx"_s));
    // Lynx has no emulators, so the second box is left empty.
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->count(), 0);
    // Back to the first emulator: its games are listed again.
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(w<QComboBox>(u"Combo1"_s)->findText(u"NES"_s));
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(u"FCEUX"_s));
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(Browsing, TheDatabaseBoxBrowsesTheMasterDatabaseAndComesBack)
{
    select(u"beta.nes"_s);
    click(w<QCheckBox>(u"Check1"_s));
    ASSERT_TRUE(w<QCheckBox>(u"Check1"_s)->isChecked());
    // Ticking the box switches the selection into the database mode.
    EXPECT_TRUE(modulo.seleccion.modoBaseDatos());
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->count(), 1);  // the master database's one system
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentIndex(), -1);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"Database"_s);
    // The Database label is drawn in dark blue.
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Each of these controls is disabled while the database is shown, but the system box stays
    // usable.
    for (QWidget *control :
         {static_cast<QWidget *>(lista()), static_cast<QWidget *>(w<kv::BotonImagen>(u"JugarB1"_s)),
          static_cast<QWidget *>(w<kv::BotonImagen>(u"Menos2a"_s)),
          static_cast<QWidget *>(w<kv::BotonImagen>(u"Boton1b"_s))})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(w<QComboBox>(u"Combo1"_s)->isEnabled());
    // Choosing an emulator in this mode shows dots where the ROM count would be.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(0);
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"..."_s);

    // Unticking brings back the catalogue's system, emulator and selected game as they were
    // before.
    click(w<QCheckBox>(u"Check1"_s));
    EXPECT_FALSE(modulo.seleccion.modoBaseDatos());
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"NES"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"FCEUX"_s);
    ASSERT_GE(currentRow(), 0);
    EXPECT_EQ(current(), u"beta.nes"_s);
    EXPECT_TRUE(w<kv::BotonImagen>(u"JugarB1"_s)->isEnabled());
    EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
}

TEST_F(Browsing, LeavingWhileInTheDatabaseModeSavesTheCataloguesSelection)
{
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(w<QComboBox>(u"Combo1"_s)->findText(u"Arcade"_s));
    click(w<QCheckBox>(u"Check1"_s));
    // Flecha2 leaves while the database is shown, and what is saved is the catalogue's choice, not
    // the database's.
    click(w<kv::BotonImagen>(u"Flecha2"_s));
    EXPECT_EQ(seleccionGuardada(), (std::pair{0.0, 0.0}));  // Arcade, MAME
}

TEST_F(Browsing, EachGameShowsItsScreenshotOrTheBlankPicture)
{
    folder.writeBytes(u"shots/ALPHA.GIF"_s, kGif);  // found ignoring case
    QImage(3, 2, QImage::Format_RGB32).save(folder.file(u"shots/beta.png"_s));
    QImage(4, 3, QImage::Format_RGB32).save(folder.file(u"shots/Cohete.jpg"_s));  // by its record
    // Bytes that are no picture cannot be read, so this game gets the blank size.
    folder.writeBytes(u"shots/gamma.gif"_s, "no picture at all");
    QImage(5, 4, QImage::Format_RGB32).save(folder.file(u"shots/TORRE.png"_s));
    const struct {
        QString emulator, entry;
        QSize size;
    } rows[] = {
        {u"FCEUX"_s, u"alpha.nes"_s, {1, 1}},   {u"FCEUX"_s, u"beta.nes"_s, {3, 2}},
        {u"FCEUX"_s, u"Cohete"_s, {4, 3}},      {u"FCEUX"_s, u"gamma.nes"_s, blank()},
        {u"Mednafen"_s, u"La torre"_s, {5, 4}},
    };
    for (const auto &r : rows) {
        w<QComboBox>(u"Combo2"_s)->setCurrentIndex(w<QComboBox>(u"Combo2"_s)->findText(r.emulator));
        // Clearing the row first makes the next select a real change even when the entry was
        // already current after the emulator switch.
        selectRow(-1);
        select(r.entry);
        EXPECT_EQ(picture(), r.size) << r.entry.toStdString();
        // The zoom window's own label gets the same picture as the main one.
        EXPECT_EQ(hijo<QLabel>(w<kv::Aumento>(u"Aumento"_s), u"Imagen"_s)->pixmap().size(), r.size)
            << r.entry.toStdString();
    }
}

TEST_F(Browsing, ZoomSizesOffAndTheBlankViewUntilTheNextSelection)
{
    QImage(3, 2, QImage::Format_RGB32).save(folder.file(u"shots/beta.png"_s));
    select(u"beta.nes"_s);
    // X3 picks the largest zoom; the Boton marker moves onto the chosen size control.
    click(w<QWidget>(u"X3"_s));
    EXPECT_EQ(w<QLabel>(u"Boton"_s)->pos(), w<QWidget>(u"X3"_s)->pos());
    // The zoom is shown only while the left button is held on the picture, and releasing it hides
    // it again.
    QTest::mousePress(w<QLabel>(u"Graf_Imagen"_s), Qt::LeftButton);
    EXPECT_TRUE(w<kv::Aumento>(u"Aumento"_s)->isVisible());
    EXPECT_EQ(w<kv::Aumento>(u"Aumento"_s)->size(), QSize(289, 221));
    // While it is up, the right button opens no menu.
    QTest::mousePress(w<QLabel>(u"Graf_Imagen"_s), Qt::RightButton);
    EXPECT_FALSE(w<QMenu>(u"Menu_Graf_Imagen"_s)->isVisible());
    QTest::mouseRelease(w<QLabel>(u"Graf_Imagen"_s), Qt::RightButton);
    QTest::mouseRelease(w<QLabel>(u"Graf_Imagen"_s), Qt::LeftButton);
    EXPECT_FALSE(w<kv::Aumento>(u"Aumento"_s)->isVisible());
    QTest::mousePress(w<QLabel>(u"Graf_Imagen"_s), Qt::RightButton);
    EXPECT_TRUE(w<QMenu>(u"Menu_Graf_Imagen"_s)->isVisible());
    // Closed as a user does, so that no button is left down for the tests after this one.
    QTest::mouseRelease(w<QMenu>(u"Menu_Graf_Imagen"_s), Qt::RightButton, {}, QPoint(-5, -5));
    QTest::keyClick(w<QMenu>(u"Menu_Graf_Imagen"_s), Qt::Key_Escape);
    EXPECT_FALSE(w<QMenu>(u"Menu_Graf_Imagen"_s)->isVisible());

    // OFF hides the screenshot and shows the two arrow labels in its place.
    click(w<QWidget>(u"OFF"_s));
    EXPECT_FALSE(w<QLabel>(u"Graf_Imagen"_s)->isVisible());
    EXPECT_TRUE(w<QLabel>(u"BotonARR"_s)->isVisible());
    EXPECT_TRUE(w<QLabel>(u"BotonABJ"_s)->isVisible());
    select(u"alpha.nes"_s);
    select(u"beta.nes"_s);
    // With the picture off, a new selection loads no screenshot and leaves the blank size.
    EXPECT_EQ(picture(), blank());
    EXPECT_TRUE(w<QLabel>(u"BotonARR"_s)->isVisible());
    click(w<QWidget>(u"X2"_s));
    EXPECT_TRUE(w<QLabel>(u"Graf_Imagen"_s)->isVisible());
    EXPECT_FALSE(w<QLabel>(u"BotonABJ"_s)->isVisible());
    EXPECT_EQ(picture(), blank());  // until the next selection
    select(u"alpha.nes"_s);
    select(u"beta.nes"_s);
    // Only a selection made after X2 loads the real screenshot again.
    EXPECT_EQ(picture(), QSize(3, 2));
}

TEST_F(Browsing, NewGamesAndScreenshotsAppearOnF5OrWhenTheWindowIsActiveAgain)
{
    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    // Sends the activation change directly, standing for the user coming back to the window.
    const auto regresar = [&] {
        QEvent activado(QEvent::ActivationChange);
        QApplication::sendEvent(portada.get(), &activado);
    };
    // A folder's time moves in the kernel's ticks: each change comes a tick after the last look.
    const auto tick = [] { QThread::msleep(20); };
    select(u"beta.nes"_s);
    // beta.nes has no screenshot yet, so the blank picture is shown.
    ASSERT_EQ(picture(), blank());

    tick();
    QImage(3, 2, QImage::Format_RGB32).save(folder.file(u"shots/beta.png"_s));
    // The new screenshot is picked up when the window is active again, without a new selection.
    regresar();
    EXPECT_EQ(picture(), QSize(3, 2));

    tick();
    folder.writeBytes(u"nes/delta.nes"_s, "rom");
    regresar();
    // The new game is listed in its place, and the selection stays on beta.nes.
    EXPECT_EQ(listed(),
              QStringList({u"alpha.nes"_s, u"beta.nes"_s, u"Cohete"_s, u"delta.nes"_s, u"gamma.nes"_s}));
    EXPECT_EQ(current(), u"beta.nes"_s);

    // A folder whose time did not move is not listed again: this game stays unseen until F5.
    const QByteArray nes = QFile::encodeName(folder.file(u"nes"_s));
    struct stat antes {};
    ASSERT_EQ(::stat(nes.constData(), &antes), 0);
    tick();
    folder.writeBytes(u"nes/omega.nes"_s, "rom");
    // Puts back the access and modification times taken before the file was written, so the folder
    // looks unchanged.
    const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, nes.constData(), tiempos, 0), 0);
    regresar();
    EXPECT_FALSE(listed().contains(u"omega.nes"_s));
    lista()->setFocus();
    // F5 reads the folder again whatever its time says, and keeps the current game selected.
    QTest::keyClick(lista(), Qt::Key_F5);
    EXPECT_TRUE(listed().contains(u"omega.nes"_s));
    EXPECT_EQ(current(), u"beta.nes"_s);
    // The keys still move the list.
    EXPECT_EQ(QApplication::focusWidget(), lista());
}
