#include "core/catalogue/configurar.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/quitar.h"
#include "core/settings/textos.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kPlayStation = u"Play Station"_s;

// Index of the emulator line "+" + emulador inside the block, or -1.
qsizetype lineaEmulador(const QStringList &lineas, const BloqueSistema &b, const QString &emulador)
{
    if (b.inicio < 0)
        return -1;
    const qsizetype i = lineas.indexOf(u'+' + emulador, b.inicio + 1);
    return i >= 0 && i < b.fin ? i : -1;
}

}  // namespace

int claseSistema(const QString &sistema)
{
    static const QSet<QString> ordinarios{u"Atari 2600"_s,
                                          u"Atari 5200"_s,
                                          u"Lynx"_s,
                                          u"Colecovision"_s,
                                          u"Game Gear"_s,
                                          u"Game Boy"_s,
                                          u"Mega Drive/Genesis"_s,
                                          u"NES"_s,
                                          u"Nintendo 64"_s,
                                          u"Super Nintendo"_s,
                                          u"PC-Engine/TG16"_s,
                                          u"Vectrex"_s,
                                          u"Amiga"_s,
                                          u"Atari ST"_s,
                                          u"Amstrad CPC"_s,
                                          u"MSX"_s,
                                          u"Spectrum"_s,
                                          u"Commodore 64"_s,
                                          u"Master System"_s,
                                          u"Virtual Boy"_s,
                                          kPlayStation,
                                          u"Amstrad PCW"_s,
                                          u"Apple II"_s,
                                          u"Macintosh"_s,
                                          u"Sinclair QL"_s,
                                          u"X68000"_s,
                                          u"Atari 7800"_s};
    if (ordinarios.contains(sistema))
        return 0;
    if (sistema == u"Arcade" || sistema == u"Neo-Geo")
        return 1;
    return 2;
}

AperturaPaso2 abrirPaso2(const Catalogo &catalogo, const QString &sistema, const QString &emulador)
{
    const int s = catalogo.buscarSistema(sistema);
    if (s < 0)
        return {ModoPaso2::SistemaNuevo, {}, {}};
    for (int e = 1; e < Catalogo::kSlots && !catalogo.Nombres[s][e].isEmpty(); ++e) {
        if (catalogo.Nombres[s][e].mid(1) != emulador)
            continue;
        return {ModoPaso2::Reescribir,
                {valorLinea(catalogo.EXE[s][e]), valorLinea(catalogo.ROM[s][e]),
                 valorLinea(catalogo.IMG[s][e]), valorLinea(catalogo.PAR1[s][e]),
                 valorLinea(catalogo.PAR2[s][e])},
                valorLinea(catalogo.XDI[s][e])};
    }
    return {ModoPaso2::EmuladorNuevo, {}, {}};
}

int digitoTipo(const Casillas &c)
{
    const int juego = c.Check1 ? 1 : c.Check2 ? (c.Check3 ? 3 : 2) : 0;
    return c.Check4 ? juego + 5 : juego;
}

Casillas casillasDeTipo(const QString &digito)
{
    const TipoEmulador tipo = digito.size() == 1 ? TipoEmulador(digito.front()) : TipoEmulador();
    const int juego = tipo.juego();
    return {juego == 1, juego == 2 || juego == 3, juego == 3, tipo.programaSolo()};
}

EstadoCasillas reglasCasillas(Casillas c)
{
    if (!c.Check2)
        c.Check3 = false;
    EstadoCasillas estado;
    estado.marcadas = c;
    estado.Check1Activa = !c.Check2;
    estado.Check2Activa = !c.Check1;
    estado.Check3Activa = c.Check2;
    estado.PAR2Activa = !c.Check4;
    return estado;
}

std::optional<std::pair<Texto, Texto>>
comprobarPaso2(const QString &sistema, int clase, const ValoresEmulador &valores, const Casillas &casillas)
{
    if (valores.EXE.isEmpty())
        return std::pair{Texto::Msg_NoEXE0, Texto::Msg_NoEXE1};
    if (sistema != kPlayStation && valores.ROM.isEmpty())
        return std::pair{Texto::Msg_NoDIR0, Texto::Msg_NoDIR1};
    if (clase == 1 && !casillas.Check1 && !casillas.Check2 && !casillas.Check3)
        return std::pair{Texto::Msg_Casillas0, Texto::Msg_Casillas1};
    return std::nullopt;
}

QString lineaCarpeta(const QString &clave, const QString &carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(kSep))
        return clave + carpeta;
    return clave + carpeta + kSep;
}

ValoresEmulador valoresAGrabar(const QString &sistema, ModoPaso2 modo, ValoresEmulador valores)
{
    if (sistema == kPlayStation && modo == ModoPaso2::SistemaNuevo && valores.ROM.isEmpty())
        valores.ROM = kSep + u"NoDir"_s;
    return valores;
}

bool sinCambios(const AperturaPaso2 &apertura, const ValoresEmulador &valores, int digito)
{
    bool esNumero = false;
    const int anterior = apertura.TipoAnterior.trimmed().toInt(&esNumero);
    return apertura.modo == ModoPaso2::Reescribir && valores == apertura.valores && esNumero &&
           anterior == digito;
}

