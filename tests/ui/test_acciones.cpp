// What is done to the selected game: describing it, its parameters, the trash, the list's menu.
#include "support/acting.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

// A new description is inserted into its system's section (index 3 or 7 in kRom here). An existing
// one, as for Cohete, is replaced in place, and the list is sorted again.
TEST_F(Acting, ADescriptionIsStoredByKindAndTheListShowsIt)
{
    const struct {
        int sistema, emulador;
        QString entrada, nueva;
        QStringList rom, lista;
    } rows[] = {
        // clang-format off
        // A plain file keeps its extension, a zip archive does not; a game folder; a described game.
        {1, 0, u"pinball.nes"_s, u"Pinball"_s, QStringList{kRom.mid(0, 3)} << u"PINBALL.NES,\"Pinball\""_s << kRom.mid(3), {u"Cohete"_s, u"Pinball"_s}},
        {1, 1, u"nave.zip"_s, u"Nave"_s, QStringList{kRom.mid(0, 3)} << u"NAVE,\"Nave\""_s << kRom.mid(3), {u"La torre"_s, u"Nave"_s}},
        {0, 0, u"ufo"_s, u"Ufo"_s, QStringList{kRom.mid(0, 7)} << u"UFO,\"Ufo\""_s << kRom.mid(7), {u"The maze"_s, u"Ufo"_s}},
        {1, 0, u"Cohete"_s, u"Cohete II"_s, QStringList{kRom.mid(0, 3)} << u"COHETE.NES,\"Cohete II\""_s << kRom.mid(4), {u"Cohete II"_s, u"pinball.nes"_s}},
        // clang-format on
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entrada.toStdString());
        folder.write(u"Kaveli.rom"_s, kRom);
        start(r.sistema, r.emulador, r.entrada);
        // The click opens a box, which is accepted with r.nueva typed in. The box's details are
        // the text it started from.
        const Seen seen = answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, r.nueva);
        EXPECT_EQ(seen.title, u"Msg_Descripcion0 text"_s);
        EXPECT_EQ(seen.detail, r.entrada);  // the box starts from the entry's text
        EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), r.rom);
        EXPECT_EQ(listed(), r.lista);
        // After the refill row 0 is selected, whatever row the described entry now has.
        EXPECT_EQ(currentRow(), 0);
    }
}

TEST_F(Acting, GameParametersAreStoredUnderTheGamesKeyWithoutRefillingTheList)
{
    start(1, 0, u"Cohete"_s);
    // A file added after the start is not listed. It staying unlisted shows that the list was not
    // filled again.
    put(u"nes/later.nes"_s);
    const Seen first = answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-fs 1"_s);
    EXPECT_EQ(first.title, u"Msg_Parametros0 text"_s);
    EXPECT_EQ(first.detail, QString());
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s),
              QStringList{kRom.first()} << u"COHETE.NES,NES,FCEUX,-fs 1"_s << kRom.mid(1));
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"pinball.nes"_s}));

    // Asked again, the box starts from them; emptied, they go.
    EXPECT_EQ(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, QString()).detail,
              u"-fs 1"_s);
    // Accepting an empty text removes the record, so the file is back to kRom exactly.
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), kRom);
}

TEST_F(Acting, AnUnchangedTextOrBackLeavesTheFileByteForByte)
{
    start(1, 0, u"pinball.nes"_s);
    const QByteArray before = folder.bytes(u"Kaveli.rom"_s);
    for (QAction *action : {w<QAction>(u"Menu_Describir"_s), w<QAction>(u"Menu_Parametros"_s)}) {
        // Going back with a text typed checks that the typed text is dropped, and accepting
        // without typing checks that nothing is rewritten.
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(action->text().toStdString() + (accept ? " unchanged" : " back"));
            const Seen seen = answering([&] { action->trigger(); }, accept,
                                        accept ? std::nullopt : std::optional(u"typed"_s));
            EXPECT_TRUE(seen.shown);
            EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), before);
            EXPECT_EQ(current(), u"pinball.nes"_s);
        }
    }
}

