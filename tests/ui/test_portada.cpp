/*
 * Drives the main window end to end: each test prepares a program folder, builds a new kv::Portada
 * over the shared modulo with start(), and then checks named child widgets and the files the
 * window writes back. Modal boxes are answered by handlers given to whenModal before the call that
 * opens them, because that call does not return while the box is open. The Locale helper sets the
 * environment that the first-run language chooser reads. The last plain tests check the program
 * icon and that each skin picture's stated size matches its drawing.
 */
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/primerainstalacion.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/portada.h"
#include "ui/portada/selectores.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture whose tests share one program folder. SetUp writes the folder and creates the nes, zips
// and arcade game folders empty, so a test lists games only after games() has filled one of them.
class MainWindow : public PruebaPortada {
protected:
    void SetUp() override
    {
        writeProgramFolder(folder);
        QDir(folder.path()).mkpath(u"nes"_s);
        QDir(folder.path()).mkpath(u"zips"_s);
        QDir(folder.path()).mkpath(u"arcade"_s);
    }

    // Writes each name under sub as a file of bytes copies of 'x'. The default of 1024 shows as
    // 1Kb in TXT_Info, and 2048 shows as 2Kb.
    void games(const QString &sub, const QStringList &names, qsizetype bytes = 1024) const
    {
        for (const QString &n : names)
            folder.writeBytes(sub + u'/' + n, QByteArray(bytes, 'x'));
    }

    // Builds a fresh window on each call, so a test can rewrite the folder's files and start
    // again. The previous Portada is destroyed once the new one is assigned. The result is
    // arrancar's, which is false when start-up fails.
    bool start()
    {
        portada = std::make_unique<kv::Portada>(modulo);
        return portada->arrancar();
    }

    // Starts the program expecting the start-up error box, and returns what it said.
    BoxSeen startFailing()
    {
        BoxSeen seen;
        // Registered before start() because the box opens inside it. ASSERT_TRUE here returns only
        // from this handler, not from the test.
        whenModal([&](QWidget *ventana) {
            auto *box = qobject_cast<QMessageBox *>(ventana);
            ASSERT_TRUE(box);
            seen = {box->windowTitle(), box->text()};
            box->accept();
        });
        EXPECT_FALSE(start());
        return seen;
    }
};

}  // namespace

// Removes each of the five required files in turn. Rewriting the whole folder at the top of each
// pass restores the file the previous pass removed, so exactly one file is missing at a time.
TEST_F(MainWindow, EachMissingRequiredFileShowsTheListAndEnds)
{
    for (const QString &name :
         {u"Kaveli.emu"_s, u"Kaveli.rom"_s, u"Kaveli.sye"_s, u"Kaveli.cfg"_s, u"cvtgif15"_s}) {
        writeProgramFolder(folder);
        QFile::remove(folder.file(name));
        const BoxSeen seen = startFailing();
        EXPECT_EQ(seen.title, u"ERROR"_s);
        EXPECT_TRUE(seen.text.startsWith(u"Cannot find any of these files:\n"_s)) << name.toStdString();
    }
}

TEST_F(MainWindow, StartsWithoutTheHelpText)
{
    // The help text is not needed for start-up to succeed.
    EXPECT_FALSE(folder.exists(u"Kaveli.txt"_s));
    EXPECT_TRUE(start());
}

TEST_F(MainWindow, AnEmptySettingsFileIsError62)
{
    // A settings file of zero bytes fails start-up with error 62, not with the list of missing
    // files.
    folder.writeBytes(u"Kaveli.cfg"_s, "");
    EXPECT_EQ(startFailing().text, u"An unknown error has occurred. (ERR 62)"_s);
}

TEST_F(MainWindow, AMissingLanguageFileShowsTheList)
{
    // The fourth argument names a language file the folder lacks, and it is reported with the same
    // missing-file list as a required file.
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 0, 1, u"KV-NONE.LNG"_s));
    EXPECT_TRUE(startFailing().text.startsWith(u"Cannot find any of these files:"_s));
}

TEST_F(MainWindow, APositionThatIsNoNumberIsError13)
{
    // reescribirSeccion replaces the values under the 'U section, each written with a leading '-'.
    // A system position of x cannot be read as a number, so start-up fails with error 13.
    folder.write(u"Kaveli.cfg"_s, kv::reescribirSeccion(settingsLines(1, 0), u"'U"_s, {u"-x"_s, u"-0"_s}));
    EXPECT_EQ(startFailing().text, u"An unknown error has occurred. (ERR 13)"_s);
}

