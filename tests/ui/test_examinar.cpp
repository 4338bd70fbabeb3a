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
        home = QDir::cleanPath(folder.path());
        m.carpetaPrograma = home;
        m.textos.set(kv::Texto::TXT_Examinar, u"Browse..."_s);
        m.textos.set(kv::Texto::TXT_Aceptar, u"OK"_s);
        ASSERT_TRUE(QDir(home).mkpath(u"emus"_s));
        ASSERT_TRUE(QDir(home).mkpath(u"roms"_s));
        for (const QString &name : {u"emus/fceux"_s, u"emus/GAME.EXE"_s, u"emus/readme.txt"_s})
            folder.writeBytes(name, "x");
        ASSERT_TRUE(QFile::setPermissions(folder.file(u"emus/fceux"_s), QFile::ReadOwner | QFile::ExeOwner));
    }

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
        whenModal([use](QWidget *modal) {
            auto *dialog = qobject_cast<kv::Examinar *>(modal);
            ASSERT_NE(dialog, nullptr);
            use(*dialog);
            if (dialog->isVisible()) {  // a failed step must not leave the test waiting
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
        return kv::examinar(m, nullptr, modo, inicio, u"Back"_s);
    }
};

}  // namespace

TEST_F(Browse, FileModeWithTheKeyboardOpensAFolderAndReturnsTheChosenProgram)
{
    const auto chosen = browse(ModoExaminar::Archivo, home + u"/old-emulator"_s, [&](kv::Examinar &d) {
        EXPECT_EQ(d.windowTitle(), u"Browse..."_s);
        EXPECT_EQ(d.TXT_Aceptar->text(), u"OK"_s);
        EXPECT_EQ(d.TXT_Volver->text(), u"Back"_s);
        EXPECT_EQ(d.width(), 265);
        EXPECT_TRUE(d.Archivos->isVisible());
        EXPECT_EQ(d.carpeta(), home);
        EXPECT_EQ(d.Discos->currentText(), u"/"_s);  // the temporary folder lies under the root
        EXPECT_EQ(d.focusWidget(), d.Directorios);

        // The folder list shows the path down to the open folder, then its sub-folders.
        const QStringList folders = texts(d.Directorios);
        const qsizetype depth = kv::ancestors(home).size();
        EXPECT_EQ(folders.mid(depth), (QStringList{u"emus"_s, u"roms"_s}));
        EXPECT_EQ(folders.first(), u"/"_s);
        EXPECT_EQ(d.Directorios->currentRow(), depth - 1);

        // Typing a name finds the folder: the indent is not part of it.
        QTest::keyClicks(d.Directorios, u"roms"_s);
        EXPECT_EQ(d.Directorios->currentItem()->text(), u"roms"_s);
        QTest::keyClick(d.Directorios, Qt::Key_Up);
        QTest::keyClick(d.Directorios, Qt::Key_Return);
        EXPECT_EQ(d.carpeta(), home + u"/emus"_s);
        EXPECT_EQ(texts(d.Archivos), (QStringList{u"fceux"_s, u"GAME.EXE"_s}));

        QTest::keyClick(d.Directorios, Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), d.Archivos);
        QTest::keyClick(d.Archivos, Qt::Key_Down);
        QTest::keyClick(d.Archivos, Qt::Key_Down);
        QTest::keyClick(d.Archivos, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, home + u"/emus/GAME.EXE"_s);
    EXPECT_EQ(m.RutaElegida, home + u"/emus"_s);
    EXPECT_EQ(m.ArchivoElegido, u"GAME.EXE"_s);
    EXPECT_EQ(m.Cancelado, 0);
}

TEST_F(Browse, AcceptingWithoutAFileGivesTheFolderAndOneSeparator)
{
    const struct {
        QString inicio, chosen;
    } cases[] = {
        {home + u"/emus/"_s, home + u"/emus/"_s},
        {u"/fceux"_s, u"/"_s},
    };
    for (const auto &c : cases) {
        const auto chosen =
            browse(ModoExaminar::Archivo, c.inicio, [](kv::Examinar &d) { click(d.Aceptar2); });
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(m.ArchivoElegido, QString());
    }
}

TEST_F(Browse, FolderModeIsNarrowWithoutFilesAndReturnsTheOpenFolder)
{
    const auto chosen = browse(ModoExaminar::Carpeta, home + u"/roms"_s, [](kv::Examinar &d) {
        EXPECT_EQ(d.width(), 144);
        EXPECT_FALSE(d.Archivos->isVisible());
        // Accepted from the keyboard: Tab reaches the accept picture, Space presses it.
        QTest::keyClick(d.Directorios, Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), d.Aceptar2);
        QTest::keyClick(d.Aceptar2, Qt::Key_Space);
    });
    EXPECT_EQ(chosen, home + u"/roms"_s);
}

