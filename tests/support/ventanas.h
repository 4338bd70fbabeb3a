#pragma once

#include "core/modulo.h"
#include "core/roms/modelojuegos.h"
#include "support/programfolder.h"
#include "ui/dialogs/aumento.h"
#include "ui/portada/portada.h"
#include "ui/skin/controles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs `answer` on the next modal window that opens (a message box or a dialog), from inside
// its event loop, so that a test can read it and close it. `abierta`, a modal window already
// open whose work lets events through, is not taken for the next one. An answer is forgotten
// when its test ends (cadaTestSinEsperas).
void whenModal(std::function<void(QWidget *)> answer, const QWidget *abierta = nullptr);
// Makes every test end with no answer waiting: the window tests' main programs call it once.
void cadaTestSinEsperas();

// Presses and releases the left mouse button on a widget, as a user's click on a picture.
void click(QWidget *widget);

// The title and text of a box, and the details of a box that has them.
struct BoxSeen {
    QString title{};
    QString text{};
    QString detail{};
};

// Reads the box with details (kv::CajaDetalle) that is `ventana` and accepts it with its picture;
// the test fails where `ventana` is another window.
BoxSeen answerDetailBox(QWidget *ventana);

// A complete program folder for the main window: a small language file, the catalogue (these
// lines, or by default NES with emulators FCEUX (kind 0) and Mednafen (kind 3), and Arcade with
// MAME (kind 1), their ROM folders inside the program folder), the ROM database, the master
// database, the converter and the settings of settingsLines(1, 0).
void writeProgramFolder(const ProgramFolder &folder, const QStringList &catalogue = {});
QStringList settingsLines(int ultimoSistema, int ultimoEmulador, int grabarUltimo = 1,
                          const QString &language = QStringLiteral("KV-TST.LNG"));

// A control of a window by its object name; the test fails where there is none.
template <typename T = QWidget> T *hijo(const QObject *ventana, const QString &nombre)
{
    T *control = ventana->findChild<T *>(nombre);
    EXPECT_TRUE(control) << nombre.toStdString();
    return control;
}

// The main window over a program folder of its own: every window suite starts from it, writes
// its folder in SetUp and starts the window.
class PruebaPortada : public ::testing::Test {
protected:
    ProgramFolder folder;
    kv::Modulo modulo;
    std::unique_ptr<kv::Portada> portada;

    PruebaPortada() { modulo.carpetaPrograma = folder.path(); }

    // A new window through the whole start-up; false when it showed its error box.
    [[nodiscard]] bool arrancar();
    // Starts with the settings choosing system `sistema` and emulator `emulador` (their places
    // in the drop-downs), and then selects the entry shown as `entrada` when one is given.
    void start(int sistema, int emulador, const QString &entrada = {});

    // A control of the main window by its object name.
    template <typename T = QWidget> T *w(const QString &nombre) const
    {
        return hijo<T>(portada.get(), nombre);
    }
    // The game list: the view, its games' texts in the order shown, and the selected one.
    [[nodiscard]] QListView *lista() const;
    [[nodiscard]] const kv::ModeloJuegos &juegos() const;
    [[nodiscard]] QStringList listed() const;
    // The text of the selected game, empty when none is selected; its row, -1 for none.
    [[nodiscard]] QString current() const;
    [[nodiscard]] int currentRow() const;
    // Selects the one game shown as `entrada`; selecting row -1 leaves none selected.
    void select(const QString &entrada) const;
    void selectRow(int row) const;
    [[nodiscard]] QString info() const;
    // Whether the text viewer shows a text; it is made only when a text is first shown.
    [[nodiscard]] bool viewerShown() const;
    // The system and emulator positions Kaveli.cfg holds, read as the next start reads them.
    [[nodiscard]] std::pair<double, double> seleccionGuardada() const;
};