TEST_F(MainWindow, SavedPositionsAreReadByValueAndOnlyWhereTheyAreUsed)
{
    struct Row {
        QString sistema, emulador;
        QString combo1, combo2;
    };
    // Positions are read by numeric value, so 1.0 and a padded 0 select NES and FCEUX. The y row
    // shows that a non-numeric emulator position is no error once the system position is stale. An
    // emulator position of 0.5 selects no emulator.
    const Row rows[] = {
        {u"1.0"_s, u" 0 "_s, u"NES"_s, u"FCEUX"_s},
        // A stale system position selects the first system, and its emulator position is not used.
        {u"5"_s, u"1"_s, u"Arcade"_s, QString()},
        {u"5"_s, u"y"_s, u"Arcade"_s, QString()},
        {u"1"_s, u"0.5"_s, u"NES"_s, QString()},
    };
    for (const Row &r : rows) {
        folder.write(u"Kaveli.cfg"_s, kv::reescribirSeccion(settingsLines(0, 0), u"'U"_s,
                                                            {u'-' + r.sistema, u'-' + r.emulador}));
        ASSERT_TRUE(start()) << r.sistema.toStdString() << ' ' << r.emulador.toStdString();
        EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), r.combo1);
        EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), r.combo2);
    }

    // With an empty catalogue no position is used, so none is an error.
    folder.write(u"Kaveli.emu"_s, {u"[Fin]"_s});
    // These are the same non-numeric positions that give error 13 when the catalogue has systems.
    folder.write(u"Kaveli.cfg"_s, kv::reescribirSeccion(settingsLines(0, 0), u"'U"_s, {u"-x"_s, u"-0"_s}));
    EXPECT_TRUE(start());
}

TEST_F(MainWindow, AFolderWrittenWithoutItsFinalSeparatorGetsIt)
{
    QStringList catalogue = folder.lines(u"Kaveli.emu"_s);
    // Only ROM lines ending in /nes/ lose their final slash, so the NES folder alone is written
    // without it. The game that is listed and described afterwards shows the folder was still
    // found.
    for (QString &line : catalogue) {
        if (line.startsWith(u"ROM="_s) && line.endsWith(u"/nes/"_s))
            line.chop(1);
    }
    folder.write(u"Kaveli.emu"_s, catalogue);
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 0));
    games(u"nes"_s, {u"alpha.nes"_s});
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"alpha.nes 1Kb  [NOR]"_s);
}

namespace {

// Sets the locale variables for one test and puts back what they were.
class Locale {
public:
    // Saves all three variables in kNames order before changing any, so the destructor can restore
    // them by index. LC_MESSAGES is unset so that, when LC_ALL is empty, a leftover value cannot
    // take precedence over LANG.
    Locale(const QByteArray &lcAll, const QByteArray &lang)
    {
        for (const char *name : kNames)
            saved_.append(qgetenv(name));
        qputenv("LC_ALL", lcAll);
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", lang);
    }
    // A variable saved as empty is unset on restore, so one that was set to an empty string comes
    // back unset.
    ~Locale()
    {
        for (int i = 0; i < 3; ++i)
            saved_[i].isEmpty() ? qunsetenv(kNames[i]) : qputenv(kNames[i], saved_[i]);
    }

private:
    // saved_ uses this order, because the constructor fills it in this order.
    static constexpr const char *kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> saved_;
};

}  // namespace