TEST_F(Browse, AStartingFolderThatDoesNotExistStartsInTheProgramFolder)
{
    for (const QString &inicio : QStringList{home + u"/gone"_s, u"/no/such/folder"_s, QString()}) {
        const auto chosen = browse(ModoExaminar::Carpeta, inicio, [](kv::Examinar &d) { click(d.Aceptar2); });
        EXPECT_EQ(chosen, home) << inicio.toStdString();
    }
}

TEST_F(Browse, TheArrowEscapeAndTheCloseButtonAllGoBack)
{
    const std::function<void(kv::Examinar &)> ways[] = {
        [](kv::Examinar &d) { click(d.Flecha2); },
        [](kv::Examinar &d) { QTest::keyClick(d.Directorios, Qt::Key_Escape); },
        [](kv::Examinar &d) { d.close(); },
    };
    for (const auto &way : ways) {
        // Results left by an earlier use must not be taken as chosen.
        m.RutaElegida = u"/stale"_s;
        m.Cancelado = 0;
        EXPECT_EQ(browse(ModoExaminar::Archivo, home + u"/emus/fceux"_s,
                         [&](kv::Examinar &d) {
                             d.Archivos->setCurrentRow(0);
                             way(d);
                         }),
                  std::nullopt);
        EXPECT_EQ(m.Cancelado, 1);
        EXPECT_EQ(m.RutaElegida, u"/stale"_s);
    }
}

TEST_F(Browse, AnUnreadablePlaceShowsTheNoticeAndTheFoldersStay)
{
    m.textos.set(kv::Texto::Msg_NoDiscoX0, u"Drive error"_s);
    m.textos.set(kv::Texto::Msg_NoDiscoI1, u"The drive"_s);
    m.textos.set(kv::Texto::Msg_NoDiscoD1, u"is not ready."_s);
    const QString usb = home + u"/usb"_s;
    const auto chosen = browse(ModoExaminar::Archivo, home + u"/emus/"_s, [&](kv::Examinar &d) {
        d.Discos->addItem(usb);  // a volume taken out after the list was made
        QString title, text;
        whenModal([&](QWidget *modal) {
            auto *caja = qobject_cast<kv::Caja *>(modal);
            ASSERT_NE(caja, nullptr);
            title = caja->windowTitle();
            text = caja->Texto2->text();
            EXPECT_TRUE(caja->Aceptar2->isVisible());
            EXPECT_FALSE(caja->Flecha2->isVisible());
            EXPECT_EQ(caja->TXT_Aceptar->text(), u"OK"_s);
            click(caja->Aceptar2);
        });
        d.Discos->setFocus();
        QTest::keyClick(d.Discos, Qt::Key_End);
        EXPECT_EQ(title, u"Drive error"_s);
        EXPECT_EQ(text, u"The drive "_s + usb.toUpper() + u" is not ready."_s);
        EXPECT_EQ(d.carpeta(), home + u"/emus"_s);
        EXPECT_EQ(d.Discos->currentText(), usb);

        QTest::keyClick(d.Discos, Qt::Key_Home);  // a place that can be read opens
        EXPECT_EQ(d.carpeta(), u"/"_s);
        click(d.Aceptar2);
    });
    EXPECT_EQ(chosen, u"/"_s);
    EXPECT_EQ(m.Cancelado, 0);  // the notice's own accept does not count as the dialog's answer
}