TEST_F(Acting, ADeletedGameGoesToTheTrashAndLeavesTheList)
{
    const struct {
        int sistema, emulador;
        QString entrada, archivo;
        QStringList lista;
    } rows[] = {
        {1, 1, u"La torre"_s, u"Torre.ZIP"_s, {u"nave.zip"_s}},  // NOMBRE + ".zip", found ignoring case
        {0, 0, u"The maze"_s, u"MAZE"_s, {u"ufo"_s}},            // a whole game folder
        {1, 0, u"pinball.nes"_s, u"pinball.nes"_s, {u"Cohete"_s}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.entrada.toStdString());
        start(r.sistema, r.emulador, r.entrada);
        // The ROM folder follows the emulator shown: MAME reads arcade, FCEUX nes, and the
        // remaining one here zips.
        const QString original = w<QComboBox>(u"Combo2"_s)->currentText() == u"MAME"_s    ? u"arcade/"_s
                                 : w<QComboBox>(u"Combo2"_s)->currentText() == u"FCEUX"_s ? u"nes/"_s
                                                                                          : u"zips/"_s;
        const Seen asked = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
        // The question names the file found on disk, such as Torre.ZIP, not the text the list
        // shows.
        EXPECT_EQ(asked.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + r.archivo + u'?');
        EXPECT_FALSE(QFileInfo::exists(path(original + r.archivo)));
        // The trash lies under the test's own home, inside the program folder.
        EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/"_s + r.archivo)));
        EXPECT_EQ(listed(), r.lista);
    }
}

TEST_F(Acting, ARefusedOrFailedDeletionKeepsTheGame)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the move fails" : "refused");
        if (fails) {
            // No trash can be made where a file stands in for the data folder.
            QDir(path(u"home/.local"_s)).removeRecursively();
            put(u"home/.local/share"_s);
        }
        start(1, 1, u"La torre"_s);
        // When the move fails, the box read is the one saying that no trash could be used, with
        // the file's path at the start of its details.
        const Seen seen = answering([&] { w<QAction>(u"Menu_Borrar"_s)->trigger(); }, fails);
        if (fails) {
            EXPECT_EQ(seen.title, modulo.textos[kv::Texto::Msg_NoPapelera0]);
            EXPECT_EQ(seen.text, modulo.textos[kv::Texto::Msg_NoPapelera1]);
            EXPECT_TRUE(seen.detail.startsWith(path(u"zips/Torre.ZIP"_s))) << seen.detail.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(path(u"zips/Torre.ZIP"_s)));
        EXPECT_EQ(listed(), (QStringList{u"La torre"_s, u"nave.zip"_s}));
        // Either way the entry stays selected.
        EXPECT_EQ(current(), u"La torre"_s);
    }
}

TEST_F(Acting, TheRightButtonOpensTheMenuOnlyOverASelectedGame)
{
    start(1, 0, u"Cohete"_s);
    QWidget *vista = lista()->viewport();
    // A right press over row 1 opens the menu, but the selection stays on row 0.
    mouse(vista, QEvent::MouseButtonPress, rowCentre(1), Qt::RightButton);
    EXPECT_TRUE(w<QMenu>(u"MenuLista"_s)->isVisible());
    EXPECT_EQ(currentRow(), 0);  // the menu acts on the selected game
    w<QMenu>(u"MenuLista"_s)->hide();

    // With nothing selected, the same press opens no menu.
    selectRow(-1);
    mouse(vista, QEvent::MouseButtonPress, rowCentre(1), Qt::RightButton);
    EXPECT_FALSE(w<QMenu>(u"MenuLista"_s)->isVisible());
}