TEST_F(MainWindow, TheFirstRunChooserOpensOnTheLocaleLanguageAndTheKeysAcceptIt)
{
    struct Row {
        QByteArray lcAll, lang;
        int key;
        QString file;
    };
    // Italian comes from LANG when LC_ALL is empty. English wins because a set LC_ALL outranks
    // LANG. French matches none of the three files and falls back to Spanish. Each row accepts
    // with a different key, covering Space, Return and Enter.
    const Row rows[] = {
        {"", "it_IT.UTF-8", Qt::Key_Space, u"KV-ITA.LNG"_s},
        {"en_GB.UTF-8", "it_IT.UTF-8", Qt::Key_Return, u"KV-ENG.LNG"_s},
        {"", "fr_FR.UTF-8", Qt::Key_Enter, u"KV-ESP.LNG"_s},
    };
    for (const Row &row : rows) {
        // Declared inside the loop so each row's environment is restored before the next row sets
        // its own.
        const Locale locale(row.lcAll, row.lang);
        // A settings file holding only VACIO makes start() open the first-run chooser. The
        // language file gets a TXT_Configurar caption, so the label later proves which file was
        // loaded.
        folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
        folder.write(row.file, {u"TXT_Configurar....=\"Chosen\""_s});
        whenModal([&row](QWidget *ventana) {
            auto *chooser = qobject_cast<kv::PrimeraInstalacion *>(ventana);
            ASSERT_TRUE(chooser);
            QWidget *focused = chooser->focusWidget();
            ASSERT_TRUE(focused);
            // The focused control must be the preselected language's button, so the key accepts
            // the locale's choice unchanged.
            EXPECT_TRUE(qobject_cast<QRadioButton *>(focused)->isChecked()) << row.lang.toStdString();
            QTest::keyClick(focused, static_cast<Qt::Key>(row.key));
        });
        ASSERT_TRUE(start());
        // The chooser writes the chosen file as the only value under the 'Archivo de idioma
        // section.
        EXPECT_EQ(valoresSeccion(folder.lines(u"Kaveli.cfg"_s), u"'Archivo de idioma"_s),
                  QStringList{u'-' + row.file});
        EXPECT_EQ(w<QLabel>(u"TXT_Configurar"_s)->text(), u"Chosen"_s);
    }
}

TEST_F(MainWindow, TheFirstRunChooserWritesTheFileForEachLanguage)
{
    // LANG=C matches no language, so the first option is preselected in every pass. files[i]
    // follows the order Opcion1, Opcion2, Opcion3.
    const Locale locale("", "C");
    const QString files[3] = {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s};
    for (int i = 0; i < 3; ++i) {
        folder.write(u"Kaveli.cfg"_s, {u"VACIO"_s});
        folder.write(files[i], {u"TXT_Configurar....=\"Caption "_s + QString::number(i) + u'"'});
        whenModal([i](QWidget *ventana) {
            auto *chooser = qobject_cast<kv::PrimeraInstalacion *>(ventana);
            ASSERT_TRUE(chooser);
            EXPECT_TRUE(hijo<QRadioButton>(chooser, u"Opcion1"_s)->isChecked());
            const QPoint middle = chooser->screen()->availableGeometry().center();
            // The chooser's centre must lie within two pixels, by Manhattan distance, of the
            // centre of the available screen area.
            EXPECT_LE((chooser->geometry().center() - middle).manhattanLength(), 2)
                << "centred on the screen";
            hijo<QRadioButton>(chooser, u"Opcion"_s + QString::number(i + 1))->setChecked(true);
            click(hijo<kv::BotonImagen>(chooser, u"Aceptar2"_s));
        });
        ASSERT_TRUE(start());
        EXPECT_EQ(valoresSeccion(folder.lines(u"Kaveli.cfg"_s), u"'Archivo de idioma"_s),
                  QStringList{u'-' + files[i]});
        // The whole settings file written on a first run has 37 lines.
        EXPECT_EQ(folder.lines(u"Kaveli.cfg"_s).size(), 37);
        EXPECT_EQ(w<QLabel>(u"TXT_Configurar"_s)->text(), u"Caption "_s + QString::number(i));
    }
}

TEST_F(MainWindow, TheTwelveCaptionsFollowTheLanguageFileOrKeepTheirDesign)
{
    // The first start uses the folder's KV-TST.LNG, which sets TXT_Configurar to Set up. Captions
    // whose keys that file lacks keep their design text.
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QLabel>(u"TXT_Configurar"_s)->text(), u"Set up"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Describir"_s)->text(), u"Describir"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_AcercaDe"_s)->text(), u"Acerca..."_s);
    EXPECT_EQ(w<QAction>(u"Menu_Parametros"_s)->text(), u"&Añadir parámetros específicos"_s);

    const QStringList keys{u"TXT_Describir"_s,  u"TXT_Borrar"_s,     u"TXT_VerAyuda"_s,
                           u"TXT_VerConfig"_s,  u"TXT_Configurar"_s, u"TXT_Opciones"_s,
                           u"TXT_Utilidades"_s, u"TXT_Ayuda"_s,      u"TXT_AcercaDe"_s,
                           u"Menu_Describir"_s, u"Menu_Borrar"_s,    u"Menu_Parametros"_s};
    QStringList lines;
    // Each key is padded with dots to 18 characters before the = sign, as the language files are
    // written. For example, TXT_Describir has 13 characters, so it gets five dots followed by
    // ="<TXT_Describir>".
    for (const QString &k : keys)
        lines << k.leftJustified(18, u'.') + u"=\"<"_s + k + u">\""_s;
    folder.write(u"KV-TST.LNG"_s, lines);
    // The second start reads the rewritten file, so every caption must now be its own key in angle
    // brackets.
    ASSERT_TRUE(start());
    // Listed in the same order as keys: nine labels, then the three menu actions.
    const QList<QString> shown{
        w<QLabel>(u"TXT_Describir"_s)->text(),  w<QLabel>(u"TXT_Borrar"_s)->text(),
        w<QLabel>(u"TXT_VerAyuda"_s)->text(),   w<QLabel>(u"TXT_VerConfig"_s)->text(),
        w<QLabel>(u"TXT_Configurar"_s)->text(), w<QLabel>(u"TXT_Opciones"_s)->text(),
        w<QLabel>(u"TXT_Utilidades"_s)->text(), w<QLabel>(u"TXT_Ayuda"_s)->text(),
        w<QLabel>(u"TXT_AcercaDe"_s)->text(),   w<QAction>(u"Menu_Describir"_s)->text(),
        w<QAction>(u"Menu_Borrar"_s)->text(),   w<QAction>(u"Menu_Parametros"_s)->text()};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(shown.at(i), u'<' + keys.at(i) + u'>');
}

