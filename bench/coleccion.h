#pragma once

// A program folder for the benchmarks: one system, Arcade, whose one emulator (zip kind) has
// `games` archives named game000000.zip on, of which `descritos` have a description in the
// ROM database, one game in every `paso`.

#include "core/base/textfile.h"
#include "core/settings/configuracion.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

struct Coleccion {
    QTemporaryDir dir;
    QString roms;
    QStringList seccion;

    static QString juego(int i)
    {
        return QStringLiteral("game") + QString::number(i).rightJustified(6, u'0');
    }

    Coleccion(int games, int descritos, int paso)
    {
        using namespace Qt::StringLiterals;
        roms = dir.path() + u"/roms/"_s;
        QDir().mkpath(roms);
        const QByteArray bytes(1500, 'z');
        for (int i = 0; i < games; ++i) {
            QFile f(roms + juego(i) + u".zip"_s);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        seccion = {u"Parametros especificos"_s, u"'"_s, u"Arcade"_s};
        for (int i = 0; i < descritos; ++i)
            seccion << juego(i * paso).toUpper() + u",\"Described game "_s + QString::number(i) + u'"';
        seccion << u"'"_s << u"[Fin]"_s;
        const QString sep = u'\'' + QString(70, u'-');
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.rom"_s, seccion);
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.emu"_s,
                                  {u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s, u"'"_s, u"+MAME"_s, u"WEB2="_s,
                                   u"EXE=/usr/games/mame"_s, u"XDI=3"_s, u"ROM="_s + roms, u"IMG="_s,
                                   u"PAR1="_s, u"PAR2="_s, sep, u"[Fin]"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.sye"_s, {u"[Fin]"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/cvtgif15"_s, {});
        (void)kv::rewriteTextFile(dir.path() + u"/KV-ENG.LNG"_s, {u"'"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.cfg"_s,
                                  kv::lineasConfiguracionInicial(u"-KV-ENG.LNG"_s));
        // Written back now, not while a benchmark runs: the disk's work would count as ours.
        ::sync();
    }
};