LineasWeb lineasWeb(const QStringList &lineasBase, const QString &sistema, const QString &emulador)
{
    LineasWeb web;
    const BloqueSistema b = bloqueSistema(lineasBase, sistema);
    if (b.inicio < 0)
        return web;
    for (qsizetype i = b.inicio + 1; i < b.fin; ++i) {
        if (lineasBase.at(i).startsWith(u"WEB1")) {
            web.WEB1 = lineasBase.at(i);
            break;
        }
    }
    if (const qsizetype e = lineaEmulador(lineasBase, b, emulador); e >= 0) {
        for (qsizetype i = e + 1; i < b.fin; ++i) {
            if (lineasBase.at(i).startsWith(u"WEB2")) {
                web.WEB2 = lineasBase.at(i);
                break;
            }
        }
    }
    return web;
}

QStringList entradaEmulador(const Grabacion &g, const QString &lineaWEB2)
{
    // The form's values are typed now; the emulator's name and WEB2 line are copied as they are.
    return {u'+' + g.emulador,
            lineaWEB2,
            u"EXE="_s + withoutControls(g.valores.EXE),
            u"XDI="_s + QString::number(g.digito),
            lineaCarpeta(u"ROM="_s, withoutControls(g.valores.ROM)),
            lineaCarpeta(u"IMG="_s, withoutControls(g.valores.IMG)),
            u"PAR1="_s + withoutControls(g.valores.PAR1),
            u"PAR2="_s + withoutControls(g.valores.PAR2)};
}

Result<QStringList> lineasConEmulador(const QStringList &lineas, const Grabacion &g, const LineasWeb &web)
{
    const QStringList entrada = entradaEmulador(g, web.WEB2);
    QStringList out = lineas;
    const BloqueSistema b = bloqueSistema(lineas, g.sistema);
    switch (g.modo) {
    case ModoPaso2::SistemaNuevo: {
        QStringList bloque{u'-' + g.sistema, web.WEB1};
        bloque << g.extensiones << u"'"_s << entrada << kSeparadorBloque;
        qsizetype fin = 0;
        while (fin < out.size() && !out.at(fin).startsWith(u'['))
            ++fin;
        for (qsizetype i = 0; i < bloque.size(); ++i)
            out.insert(fin + i, bloque.at(i));
        return out;
    }
    case ModoPaso2::EmuladorNuevo: {
        if (b.inicio < 0)
            break;
        // Before the separator; a block that lost it gets the emulator at its end.
        const qsizetype donde = lineas.at(b.fin - 1).startsWith(u"'-") ? b.fin - 1 : b.fin;
        out.insert(donde, u"'"_s);
        for (qsizetype i = 0; i < entrada.size(); ++i)
            out.insert(donde + 1 + i, entrada.at(i));
        return out;
    }
    case ModoPaso2::Reescribir: {
        const qsizetype inicio = lineaEmulador(lineas, b, g.emulador);
        if (inicio < 0)
            break;
        qsizetype fin = inicio + 1;
        while (fin < b.fin && !lineas.at(fin).startsWith(u'\''))
            ++fin;
        out.remove(inicio, fin - inicio);
        for (qsizetype i = 0; i < entrada.size(); ++i)
            out.insert(inicio + i, entrada.at(i));
        return out;
    }
    }
    return Failure{err::InputPastEnd, u"no place for "_s + g.sistema + u" -> "_s + g.emulador};
}

Status GrabarEmulador(const QString &programFolder, const Grabacion &g)
{
    const Result<QStringList> base = readTextLines(resolvePath(programFolder + kSep + kArchivoBaseSistemas));
    // The master database only lends the web addresses: without it they are written empty.
    const LineasWeb web = base.ok() ? lineasWeb(base.value(), g.sistema, g.emulador) : LineasWeb{};
    const QString path = resolvePath(programFolder + kSep + kArchivoCatalogo);
    const Result<QStringList> lineas = readTextLines(path);
    if (!lineas.ok())
        return lineas.failure();
    const Result<QStringList> nuevas = lineasConEmulador(lineas.value(), g, web);
    if (!nuevas.ok())
        return nuevas.failure();
    return rewriteTextFile(path, nuevas.value());
}

TrasGrabar trasGrabar(const AperturaPaso2 &apertura, const ValoresEmulador &valores, int digito,
                      bool rutasDistintas, bool otroEmulador)
{
    const int antes = apertura.TipoAnterior.trimmed().toInt();
    const bool carpetaYZip =
        (antes == 1 && (digito == 2 || digito == 3)) || ((antes == 2 || antes == 3) && digito == 1);
    // A window that showed another emulator still lists that one's games: list them anew.
    if (valores.ROM != apertura.valores.ROM || carpetaYZip || otroEmulador)
        return TrasGrabar::Listar;
    const bool capturas = valores.IMG != apertura.valores.IMG;
    if (capturas)
        return rutasDistintas ? TrasGrabar::ReseleccionarYListar : TrasGrabar::Reseleccionar;
    const bool parametros = valores.PAR1 != apertura.valores.PAR1 || valores.PAR2 != apertura.valores.PAR2;
    if (parametros && rutasDistintas)
        return TrasGrabar::Listar;
    return TrasGrabar::Nada;
}

}  // namespace kv