TEST_F(MainWindow, StartUpListsTheLastSelection)
{
    // readme.txt does not match the system's pattern, so it is left out. The list sorts by shown
    // name without regard to case, giving alpha.nes, Cohete, Zelda.NES. A byte order would put
    // lower-case alpha.nes last.
    games(u"nes"_s, {u"cohete.nes"_s, u"Zelda.NES"_s, u"alpha.nes"_s, u"readme.txt"_s});
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"NES"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"FCEUX"_s);
    EXPECT_EQ(listed(), (QStringList{u"alpha.nes"_s, u"Cohete"_s, u"Zelda.NES"_s}));
    EXPECT_EQ(currentRow(), 0);
    // TXT_Info for the first row gives the name, the size in Kb, then two blanks before [NOR].
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"alpha.nes 1Kb  [NOR]"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(w<QLabel>(u"TXT_InfoRoms"_s)->text().startsWith(u"3 ROMS - "_s));
    EXPECT_EQ(w<QLabel>(u"TXT_Boton"_s)->text(), u"Play"_s);
    for (QWidget *control :
         {static_cast<QWidget *>(lista()), static_cast<QWidget *>(w<QComboBox>(u"Combo1"_s)),
          static_cast<QWidget *>(w<kv::BotonImagen>(u"JugarB1"_s)),
          static_cast<QWidget *>(w<kv::BotonImagen>(u"Flecha2"_s))})
        EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(w<kv::PanelJuegos>(u"PanelJuegos"_s)->numeroRoms(), 3);
    EXPECT_FALSE(viewerShown());
}

TEST_F(MainWindow, TheCountLabelCarriesItsTrailingBlanks)
{
    const struct {
        int files;
        const char16_t *suffix;
    } cases[] = {{7, u"MB"}, {105, u"MB  "}};
    for (const auto &c : cases) {
        // The folder is emptied and recreated on each pass so file counts do not add up across
        // cases.
        QDir(folder.file(u"nes"_s)).removeRecursively();
        QDir(folder.path()).mkpath(u"nes"_s);
        QStringList names;
        for (int i = 0; i < c.files; ++i)
            names << u"game"_s + QString::number(i) + u".nes"_s;
        games(u"nes"_s, names);
        ASSERT_TRUE(start());
        const QString label = w<QLabel>(u"TXT_InfoRoms"_s)->text();
        EXPECT_TRUE(label.startsWith(QString::number(c.files) + u" ROMS - "_s)) << label.toStdString();
        EXPECT_TRUE(label.endsWith(QString::fromUtf16(c.suffix))) << label.toStdString();
        EXPECT_FALSE(label.endsWith(QString::fromUtf16(c.suffix) + u' '));
    }
}

TEST_F(MainWindow, EmptyAndMissingFoldersShowNoGames)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(juegos().rowCount(), 0);
    // Sizes are shown with a decimal comma.
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"0 ROMS - 0,00MB"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"No games"_s);
    // Removing the folder itself gives the same count as an empty folder.
    QDir(folder.file(u"nes"_s)).removeRecursively();
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"0 ROMS - 0,00MB"_s);
}