TEST_F(Acting, AnEntryTooWideForTheListShowsInFullUnderThePointer)
{
    const QString largo = u"A game whose name is far too long to fit in the list.nes"_s;
    put(u"nes/"_s + largo);
    start(1, 0, u"pinball.nes"_s);
    ASSERT_EQ(listed(), (QStringList{largo, u"Cohete"_s, u"pinball.nes"_s}));
    QWidget *vista = lista()->viewport();
    QLabel *caja = w<QLabel>(u"IMGDescripcionLarga"_s);

    // Row 1, Cohete, fits in the list, so no box appears.
    mouse(vista, QEvent::MouseMove, rowCentre(1));  // narrow
    EXPECT_FALSE(caja->isVisible());
    mouse(vista, QEvent::MouseMove, rowCentre(0));
    ASSERT_TRUE(caja->isVisible());
    EXPECT_EQ(caja->text(), largo);
    // The box reaches past the list's right edge and lies over the hovered row.
    EXPECT_GT(caja->geometry().right(), lista()->mapTo(portada.get(), lista()->rect().topRight()).x());
    EXPECT_TRUE(caja->geometry().contains(vista->mapTo(portada.get(), rowCentre(0))));

    // A click on it selects the entry; the right button opens the list's menu.
    mouse(caja, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(caja, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(currentRow(), 0);
    mouse(caja, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_TRUE(w<QMenu>(u"MenuLista"_s)->isVisible());
    w<QMenu>(u"MenuLista"_s)->hide();

    // Enter on it starts the game: here its emulator is missing, which is said.
    const Seen launched = answering([&] { QTest::keyClick(caja, Qt::Key_Return); });
    // The missing emulator's path is given in the box's details.
    EXPECT_EQ(launched.detail, path(u"emus/fceux/NESEMU.EXE"_s));

    // Moving onto the window's background hides the box.
    mouse(portada.get(), QEvent::MouseMove, {2, 300});  // the window's background
    EXPECT_FALSE(caja->isVisible());

    // A choice in a drop-down fills the list anew: the box of the old entry goes.
    for (const auto &[combo, index] : {std::pair{u"Combo2"_s, 1}, {u"Combo1"_s, 0}}) {
        // Each drop-down is tried after a fresh start, so the box is shown again before each
        // choice.
        start(1, 0, u"pinball.nes"_s);
        mouse(lista()->viewport(), QEvent::MouseMove, rowCentre(0));
        ASSERT_TRUE(w<QLabel>(u"IMGDescripcionLarga"_s)->isVisible());
        w<QComboBox>(combo)->setCurrentIndex(index);
        EXPECT_FALSE(w<QLabel>(u"IMGDescripcionLarga"_s)->isVisible()) << combo.toStdString();
    }
}

TEST_F(Acting, EveryActionReachesTheSelectedEntryNotAnotherWithItsDescription)
{
    // Two files share the description "Same", and each has its own parameters, so only the file
    // tells the entries apart.
    const QStringList rom{u"Parametros especificos"_s,
                          u"COHETE.NES,NES,FCEUX,-c"_s,
                          u"PINBALL.NES,NES,FCEUX,-p"_s,
                          u"'"_s,
                          u"NES"_s,
                          u"COHETE.NES,\"Same\""_s,
                          u"PINBALL.NES,\"Same\""_s,
                          u"'"_s,
                          u"Arcade"_s,
                          u"'"_s,
                          u"[Fin]"_s};
    folder.write(u"Kaveli.rom"_s, rom);
    // Both entries read "Same": the file each was made from tells them apart.
    const auto file = [&] { return juegos().entrada(currentRow())->archivo; };
    const auto choosePinball = [&] {
        // filaDe finds the row by file name, since the texts shown are equal.
        selectRow(juegos().filaDe(u"pinball.nes"_s));
        ASSERT_EQ(file(), u"pinball.nes"_s);
    };
    start(1, 0);
    ASSERT_EQ(listed(), (QStringList{u"Same"_s, u"Same"_s}));
    choosePinball();

    const Seen parametros = answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-q"_s);
    // The box starts from pinball's parameters, -p, not from Cohete's -c.
    EXPECT_EQ(parametros.detail, u"-p"_s);
    QStringList expected = rom;
    expected[2] = u"PINBALL.NES,NES,FCEUX,-q"_s;
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), expected);

    // Two clicks bring Check1 back as it was. The selection must still be on pinball, not on the
    // other "Same".
    w<QCheckBox>(u"Check1"_s)->click();
    w<QCheckBox>(u"Check1"_s)->click();
    EXPECT_EQ(file(), u"pinball.nes"_s);

    const Seen descrito = answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, u"Pinball"_s);
    EXPECT_EQ(descrito.detail, u"Same"_s);
    // Only pinball's description line changes, at index 6.
    expected[6] = u"PINBALL.NES,\"Pinball\""_s;
    EXPECT_EQ(folder.lines(u"Kaveli.rom"_s), expected);
    EXPECT_EQ(listed(), (QStringList{u"Pinball"_s, u"Same"_s}));

    // The file is written anew and the window restarted, so the deletion again faces two "Same"
    // entries.
    folder.write(u"Kaveli.rom"_s, rom);
    start(1, 0);
    choosePinball();
    const Seen borrado = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
    EXPECT_EQ(borrado.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + u"pinball.nes?"_s);
    EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/pinball.nes"_s)));
    // cohete.nes, the other "Same", stays where it was.
    EXPECT_TRUE(QFileInfo::exists(path(u"nes/cohete.nes"_s)));
    EXPECT_EQ(listed(), QStringList{u"Same"_s});
}

TEST_F(Acting, DeleteNeverLeavesTheRomFolderWhateverARecordSays)
{
    // Records whose names lead out of the ROM folder, with the descriptions of plain entries.
    folder.write(u"Kaveli.rom"_s, {u"Parametros especificos"_s, u"'"_s, u"NES"_s, u"..,\"pinball.nes\""_s,
                                   u"../outside.txt,\"cohete.nes\""_s, u"'"_s, u"[Fin]"_s});
    // A real file outside the ROM folder, the one that the second record names.
    put(u"outside.txt"_s);
    for (const QString &game : {u"pinball.nes"_s, u"cohete.nes"_s}) {
        SCOPED_TRACE(game.toStdString());
        // Each entry is selected by the description its record gives, so the entry carries the
        // record's name leading outside.
        start(1, 0, game);
        const Seen asked = answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
        EXPECT_EQ(asked.text, modulo.textos[kv::Texto::Msg_BorrarROM1] + game + u'?');
        EXPECT_TRUE(QFileInfo::exists(path(u"home/.local/share/Trash/files/"_s + game)));
    }
    // The ROM folder, the file outside it and another system's archive all remain after both
    // deletions.
    EXPECT_TRUE(QFileInfo(path(u"nes"_s)).isDir());
    EXPECT_TRUE(QFileInfo::exists(path(u"outside.txt"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"zips/nave.zip"_s)));
}

