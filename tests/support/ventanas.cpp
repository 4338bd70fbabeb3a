/*
 * Shared helpers for the window tests. whenModal answers the next modal window from a timer, click
 * and answerDetailBox press a box's pictures, settingsLines and writeProgramFolder build a program
 * folder, and PruebaPortada starts the main window and reads its game list. Answers still waiting
 * are timers parented to one static object, and the listener that cadaTestSinEsperas registers
 * deletes them at the end of each test. A test writes its folder and then calls start, which
 * writes Kaveli.cfg before it creates the window and selects an entry.
 */
#include "support/ventanas.h"

#include "core/settings/configuracion.h"
#include "support/programfolder.h"
#include "ui/dialogs/cajadetalle.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The answers still waiting for a window: a test that expected a box which never opened must
// not leave its answer to the box of the next test.
QObject &esperas()
{
    // A function-local static, built on first use; every waiting timer is its child.
    static QObject padre;
    return padre;
}

class OlvidarEsperas final : public ::testing::EmptyTestEventListener {
    // Runs after each test, whether it passed or failed, so no leftover timer answers the next
    // test's box.
    void OnTestEnd(const ::testing::TestInfo &) override { qDeleteAll(esperas().findChildren<QTimer *>()); }
};

}  // namespace

// Call it once, before RUN_ALL_TESTS; googletest takes ownership of the listener, and each call
// adds another one.
void cadaTestSinEsperas()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new OlvidarEsperas);
}