TEST_F(MainWindow, ZipAndFolderKindsThroughTheDropDowns)
{
    games(u"zips"_s, {u"torre.zip"_s, u"other.zip"_s}, 2048);
    // The zips are 2048 bytes, shown as 2Kb. The arcade folder holds two subfolders and a plain
    // file, yet only maze is listed, as The maze, and the count reads 1 FOLDERS.
    QDir(folder.path()).mkpath(u"arcade/maze"_s);
    QDir(folder.path()).mkpath(u"arcade/ROMS"_s);
    games(u"arcade"_s, {u"file.zip"_s});
    ASSERT_TRUE(start());

    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(1);  // Mednafen, kind 3
    EXPECT_EQ(listed(), (QStringList{u"La torre"_s, u"other.zip"_s}));
    // Zip entries show the name in capitals with a single blank before [ZIP], against two blanks
    // before [NOR].
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"TORRE.ZIP 2Kb [ZIP]"_s);

    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(0);  // Arcade: its only emulator is chosen at once
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"MAME"_s);
    EXPECT_EQ(listed(), (QStringList{u"The maze"_s}));
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"1 FOLDERS"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"MAZE [DIR]"_s);
}

TEST_F(MainWindow, ExitSavesTheSelectionAndTheNextStartSelectsIt)
{
    ASSERT_TRUE(start());
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(1);
    click(w<kv::BotonImagen>(u"Flecha2"_s));
    // The saved pair is system 1, NES, and emulator 1, Mednafen, which is what the next start()
    // reads back.
    EXPECT_EQ(seleccionGuardada(), (std::pair{1.0, 1.0}));
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"NES"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"Mednafen"_s);

    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(0);
    w<QComboBox>(u"Combo1"_s)->setCurrentIndex(1);  // NES again: two emulators, none chosen
    EXPECT_EQ(w<QLabel>(u"TXT_InfoRoms"_s)->text(), u"No emulator"_s);
    click(w<kv::BotonImagen>(u"Flecha2"_s));
    // With no emulator chosen, the emulator position saved is kSinEmuladorSeleccionado.
    EXPECT_EQ(seleccionGuardada(), (std::pair{1.0, double(kv::kSinEmuladorSeleccionado)}));
}

TEST_F(MainWindow, APlanThatLeavesTheDropDownsLeavesThemWhateverTheTablesHold)
{
    ASSERT_TRUE(start());
    QStringList catalogue = folder.lines(u"Kaveli.emu"_s);
    // The new system line goes before the last line, the end marker. cargarArchivo then reloads
    // the catalogue into modulo while the window still shows the old one.
    catalogue.insert(catalogue.size() - 1, u"-Lynx"_s);
    folder.write(u"Kaveli.emu"_s, catalogue);
    ASSERT_TRUE(modulo.catalogo.cargarArchivo(folder.path(), false).ok());
    // An empty Plan leaves both drop-downs as they were, listing two systems although the
    // catalogue now has three.
    w<kv::Selectores>(u"Selectores"_s)->aplicar(kv::Seleccion::Plan{}, modulo.catalogo);
    EXPECT_EQ(modulo.catalogo.NumSistemas(), 3);
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->count(), 2);
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(), u"NES"_s);
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentText(), u"FCEUX"_s);
}

TEST_F(MainWindow, TheWindowManagersCloseRequestLeavesAsTheExitArrowDoes)
{
    ASSERT_TRUE(start());
    // Mednafen is chosen so the saved pair differs from the NES and FCEUX default, which proves
    // the close request saved it.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(1);
    // While a game runs it does nothing: the launch tests show it.
    EXPECT_TRUE(portada->windowHandle()->close());
    EXPECT_FALSE(portada->isVisible());
    EXPECT_EQ(seleccionGuardada(), (std::pair{1.0, 1.0}));
}

TEST_F(MainWindow, ExitWithoutSavingLeavesTheSettingsUntouched)
{
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 1, 0));
    // With saving turned off by the third argument, exiting through Flecha2 must leave the file
    // byte for byte as it was written.
    const QByteArray before = folder.bytes(u"Kaveli.cfg"_s);
    ASSERT_TRUE(start());
    EXPECT_EQ(w<QComboBox>(u"Combo1"_s)->currentText(),
              u"Arcade"_s);  // saving off: first system, no emulator
    EXPECT_EQ(w<QComboBox>(u"Combo2"_s)->currentIndex(), -1);
    click(w<kv::BotonImagen>(u"Flecha2"_s));
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), before);
}

