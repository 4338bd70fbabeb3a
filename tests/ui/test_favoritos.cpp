// What the user keeps of the games: favourites, the list's views, hidden games, a random game.
#include "core/roms/fichasajenas.h"
#include "support/acting.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// NES with FCEUX's plain files: Cohete (described), pinball.nes and three more.
class Keeping : public Acting {
protected:
    void SetUp() override
    {
        // The base fixture must run first. Adding three games to the two it provides gives the
        // five NES entries behind the total of 5 in viewCount.
        Acting::SetUp();
        for (const QString &game : {u"nes/arkanoid.nes"_s, u"nes/zelda.nes"_s, u"nes/metroid.nes"_s})
            put(game);
    }

    void startNes(const QString &entrada = {})
    {
        // Opens system 1 with its emulator 0, passing entrada as the entry to start on.
        start(1, 0, entrada);
        portada->activateWindow();
        // Keys sent before the window is active would not reach the list.
        ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    }
    // A key as the user types it in the window, which a closed box handed back the keyboard to.
    void key(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        portada->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
        // The key goes to the game list. The cast lets callers pass Qt::Key values and plain ints
        // alike.
        QTest::keyClick(lista(), static_cast<Qt::Key>(tecla), mods);
    }
    [[nodiscard]] QString count() const { return w<QLabel>(u"TXT_InfoRoms"_s)->text(); }
    [[nodiscard]] QString viewCount(kv::Texto vista, int shown) const
    {
        const kv::TextosIdioma &t = modulo.textos;
        // Builds the count line exactly as the window should: the view's name, the number shown
        // and the fixed total of 5.
        return t[kv::Texto::TXT_CuentaVista].arg(t[vista], QString::number(shown), u"5"_s);
    }
    // Joins the records of Kaveli.jug so that contains() can search for a whole record line.
    [[nodiscard]] QString jug() const { return folder.lines(u"Kaveli.jug"_s).join(u'\n'); }
};

TEST_F(Keeping, AFavouriteIsMarkedShownInItsViewAndKeptAcrossAStart)
{
    startNes(u"zelda.nes"_s);
    // Kept so the count can be checked again after cycling back to the whole list.
    const QString todos = count();
    key(Qt::Key_D, Qt::ControlModifier);
    select(u"Cohete"_s);
    key(Qt::Key_D, Qt::ControlModifier);
    // The current row's model data must carry the favourite mark, and the mark must not move the
    // selection.
    EXPECT_TRUE(juegos().index(currentRow()).data(kv::ModeloJuegos::RolFavorito).toBool());
    EXPECT_EQ(current(), u"Cohete"_s) << "marking keeps the selection";

    // F4 steps to the favourites view. It lists both marked games in list order, and its count
    // shows 2 of 5.
    key(Qt::Key_F4);
    EXPECT_EQ(listed(), (QStringList{u"Cohete"_s, u"zelda.nes"_s}));
    EXPECT_EQ(count(), viewCount(kv::Texto::TXT_VistaFavoritos, 2));
    EXPECT_EQ(current(), u"Cohete"_s);

    // Unmarked from the menu, in its view: it leaves it.
    w<QAction>(u"Menu_Favorito"_s)->trigger();
    // Unmarking from the menu while in the favourites view removes the game from that view at
    // once.
    EXPECT_EQ(listed(), QStringList{u"zelda.nes"_s});

    // Restarting must bring back both the favourites view and zelda's mark from disk.
    startNes();
    EXPECT_EQ(listed(), QStringList{u"zelda.nes"_s}) << "the view and the mark came back";
    // The mark is stored as a JUEGO record with the system, the file name and F, separated by
    // tabs.
    EXPECT_TRUE(jug().contains(u"JUEGO\tNES\tzelda.nes\tF\t"_s)) << jug().toStdString();
    // Round the views and back to the whole list, with the count it had.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_F4);
    // The restart reopened the favourites view. Three F4 presses then pass through recent and most
    // played and back to the whole list, which shows all 5 games with the count it had before.
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(count(), todos);
}

TEST_F(Keeping, AViewWithNoGameSaysSoAndAClickOnTheCountMovesOn)
{
    startNes(u"pinball.nes"_s);
    // A click on the count label advances the view like F4. From the whole list it goes to
    // favourites, which is empty here.
    click(w<QLabel>(u"TXT_InfoRoms"_s));
    EXPECT_EQ(juegos().rowCount(), 0);
    EXPECT_TRUE(w<QLabel>(u"TXT_VistaVacia"_s)->isVisible());
    EXPECT_EQ(info(), modulo.textos[kv::Texto::TXT_VistaVacia]);
    EXPECT_EQ(count(), viewCount(kv::Texto::TXT_VistaFavoritos, 0));
    click(w<QLabel>(u"TXT_InfoRoms"_s));
    // The second click reaches recent, also empty, since nothing has been played.
    EXPECT_EQ(count(), viewCount(kv::Texto::TXT_VistaRecientes, 0));
}