TEST_F(Acting, NamesAndTextsWithCommasAndQuotesGoBackAndForthOrAreRefused)
{
    // A comma, a leading bracket and quotes in file names.
    const QString zelda = u"Legend of Zelda, The (U).nes"_s;
    const QString bios = u"[BIOS] Famicom.nes"_s;
    const QString quoted = u"Say \"hi\".nes"_s;
    for (const QString &game : {zelda, bios, quoted})
        put(u"nes/"_s + game);

    const struct {
        QString entrada, nueva, listado;
    } descritos[] = {{zelda, u"Zelda"_s, u"Zelda"_s}, {bios, u"Famicom BIOS"_s, u"Famicom BIOS"_s}};
    for (const auto &d : descritos) {
        SCOPED_TRACE(d.entrada.toStdString());
        start(1, 0, d.entrada);
        (void)answering([&] { click(w<kv::BotonImagen>(u"BotonA2"_s)); }, true, d.nueva);
        // The entry is found by its new description after a restart, so the record was read back
        // from the file.
        start(1, 0, d.listado);  // after a restart, too
        // Parameters holding a comma are saved, and the next box starts from them as typed.
        EXPECT_TRUE(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, true, u"-a,b"_s).shown);
        EXPECT_EQ(answering([&] { w<QAction>(u"Menu_Parametros"_s)->trigger(); }, false).detail, u"-a,b"_s);
    }
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"Famicom BIOS"_s, u"pinball.nes"_s, quoted, u"Zelda"_s}));

    // What Kaveli.rom cannot hold is refused with a box, and the file stays as it was.
    const QByteArray before = folder.bytes(u"Kaveli.rom"_s);
    const struct {
        QString entrada;
        const char16_t *accion;
        std::optional<QString> typed;
        kv::Texto motivo;
    } refused[] = {
        {u"pinball.nes"_s, u"Menu_Describir", u"Say \"hi\" now"_s, kv::Texto::Msg_NoComillas1},
        {u"pinball.nes"_s, u"Menu_Parametros", u"-x \"y\""_s, kv::Texto::Msg_NoComillas1},
        {quoted, u"Menu_Describir", std::nullopt, kv::Texto::Msg_NoGuardNombre1},
        {quoted, u"Menu_Parametros", std::nullopt, kv::Texto::Msg_NoGuardNombre1},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.entrada.toStdString() + ' ' + r.typed.value_or(QString()).toStdString());
        start(1, 0, r.entrada);
        const Seen seen =
            answering([&] { w<QAction>(QString::fromUtf16(r.accion))->trigger(); }, true, r.typed);
        // Quotes typed into a description or into parameters, and any edit of a file whose name
        // has quotes, give the same title with different reasons.
        EXPECT_EQ(seen.title, modulo.textos[kv::Texto::Msg_NoGuardable0]);
        EXPECT_EQ(seen.text, modulo.textos[r.motivo]);
        EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), before);
    }
}

TEST_F(Acting, AFileWhoseNameIsNotUtf8IsDeletedByItsBytesAndNeverStartedOnAnotherPath)
{
    // The byte 0xE9 alone is not valid UTF-8, so the file is made with fopen from its raw bytes.
    const QByteArray name = "Pok\xe9mon.nes";
    const QByteArray game = QFile::encodeName(path(u"nes/"_s)) + name;
    std::FILE *made = std::fopen(game.constData(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    // The list shows the name with the replacement character where the bad byte stands.
    start(1, 0, u"Pok\uFFFDmon.nes"_s);
    EXPECT_TRUE(w<QLabel>(u"TXT_Info"_s)->text().startsWith(u"Pok\uFFFDmon.nes "_s))
        << w<QLabel>(u"TXT_Info"_s)->text().toStdString();
    // Starting the game is refused with a box, not run on a path made from the name shown.
    const Seen played = answering([&] { portada->Jugar(); });
    EXPECT_EQ(played.text, modulo.textos[kv::Texto::Msg_NomIlegible1]);

    (void)answering([&] { click(w<kv::BotonImagen>(u"BotonB2"_s)); });
    // access checks the raw byte paths: the file must be gone from the ROM folder and present in
    // the trash under the same bytes.
    EXPECT_NE(::access(game.constData(), F_OK), 0);
    const QByteArray trashed = QFile::encodeName(path(u"home/.local/share/Trash/files/"_s)) + name;
    EXPECT_EQ(::access(trashed.constData(), F_OK), 0);
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"pinball.nes"_s}));
}