TEST_F(MainWindow, PictureButtonsShowTheirPressedImageAndActOnTheRelease)
{
    ASSERT_TRUE(start());
    kv::BotonImagen *b = w<kv::BotonImagen>(u"Boton3b"_s);
    int released = 0;
    QObject::connect(b, &kv::BotonImagen::soltado, [&] { ++released; });
    // A press shows the pressed picture and at once hands focus to the game list.
    QTest::mousePress(b, Qt::RightButton);
    EXPECT_TRUE(b->estaPulsado());
    EXPECT_TRUE(lista()->hasFocus());
    // Released away from the button: it still comes back and acts (it opens the utilities).
    whenModal([](QWidget *ventana) { qobject_cast<QDialog *>(ventana)->reject(); });
    // The release at (-50, -50) lies outside the button. The handler above rejects the utilities
    // dialog that the release opens.
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(-50, -50));
    EXPECT_FALSE(b->estaPulsado());
    EXPECT_EQ(released, 1);
}

TEST_F(MainWindow, TheTitlePictureMovesTheWindowButNotWithTheRightButton)
{
    ASSERT_TRUE(start());
    // Sends press, move and release straight to the title picture, with the pointer moving by (30,
    // 20) in both local and global coordinates. Returns how far the window moved.
    const auto drag = [&](Qt::MouseButton button) {
        const QPoint start = portada->pos();
        QWidget *title = w<QWidget>(u"Titulo1"_s);
        const QPoint from = title->mapToGlobal(QPoint(40, 10));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 10), QPointF(from), button, button, {});
        QApplication::sendEvent(title, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(70, 30), QPointF(from + QPoint(30, 20)), Qt::NoButton,
                         button, {});
        QApplication::sendEvent(title, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(70, 30), QPointF(from + QPoint(30, 20)),
                            button, Qt::NoButton, {});
        QApplication::sendEvent(title, &release);
        return portada->pos() - start;
    };
    // The right button moves nothing, while the left moves the window by exactly the pointer's
    // travel.
    EXPECT_EQ(drag(Qt::RightButton), QPoint(0, 0));
    EXPECT_EQ(drag(Qt::LeftButton), QPoint(30, 20));
}

TEST_F(MainWindow, TypingInTheListFindsAGameWithoutReorderingIt)
{
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 0));
    games(u"nes"_s, {u"Bomberman.nes"_s, u"Contra.nes"_s, u"Mega Man.nes"_s, u"Metroid.nes"_s});
    ASSERT_TRUE(start());
    const QStringList before = listed();
    QListView *list = lista();
    // keyClicks types one key at a time into the list, and each key extends the search text shown
    // in TXT_Buscar.
    const auto type = [&](const char *keys) { QTest::keyClicks(list, QString::fromLatin1(keys)); };
    const auto selected = [&] { return current(); };

    type("m");  // begins with it, though Bomberman contains it higher up
    EXPECT_EQ(selected(), u"Mega Man.nes"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Info"_s)->text(), u"Mega Man.nes 1Kb  [NOR]"_s);  // a selection like any other
    EXPECT_TRUE(w<QLabel>(u"TXT_Buscar"_s)->isVisible());
    // A lone Shift press does not end the search, so the next letters extend m to mET. Matching
    // ignores case.
    QTest::keyClick(list, Qt::Key_Shift);
    type("ET");
    EXPECT_EQ(selected(), u"Metroid.nes"_s);
    EXPECT_EQ(w<QLabel>(u"TXT_Buscar"_s)->text(), u"mET"_s);
    type("x");  // nothing has it: the selection stays
    EXPECT_EQ(selected(), u"Metroid.nes"_s);
    // The x was still added to the text, so two backspaces leave mE. The first name beginning with
    // mE is Mega Man again.
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(w<QLabel>(u"TXT_Buscar"_s)->text(), u"mE"_s);
    EXPECT_EQ(selected(), u"Mega Man.nes"_s);
    type(" m");  // a space goes on a name
    EXPECT_EQ(w<QLabel>(u"TXT_Buscar"_s)->text(), u"mE m"_s);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(w<QLabel>(u"TXT_Buscar"_s)->isVisible());
    type(" ");  // begins no name, and moves nothing
    EXPECT_FALSE(w<QLabel>(u"TXT_Buscar"_s)->isVisible());
    EXPECT_EQ(selected(), u"Mega Man.nes"_s);
    type("bomber");  // a new text after Escape
    EXPECT_EQ(selected(), u"Bomberman.nes"_s);
    QTest::keyClick(list, Qt::Key_Down);  // the arrows keep their role and end the text
    EXPECT_EQ(selected(), u"Contra.nes"_s);
    EXPECT_FALSE(w<QLabel>(u"TXT_Buscar"_s)->isVisible());
    // ROID begins no name but lies inside Metroid, so a name containing the text is found when
    // none begins with it.
    QTest::keyClicks(list, u"ROID"_s, Qt::ShiftModifier);  // inside a name; Shift does not end it
    EXPECT_EQ(selected(), u"Metroid.nes"_s);
    // Searching only moves the selection; the listed order stays as it was.
    EXPECT_EQ(listed(), before);
}