TEST_F(Keeping, AHiddenGameLeavesEveryViewUntilTheOptionShowsIt)
{
    startNes(u"pinball.nes"_s);
    // Back at the question: nothing hidden.
    Seen asked = answering([&] { key(Qt::Key_H, Qt::ControlModifier); }, false);
    EXPECT_EQ(asked.text, modulo.textos[kv::Texto::Msg_Ocultar1] + u"pinball.nes?"_s);
    EXPECT_EQ(listed().size(), 5);

    asked = answering([&] { key(Qt::Key_H, Qt::ControlModifier); });
    EXPECT_FALSE(listed().contains(u"pinball.nes"_s));
    // zelda.nes follows pinball.nes in the list, so it takes the hidden game's row and becomes
    // current.
    EXPECT_EQ(current(), u"zelda.nes"_s) << "the game that took its row";

    // Shown again, greyed, by the advanced options; Ctrl+H then brings it back without a question.
    modulo.fichas.ponerVerOcultos(true);
    ASSERT_TRUE(modulo.fichas.grabar().ok());
    startNes(u"pinball.nes"_s);
    EXPECT_TRUE(juegos().index(currentRow()).data(kv::ModeloJuegos::RolOculto).toBool());
    asked = answering([&] { key(Qt::Key_H, Qt::ControlModifier); });
    // Un-hiding asks nothing. Afterwards Kaveli.jug holds no pinball record, so the hidden state
    // was its only content.
    EXPECT_FALSE(asked.shown);
    EXPECT_FALSE(juegos().index(currentRow()).data(kv::ModeloJuegos::RolOculto).toBool());
    EXPECT_FALSE(jug().contains(u"pinball"_s));
}

TEST_F(Keeping, TheAdvancedOptionsShowTheHiddenGames)
{
    startNes(u"pinball.nes"_s);
    (void)answering([&] { key(Qt::Key_H, Qt::ControlModifier); });
    // The outer handler answers the options window and the inner one answers the advanced options
    // that Boton_CFGAv opens from it. Both must be registered before the clicks that open them,
    // and the inner one is registered inside the outer one.
    whenModal([&](QWidget *opciones1) {
        whenModal([&](QWidget *opciones2) {
            hijo<QCheckBox>(opciones2, u"CheckOcultos"_s)->setChecked(true);
            (void)answering([&] { click(hijo<kv::BotonImagen>(opciones2, u"Disco1"_s)); });
            click(hijo<kv::BotonImagen>(opciones2, u"Flecha2"_s));
        });
        hijo<QPushButton>(opciones1, u"Boton_CFGAv"_s)->click();
        click(hijo<kv::BotonImagen>(opciones1, u"Flecha2"_s));
    });
    // Boton2b opens the options window that the handlers above then work through.
    click(w<kv::BotonImagen>(u"Boton2b"_s));
    EXPECT_TRUE(listed().contains(u"pinball.nes"_s));
    // The option is kept in Kaveli.jug as its own line.
    EXPECT_TRUE(jug().contains(u"VER OCULTOS\t1"_s));
}

TEST_F(Keeping, ARandomGameIsAnotherOfTheView)
{
    startNes(u"Cohete"_s);
    // Twenty draws, each compared with the game current just before, so a draw never repeats the
    // game it left and always lands on one.
    for (int i = 0; i < 20; ++i) {
        const QString antes = current();
        key(Qt::Key_R, Qt::ControlModifier);
        EXPECT_NE(current(), antes);
        EXPECT_FALSE(current().isEmpty());
    }
    // A view of one game keeps it.
    key(Qt::Key_D, Qt::ControlModifier);
    key(Qt::Key_F4);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringList{current()});
}

