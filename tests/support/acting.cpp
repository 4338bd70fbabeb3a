#include "support/acting.h"

#include "ui/dialogs/caja.h"
#include "ui/dialogs/cajadetalle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The same lines writeProgramFolder writes to Kaveli.rom; SetUp writes them again after it.
const QStringList Acting::kRom{u"Parametros especificos"_s,
                               u"'"_s,
                               u"NES"_s,
                               u"COHETE.NES,\"Cohete\""_s,
                               u"TORRE,\"La torre\""_s,
                               u"'"_s,
                               u"Arcade"_s,
                               u"MAZE,\"The maze\""_s,
                               u"'"_s,
                               u"[Fin]"_s};

void Acting::put(const QString &name, const QByteArray &bytes) const
{
    // QFile does not create folders, so the parent is made first: "arcade/MAZE/maze.rom" makes
    // arcade/MAZE. Without bytes the file holds "x".
    QDir(folder.path()).mkpath(QFileInfo(name).path());
    folder.writeBytes(name, bytes);
}

void Acting::program(const QString &name) const
{
    put(u"bin/"_s + name,
        "#!/bin/sh\necho \"${0##*/}|$(pwd)|$*\" >> " + QFile::encodeName(path(u"started.log"_s)) + "\n");
    // Without the execute bit the shell could not start the script from PATH.
    QFile(path(u"bin/"_s + name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Acting::failing(const QString &name, const QByteArray &words) const
{
    // The words go to standard error inside single quotes, so the shell does not expand them, and
    // the script ends with status 4.
    put(u"bin/"_s + name, "#!/bin/sh\necho '" + words + "' >&2\nexit 4\n");
    QFile(path(u"bin/"_s + name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Acting::SetUp()
{
    const QString sep = u'\'' + QString(70, u'-');
    const auto emulator = [&](const QString &name, const QString &web, const QString &exe,
                              const QString &kind, const QString &roms) {
        // Unlike writeProgramFolder's block, EXE and ROM are absolute paths inside the folder, ROM
        // ends in '/', and WEB2 can be set.
        return QStringList{u"'"_s,           u'+' + name,
                           u"WEB2="_s + web, u"EXE="_s + path(exe),
                           u"XDI="_s + kind, u"ROM="_s + path(roms) + u'/',
                           u"IMG="_s,        u"PAR1="_s,
                           u"PAR2="_s};
    };
    // NES gets FCEUX (XDI 0, games in nes/) and Mednafen (XDI 3, zips/); Arcade gets MAME (XDI 1,
    // arcade/). SetUp makes only the emus/fceux folder, no emulator file.
    writeProgramFolder(folder, QStringList{u"-NES"_s, u"WEB1=www.nes.example"_s, u"*.NES"_s, u"*.ZIP"_s} +
                                   emulator(u"FCEUX"_s, u"https://fceux.example"_s,
                                            u"emus/fceux/NESEMU.EXE"_s, u"0"_s, u"nes"_s) +
                                   emulator(u"Mednafen"_s, {}, u"emus/medna/mednafen"_s, u"3"_s, u"zips"_s) +
                                   QStringList{sep, u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} +
                                   emulator(u"MAME"_s, {}, u"emus/mame/mame"_s, u"1"_s, u"arcade"_s) +
                                   QStringList{sep, u"[Fin]"_s});
    folder.write(u"Kaveli.rom"_s, kRom);
    // The key is padded with dots to 18 characters: "Msg_SisNoWeb1" (13) becomes
    // "Msg_SisNoWeb1....." followed by ="Msg_SisNoWeb1 text".
    const auto entry = [](const QString &key, const QString &text) -> QString {
        return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
    };
    // Each added entry's text is its key followed by " text", so a box's text shows which entry it
    // came from.
    QStringList language = folder.lines(u"KV-TST.LNG"_s);
    for (const QString &key : {u"Msg_Descripcion0"_s, u"Msg_Parametros0"_s, u"Msg_AyudaNoEnc0"_s,
                               u"Msg_AyudaNoEnc1"_s, u"Msg_CFGNoEnc0"_s, u"Msg_CFGNoEnc1"_s,
                               u"Msg_ArchGrande0"_s, u"Msg_SisNoWeb1"_s, u"Msg_EmuNoWeb1"_s})
        language << entry(key, key + u" text"_s);
    folder.write(u"KV-TST.LNG"_s, language);

    // One file per game, each holding "x"; each Arcade game sits in a folder of its own.
    for (const QString &game : {u"nes/cohete.nes"_s, u"nes/pinball.nes"_s, u"zips/Torre.ZIP"_s,
                                u"zips/nave.zip"_s, u"arcade/MAZE/maze.rom"_s, u"arcade/ufo/ufo.rom"_s})
        put(game);
    QDir(folder.path()).mkpath(u"emus/fceux"_s);
    // HOME points at home/ below, and .local/share is where the freedesktop trash lives under it.
    QDir(folder.path()).mkpath(u"home/.local/share"_s);
    for (const QString &name : {u"xdg-open"_s, u"x-terminal-emulator"_s, u"myeditor"_s, u"myterm"_s})
        program(name);
    qputenv("PATH", QFile::encodeName(path(u"bin"_s)) + ':' + oldPath_);
    qputenv("HOME", QFile::encodeName(path(u"home"_s)));
    qputenv("EDITOR", "myeditor -w");
    qunsetenv("TERMINAL");
}

void Acting::TearDown()
{
    portada.reset();
    qputenv("PATH", oldPath_);
    qputenv("HOME", oldHome_);
    qunsetenv("EDITOR");
    qunsetenv("TERMINAL");
}

// The 10 ms timer fires only while act runs an event loop, as a modal box does. Each box read
// overwrites seen, so the last one wins; when no box opens, shown stays false.
Seen Acting::answering(const std::function<void()> &act, bool accept, const std::optional<QString> &typed)
{
    Seen seen;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *caja = qobject_cast<kv::Caja *>(modal)) {
            seen = {caja->windowTitle(),
                    hijo<QLabel>(caja, u"Texto1"_s)->isVisible() ? hijo<QLabel>(caja, u"Texto1"_s)->text()
                                                                 : hijo<QLabel>(caja, u"Texto2"_s)->text(),
                    hijo<QLineEdit>(caja, u"Casilla"_s)->isVisible()
                        ? hijo<QLineEdit>(caja, u"Casilla"_s)->text()
                        : QString(),
                    true};
            if (typed)
                hijo<QLineEdit>(caja, u"Casilla"_s)->setText(*typed);
            // A box without its back arrow can only be accepted, whatever `accept` says.
            click(accept || !hijo<kv::BotonImagen>(caja, u"Flecha2"_s)->isVisible()
                      ? hijo<kv::BotonImagen>(caja, u"Aceptar2"_s)
                      : hijo<kv::BotonImagen>(caja, u"Flecha2"_s));
        } else if (qobject_cast<kv::CajaDetalle *>(modal)) {
            const BoxSeen box = answerDetailBox(modal);
            seen = {box.title, box.text, box.detail, true};
        }
    });
    timer.start();
    act();
    return seen;
}

// Rereads started.log every 20 ms until it holds `expected` lines or 5 s have passed, and then
// returns what it has, which may be fewer. qWait keeps events flowing while it waits.
QStringList Acting::started(qsizetype expected) const
{
    QElapsedTimer clock;
    clock.start();
    QStringList lines;
    do {
        lines = QString::fromUtf8(folder.bytes(u"started.log"_s)).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() >= expected)
            break;
        QTest::qWait(20);
    } while (clock.elapsed() < 5000);
    return lines;
}

void Acting::mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button)
{
    // A press reports its button as held; a release or a move reports none held.
    QMouseEvent event(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QPoint Acting::rowCentre(int row) const
{
    // visualRect is in the list viewport's coordinates.
    return lista()->visualRect(juegos().index(row)).center();
}