TEST_F(MainWindow, TheKeyboardReachesThePictures)
{
    ASSERT_TRUE(start());
    // Both links and every picture button under the window take focus only from the keyboard's
    // Tab, not from a click.
    QList<QWidget *> pictures{w<kv::EnlaceImagen>(u"WEB1"_s), w<kv::EnlaceImagen>(u"WEB2"_s)};
    for (kv::BotonImagen *b : portada->findChildren<kv::BotonImagen *>())
        pictures.append(b);
    for (QWidget *picture : pictures)
        EXPECT_EQ(picture->focusPolicy(), Qt::TabFocus) << picture->objectName().toStdString();
    // Space presses the focused picture or link; Enter keeps launching instead of pressing it.
    portada->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    w<kv::BotonImagen>(u"Boton4b"_s)->setFocus();
    // Return on a focused picture does not press it.
    QTest::keyPress(w<kv::BotonImagen>(u"Boton4b"_s), Qt::Key_Return);
    EXPECT_FALSE(w<kv::BotonImagen>(u"Boton4b"_s)->estaPulsado());
    for (QWidget *picture : {static_cast<QWidget *>(w<kv::BotonImagen>(u"Boton4b"_s)),
                             static_cast<QWidget *>(w<kv::EnlaceImagen>(u"WEB1"_s))}) {
        bool opened = false;  // the About box; the notice that the system has no web address
        whenModal([&](QWidget *box) {
            opened = true;
            box->close();
            // If closing does not hide the box, its own Aceptar2 picture is clicked instead.
            if (box->isVisible())
                click(box->findChild<kv::BotonImagen *>(u"Aceptar2"_s));
        });
        // Through the window, as a keyboard does: pressing hands the focus to the game list,
        // and the release must still reach the picture.
        picture->setFocus();
        QTest::keyClick(portada->windowHandle(), Qt::Key_Space);
        EXPECT_TRUE(opened) << picture->objectName().toStdString();
        EXPECT_FALSE(w<kv::BotonImagen>(u"Boton4b"_s)->estaPulsado());
    }
}

TEST_F(MainWindow, AnEmptyCatalogueShowsTheWayToBegin)
{
    // A catalogue holding only the end marker has no systems, so the starting hint is shown.
    folder.write(u"Kaveli.emu"_s, {u"[Fin]"_s});
    ASSERT_TRUE(start());
    EXPECT_TRUE(w<QLabel>(u"TXT_SinEmuladores"_s)->isVisible());
    EXPECT_EQ(w<QLabel>(u"TXT_SinEmuladores"_s)->text(), u"Para empezar, pulsa «Configurar emuladores»."_s);
    // Rewriting the default folder restores a catalogue with systems, and the hint is hidden on
    // the next start.
    writeProgramFolder(folder);
    ASSERT_TRUE(start());
    EXPECT_FALSE(w<QLabel>(u"TXT_SinEmuladores"_s)->isVisible());
}

TEST_F(MainWindow, ALongInformationLineKeepsItsEndsInSight)
{
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 0));
    const QString name = u"The Legend of a Very Long Game Name Indeed, Special Edition.nes"_s;
    games(u"nes"_s, {name});
    ASSERT_TRUE(start());
    // text() keeps the whole line, while textoVisible() is the part that fits. The test shows that
    // both the name's start and the size and kind stay visible.
    auto *info = qobject_cast<kv::EtiquetaElidida *>(w<QLabel>(u"TXT_Info"_s));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text(), name + u" 1Kb  [NOR]"_s);
    const QString shown = info->textoVisible();
    EXPECT_LT(shown.size(), info->text().size());
    EXPECT_TRUE(shown.startsWith(u"The Legend"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"1Kb  [NOR]"_s)) << shown.toStdString();
}