TEST_F(Keeping, AFileThatCannotBeReadIsToldAndNeverWrittenOver)
{
    // Kaveli.jug holds one record and one line the program cannot read.
    put(u"Kaveli.jug"_s,
        "JUEGO\tNES\tcohete.nes\tF\t1\t60\t2026-12-14T03:00:00Z\r\nFROM A NEWER VERSION\r\n");
    // The start warns with Msg_FichasAjenas and still lists all five games.
    const Seen ajenas = answering([&] { start(1, 0); });
    EXPECT_EQ(ajenas.text, modulo.textos[kv::Texto::Msg_FichasAjenas]);
    EXPECT_EQ(listed().size(), 5) << "the start went on";
    select(u"pinball.nes"_s);
    key(Qt::Key_D, Qt::ControlModifier);
    // A later save, caused by marking a favourite, writes back the unreadable line and the old
    // record unchanged.
    EXPECT_TRUE(jug().contains(u"FROM A NEWER VERSION"_s)) << "the line not understood is kept";
    EXPECT_TRUE(jug().contains(u"cohete.nes\tF\t1\t60"_s));

    QFile::remove(path(u"Kaveli.jug"_s));
    // A folder where the file should be makes Kaveli.jug unreadable. The start says so once with
    // Msg_FichasIlegible.
    QDir(folder.path()).mkdir(u"Kaveli.jug"_s);
    const Seen ilegible = answering([&] { start(1, 0); });
    EXPECT_EQ(ilegible.text, modulo.textos[kv::Texto::Msg_FichasIlegible]);
    select(u"pinball.nes"_s);
    const Seen marcado = answering([&] { key(Qt::Key_D, Qt::ControlModifier); });
    // Marking after that shows no box, and the folder is left as it was, since nothing is written
    // over it.
    EXPECT_FALSE(marcado.shown) << "told once, at the start";
    EXPECT_TRUE(QFileInfo(path(u"Kaveli.jug"_s)).isDir());
}

TEST_F(Keeping, TheFilterNarrowsTheListAsWordsAreTypedAndEscapeGivesItBack)
{
    QStringList rom = kRom;
    // Places a description for ZELDA.NES before the first "'" line found from index 3 on, so
    // zelda.nes is listed as "The Légend of Zelda".
    rom.insert(rom.indexOf(u"'"_s, 3), u"ZELDA.NES,\"The Légend of Zelda\""_s);
    folder.write(u"Kaveli.rom"_s, rom);
    startNes(u"metroid.nes"_s);
    key(Qt::Key_F, Qt::ControlModifier);
    auto *caja = w<QLineEdit>(u"FiltroLista"_s);
    ASSERT_TRUE(caja->isVisible());
    ASSERT_TRUE(caja->hasFocus());

    // Accents and capitals aside, every word, in the description or the file's name.
    QTest::keyClicks(caja, u"LEGEND zel"_s);
    // "LEGEND zel" matches although the description has é and mixed case. Every word must match,
    // and the words may come from the description or the file name.
    EXPECT_EQ(listed(), QStringList{u"The Légend of Zelda"_s});
    // While the filter is on, the count reads TXT_DeTotal with the shown and total numbers, here 1
    // of 5.
    EXPECT_EQ(count(), modulo.textos[kv::Texto::TXT_DeTotal].arg(u"1"_s, u"5"_s));
    EXPECT_EQ(current(), u"The Légend of Zelda"_s);
    // "LEGEND zelx" matches nothing. The empty-view label shows TXT_FiltroVacio instead of
    // TXT_VistaVacia.
    QTest::keyClick(caja, Qt::Key_X);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(w<QLabel>(u"TXT_VistaVacia"_s)->isVisible());
    EXPECT_EQ(w<QLabel>(u"TXT_VistaVacia"_s)->text(), modulo.textos[kv::Texto::TXT_FiltroVacio]);
    EXPECT_TRUE(caja->isVisible()) << "the box stays open";

    // The list's keys work from the box.
    caja->clear();
    QTest::keyClicks(caja, u".NES"_s);
    EXPECT_EQ(listed(), (QStringList{u"arkanoid.nes"_s, u"Cohete"_s, u"metroid.nes"_s, u"pinball.nes"_s,
                                     u"The Légend of Zelda"_s}));
    select(u"arkanoid.nes"_s);
    // Down typed in the filter box moves the list's current row, from arkanoid.nes to Cohete.
    QTest::keyClick(caja, Qt::Key_Down);
    EXPECT_EQ(current(), u"Cohete"_s);
    caja->clear();
    QTest::keyClicks(caja, u"o"_s);
    // Narrowing to "o" keeps Cohete current because it still matches.
    EXPECT_EQ(current(), u"Cohete"_s) << "kept while the words still show it";

    // Kept through a view: the favourites that hold the words.
    key(Qt::Key_D, Qt::ControlModifier);
    select(u"arkanoid.nes"_s);
    key(Qt::Key_D, Qt::ControlModifier);
    key(Qt::Key_F4);
    // In the favourites view the filter still applies. Both marked games contain "o", and "oh"
    // then leaves only Cohete.
    EXPECT_EQ(listed(), (QStringList{u"arkanoid.nes"_s, u"Cohete"_s}));
    QTest::keyClicks(caja, u"h"_s);
    EXPECT_EQ(listed(), QStringList{u"Cohete"_s});
    key(Qt::Key_F4);
    key(Qt::Key_F4);
    // Three more F4 presses go through recent and most played back to the whole list with the
    // filter still on.
    key(Qt::Key_F4);

    // Escape: the whole list, with the game that was selected.
    caja->setFocus();
    // Escape hides the box and clears the filter. All 5 games return, Cohete stays current and the
    // list takes the focus.
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(current(), u"Cohete"_s);
    EXPECT_TRUE(lista()->hasFocus());
}

