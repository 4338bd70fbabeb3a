#include "core/launch/lineacomando.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

using namespace Qt::StringLiterals;

namespace kv {

QString carpetaEmulador(const QString &exe)
{
    return exe.left(exe.lastIndexOf(kSep) + 1);
}

QString nombreEjecutable(const QString &exe)
{
    return exe.mid(exe.lastIndexOf(kSep) + 1);
}

QString nombreBase(const QString &nombre)
{
    const qsizetype dot = nombre.indexOf(u'.');
    return dot < 0 ? nombre : nombre.left(dot);
}

LineaComando construirLinea(const DatosLanzamiento &d)
{
    LineaComando l;
    const Emulador &e = d.emulador;
    const QString base = nombreBase(d.nombreJuego);
    QString primero = e.EXE;     // the first part of the text
    QString separador = u" "_s;  // between the first part and PAR1
    QString juego;               // the game part of the text
    QString argumento;           // the game part as started

    switch (e.tipo.pasoJuego(e.nombre)) {
    case PasoJuego::Ninguno:
        if (!e.tipo.programaSolo())
            return l;
        return {e.EXE, {resolvePath(e.EXE), {}, {}}};
    case PasoJuego::Ruta:
        if (archivoJuego(d.nombreJuego) != Archivo::Ninguno) {
            // The text names the unpacked file in lower case; the program gets it as unpacked.
            juego =
                carpetaEmulador(d.archivoDescomprimido) + nombreEjecutable(d.archivoDescomprimido).toLower();
            argumento = d.archivoDescomprimido;
        } else {
            juego = e.ROM + d.nombreJuego;
            argumento = e.ROM + d.archivoJuego;
        }
        break;
    case PasoJuego::Carpeta:
        juego = d.nombreJuego;
        argumento = d.archivoJuego;
        break;
    case PasoJuego::CarpetaJuego:
        if (d.descrito) {
            juego = d.nombreJuego;
        } else {
            juego = base;
            // The text names the executable alone, found in the current (emulator) folder; the
            // program started is that same file.
            primero = nombreEjecutable(e.EXE);
            separador = u"  "_s;
        }
        argumento = juego;
        break;
    case PasoJuego::RutaZip:
        juego = e.ROM + d.nombreJuego + (d.descrito ? u".zip"_s : QString());
        argumento = e.ROM + d.archivoJuego;
        break;
    case PasoJuego::Set:
        juego = d.descrito ? d.nombreJuego : base;
        argumento = juego;
        // A set name has no other form: one read as an option must not be given at all.
        l.juegoComoOpcion = juego.startsWith(u'-');
        break;
    }

    l.texto = primero + separador + e.PAR1 + u' ' + juego + u' ' + e.PAR2 + u' ' + d.parametros;
    l.programa.program = resolvePath(e.EXE);
    l.programa.arguments = splitShellWords(e.PAR1);
    // A name that begins with "-" would reach the emulator as an option; "./" keeps it a name.
    if (argumento.startsWith(u'-'))
        argumento.prepend(u"./"_s);
    if (!argumento.isEmpty())
        l.programa.arguments.append(argumento);
    l.programa.arguments += splitShellWords(e.PAR2);
    l.programa.arguments += splitShellWords(d.parametros);
    return l;
}

}  // namespace kv