TEST_F(MainWindow, ThePopUpsAreAsWideAsTheirLongestEntry)
{
    QStringList catalogue = folder.lines(u"Kaveli.emu"_s);
    // The NES line is renamed so that one entry is wider than the drop-down itself.
    catalogue.replace(catalogue.indexOf(u"-NES"_s), u"-Nintendo Entertainment System"_s);
    folder.write(u"Kaveli.emu"_s, catalogue);
    ASSERT_TRUE(start());
    QComboBox *combo = w<QComboBox>(u"Combo1"_s);
    const int longest = combo->view()->fontMetrics().horizontalAdvance(u"Nintendo Entertainment System"_s);
    EXPECT_GT(longest, combo->width());
    // The pop-up list is made at least as wide as its widest entry, while the closed drop-down
    // stays narrower.
    EXPECT_GE(combo->view()->minimumWidth(), longest);
}

// A picture missing from the resources would leave the task bar with an empty square.
TEST(ProgramIcon, IsTheDrawnTelevisionAtSmallAndLargeSizes)
{
    // Each size must give a full square pixmap whose centre is opaque and whose top-left corner is
    // transparent.
    const QIcon icon = kv::iconoPrograma();
    for (const int side : {16, 48, 256}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(image.size(), QSize(side, side)) << side;
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side << ": the corners stay clear";
    }
}

// Sizes come from the pictures' headers, not their drawings: an edited picture whose header
// says something else than its drawing would be cut or stretched.
TEST(SkinPictures, EverySizeReadIsTheDrawingsOwn)
{
    const QDir skin(u":/skin"_s);
    // Every SVG in the skin resource folder is checked, each one looked up in tamanoSkin by its
    // name up to the last dot.
    const QStringList pictures = skin.entryList({u"*.svg"_s});
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &file : pictures) {
        const QSize drawing = QSvgRenderer(skin.filePath(file)).defaultSize();
        EXPECT_FALSE(drawing.isEmpty()) << file.toStdString();
        EXPECT_EQ(kv::tamanoSkin(QFileInfo(file).completeBaseName()), drawing) << file.toStdString();
    }
}

TEST_F(MainWindow, AfterAChoiceTabGoesToTheGamesAndThenFollowsTheReadingOrder)
{
    // One system, NES, with two emulators: One on the nes folder and Two on zips. A.NES and B.NES
    // go into nes.
    folder.write(u"Kaveli.emu"_s,
                 {u"-NES"_s,  u"*.NES"_s,         u"'"_s,     u"+One"_s,
                  u"WEB2="_s, u"EXE=/bin/true"_s, u"XDI=0"_s, u"ROM="_s + folder.path() + u"/nes/"_s,
                  u"IMG="_s,  u"PAR1="_s,         u"PAR2="_s, u"+Two"_s,
                  u"WEB2="_s, u"EXE=/bin/true"_s, u"XDI=0"_s, u"ROM="_s + folder.path() + u"/zips/"_s,
                  u"IMG="_s,  u"PAR1="_s,         u"PAR2="_s, u"'"_s + QString(70, u'-'),
                  u"[Fin]"_s});
    games(u"nes"_s, {u"A.NES"_s, u"B.NES"_s});
    ASSERT_TRUE(start());
    portada->activateWindow();
    // The window must be active so that key clicks sent through its window handle reach the
    // focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(portada.get()));
    const auto tab = [&] {
        QTest::keyClick(portada->windowHandle(), Qt::Key_Tab);
        // Returns the object name of the widget holding focus after one Tab, or an empty string if
        // no widget has it.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // Choosing the emulator leaves the keyboard on its drop-down.
    w<QComboBox>(u"Combo2"_s)->setCurrentIndex(1);
    ASSERT_EQ(QApplication::focusWidget(), w<QComboBox>(u"Combo2"_s));
    // From the emulator drop-down, the next Tab goes to the game list rather than following the
    // reading order.
    EXPECT_EQ(tab(), u"Lista1"_s);
    QStringList order;
    // Twenty-three Tabs go once round all twenty-two stops and come back to Lista1 and then
    // BotonA2, showing that the order wraps.
    for (int i = 0; i < 23; ++i)
        order << tab();
    EXPECT_EQ(order.join(u' '),
              u"BotonA2 BotonB2 Check1 BotonC2 BotonD2 E1 D1 JugarB1 Boton1b Boton2b Boton3b "
              "Boton4b Boton5b Boton6b Flecha2 Menos2a WEB1 Menos2b WEB2 Combo1 Combo2 "
              "Lista1 BotonA2"_s);
}