TEST_F(Keeping, AnotherSystemClearsTheFilter)
{
    startNes(u"Cohete"_s);
    key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(w<QLineEdit>(u"FiltroLista"_s), u"pinball"_s);
    ASSERT_EQ(listed(), QStringList{u"pinball.nes"_s});
    // Choosing another entry of Combo2 refills the list with other games and closes the filter
    // box, which drops the filter.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(1);
    EXPECT_EQ(listed(), (QStringList{u"La torre"_s, u"nave.zip"_s}));
    EXPECT_FALSE(w<QLineEdit>(u"FiltroLista"_s)->isVisible());
}

// The three formats are the core's to read; here the way through the Utilities to the list.
TEST_F(Keeping, AnotherFrontEndsFavouritesComeInThroughTheUtilities)
{
    // The gamelist.xml marks two games as favourites: zelda.nes, which is in the list, and
    // gone.nes, which is not.
    put(u"nes/gamelist.xml"_s, "<gameList><game><path>./zelda.nes</path><favorite>true</favorite></game>"
                               "<game><path>./gone.nes</path><favorite>true</favorite></game></gameList>");
    startNes(u"Cohete"_s);
    Seen informe;
    // Three windows nest: the utilities window, the browser opened by BotonFichas inside it, and
    // the report answered by answering.
    whenModal([&](QWidget *utilidades) {
        whenModal([&](QWidget *examinar) {
            auto *archivos = hijo<QListWidget>(examinar, u"Archivos"_s);
            archivos->setFocus();
            // The file is made current and Return takes it, the same path as in the browser's
            // list-mode test.
            archivos->setCurrentItem(archivos->findItems(u"gamelist.xml"_s, Qt::MatchExactly).value(0));
            QTest::keyClick(archivos, Qt::Key_Return);
        });
        informe = answering([&] { hijo<QPushButton>(utilidades, u"BotonFichas"_s)->click(); });
        click(hijo<kv::BotonImagen>(utilidades, u"Flecha2"_s));
    });
    click(w<kv::BotonImagen>(u"Boton3b"_s));
    // The report text must match the one kv::textoInformeFichas builds from {1, 0, 1}.
    EXPECT_EQ(informe.text, kv::textoInformeFichas(modulo.textos, {1, 0, 1}));
    key(Qt::Key_F4);
    // Only zelda.nes arrives as a favourite, and its record is written to Kaveli.jug.
    EXPECT_EQ(listed(), QStringList{u"zelda.nes"_s});
    EXPECT_TRUE(jug().contains(u"zelda.nes\tF"_s));
}

TEST_F(Keeping, RemovingASystemAsksWhetherToKeepItsRecords)
{
    const QStringList catalogo = folder.lines(u"Kaveli.emu"_s);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "forgotten");
        // The catalogue is restored on each round, because the previous round removed the system
        // from it.
        folder.write(u"Kaveli.emu"_s, catalogo);
        startNes(u"pinball.nes"_s);
        // Marking pinball.nes as a favourite makes sure the system has a record to keep or forget.
        key(Qt::Key_D, Qt::ControlModifier);
        // The removal's question, then the records' one.
        whenModal([&](QWidget *quitar) {
            whenModal([&](QWidget *fichas) {
                click(hijo<kv::BotonImagen>(fichas, keep ? u"Aceptar2"_s : u"Flecha2"_s));
            });
            click(hijo<kv::BotonImagen>(quitar, u"Aceptar2"_s));
        });
        click(w<kv::BotonImagen>(u"Menos2a"_s));
        EXPECT_EQ(jug().contains(u"pinball.nes"_s), keep) << jug().toStdString();
    }
}

}  // namespace