void whenModal(std::function<void(QWidget *)> answer, const QWidget *abierta)
{
    // Parenting the timer to esperas() is what lets OnTestEnd find and delete it.
    auto *timer = new QTimer(&esperas());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, abierta] {
        QWidget *modal = QApplication::activeModalWidget();
        // A window that was already open when whenModal was called (`abierta`) is not answered;
        // the timer waits for the next one.
        if (!modal || modal == abierta)
            return;
        // The timer stops before the answer runs, so it answers one window only, even when the
        // answer opens another box; deleteLater is used because the timer is inside its own
        // timeout.
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

void click(QWidget *widget)
{
    // QTest presses and releases at the widget's centre when no position is given.
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

BoxSeen answerDetailBox(QWidget *ventana)
{
    auto *caja = qobject_cast<kv::CajaDetalle *>(ventana);
    // When the window is not a CajaDetalle, the failure names its class and an empty BoxSeen is
    // returned.
    EXPECT_TRUE(caja) << (ventana ? ventana->metaObject()->className() : "no window");
    if (!caja)
        return {};
    const auto *detalle = hijo<QPlainTextEdit>(caja, u"Detalle"_s);
    const BoxSeen seen{caja->windowTitle(), hijo<QLabel>(caja, u"Texto"_s)->text(),
                       detalle->isVisibleTo(caja) ? detalle->toPlainText() : QString()};
    click(hijo<kv::BotonImagen>(caja, u"Aceptar2"_s));
    return seen;
}

QStringList settingsLines(int ultimoSistema, int ultimoEmulador, int grabarUltimo, const QString &language)
{
    // Starts from the initial settings with "-" and the language, then rewrites 'U with the last
    // system and emulator and 'S with grabarUltimo; settingsLines(1, 0) gives 'U the values "-1"
    // and "-0".
    QStringList lines = kv::lineasConfiguracionInicial(u'-' + language);
    lines = kv::reescribirSeccion(
        lines, u"'U"_s, {u'-' + QString::number(ultimoSistema), u'-' + QString::number(ultimoEmulador)});
    return kv::reescribirSeccion(lines, u"'S"_s, {u'-' + QString::number(grabarUltimo)});
}

void writeProgramFolder(const ProgramFolder &folder, const QStringList &catalogue)
{
    const QString sep = u'\'' + QString(70, u'-');
    const QString base = folder.path() + u'/';
    // EXE names /usr/games/ and the lowercased name, and ROM is an absolute folder inside the
    // program folder ending in '/'.
    const auto emulator = [&](const QString &name, const QString &kind, const QString &roms) {
        return QStringList{u"'"_s,           u'+' + name,
                           u"WEB2="_s,       u"EXE=/usr/games/"_s + name.toLower(),
                           u"XDI="_s + kind, u"ROM="_s + base + roms + u'/',
                           u"IMG="_s,        u"PAR1="_s,
                           u"PAR2="_s};
    };
    // An empty catalogue means this default one: NES with FCEUX and Mednafen, then Arcade with
    // MAME.
    folder.write(u"Kaveli.emu"_s, catalogue.isEmpty()
                                      ? QStringList{u"-NES"_s, u"WEB1="_s, u"*.NES"_s, u"*.ZIP"_s} +
                                            emulator(u"FCEUX"_s, u"0"_s, u"nes"_s) +
                                            emulator(u"Mednafen"_s, u"3"_s, u"zips"_s) +
                                            QStringList{sep, u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} +
                                            emulator(u"MAME"_s, u"1"_s, u"arcade"_s) +
                                            QStringList{sep, u"[Fin]"_s}
                                      : catalogue);
    folder.write(u"Kaveli.rom"_s,
                 {u"Parametros especificos"_s, u"'"_s, u"NES"_s, u"COHETE.NES,\"Cohete\""_s,
                  u"TORRE,\"La torre\""_s, u"'"_s, u"Arcade"_s, u"MAZE,\"The maze\""_s, u"'"_s, u"[Fin]"_s});
    folder.write(u"Kaveli.sye"_s,
                 {u"-NES"_s, u"WEB1="_s, u"*.NES"_s, u"'"_s, u"+FCEUX"_s, u"WEB2="_s, sep, u"[Fin]"_s});
    folder.write(u"cvtgif15"_s, {u"#!/bin/sh"_s});
    const auto entry = [](const QString &key, const QString &text) -> QString {
        return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
    };
    folder.write(u"KV-TST.LNG"_s,
                 {u"' Test language"_s, entry(u"TXT_NingunaROM"_s, u"No games"_s),
                  entry(u"TXT_EmuNoSelec"_s, u"No emulator"_s), entry(u"TXT_Jugar"_s, u"Play"_s),
                  entry(u"TXT_Cargar"_s, u"Load"_s), entry(u"TXT_Directorios"_s, u"FOLDERS"_s),
                  entry(u"TXT_Configurar"_s, u"Set up"_s), entry(u"TXT_Cargando"_s, u"Loading"_s),
                  entry(u"Msg_ZipSinRoms0"_s, u"No game"_s),
                  entry(u"Msg_ZipSinRoms1"_s, u"The archive holds no game."_s),
                  entry(u"TXT_Aceptar"_s, u"OK"_s), entry(u"TXT_Volver"_s, u"Back"_s),
                  entry(u"Msg_NoArranca0"_s, u"Cannot start"_s),
                  entry(u"Msg_NoExiste1"_s, u"This program does not exist:"_s),
                  entry(u"Msg_NoEjecutable1"_s, u"This program cannot be run:"_s),
                  entry(u"Msg_FalloEmu0"_s, u"The emulator failed"_s),
                  entry(u"Msg_FalloEmu1"_s, u"The emulator ended with the status"_s),
                  entry(u"TXT_BaseDeDatos"_s, u"Database"_s)});
    // The last selection is NES's FCEUX (system 1, emulator 0), which start overwrites.
    folder.write(u"Kaveli.cfg"_s, settingsLines(1, 0));
}

bool PruebaPortada::arrancar()
{
    // Each call makes a new window, which destroys the one made before.
    portada = std::make_unique<kv::Portada>(modulo);
    return portada->arrancar();
}

void PruebaPortada::start(int sistema, int emulador, const QString &entrada)
{
    folder.write(u"Kaveli.cfg"_s, settingsLines(sistema, emulador));
    // A failed start ends the test here, before any entry is selected.
    ASSERT_TRUE(arrancar());
    if (!entrada.isEmpty())
        select(entrada);
}

QListView *PruebaPortada::lista() const
{
    return w<QListView>(u"Lista1"_s);
}

const kv::ModeloJuegos &PruebaPortada::juegos() const
{
    // The cast result is dereferenced, so the list's model must be a ModeloJuegos.
    return *qobject_cast<const kv::ModeloJuegos *>(lista()->model());
}

QStringList PruebaPortada::listed() const
{
    QStringList out;
    for (int i = 0; i < juegos().rowCount(); ++i)
        out << juegos().entrada(i)->texto;
    return out;
}

QString PruebaPortada::current() const
{
    // The current entry's display text; empty when no row is current.
    return lista()->currentIndex().data().toString();
}

int PruebaPortada::currentRow() const
{
    return lista()->currentIndex().row();
}

void PruebaPortada::select(const QString &entrada) const
{
    const QStringList textos = listed();
    // The entry must appear exactly once in the list; its row then becomes current.
    ASSERT_EQ(textos.count(entrada), 1) << entrada.toStdString();
    selectRow(static_cast<int>(textos.indexOf(entrada)));
}

void PruebaPortada::selectRow(int row) const
{
    lista()->setCurrentIndex(juegos().index(row));
}

bool PruebaPortada::viewerShown() const
{
    const auto *editor = portada->findChild<QPlainTextEdit *>(u"Editor"_s);
    return editor && editor->isVisible();
}

QString PruebaPortada::info() const
{
    return w<QLabel>(u"TXT_Info"_s)->text();
}

std::pair<double, double> PruebaPortada::seleccionGuardada() const
{
    const kv::Result<kv::LecturaConfiguracion> leida = kv::LeeConfiguracion(folder.path(), {});
    EXPECT_TRUE(leida.ok());
    if (!leida.ok() || !leida.value().UltimoSistema.ok() || !leida.value().UltimoEmulador.ok())
        return {-1, -1};
    return {leida.value().UltimoSistema.value(), leida.value().UltimoEmulador.value()};
}
