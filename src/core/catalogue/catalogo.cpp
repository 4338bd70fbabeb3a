#include "core/catalogue/catalogo.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

enum class Clase { Sistema, Emulador, EXE, XDI, ROM, IMG, PAR1, PAR2, Extension, WEB1, WEB2, Otra };

// The kind of a line by its first characters, compared with their capitals.
Clase claseLinea(const QString &l)
{
    if (l.startsWith(u'-'))
        return Clase::Sistema;
    if (l.startsWith(u'+'))
        return Clase::Emulador;
    if (l.startsWith(u"EXE"))
        return Clase::EXE;
    if (l.startsWith(u"XDI"))
        return Clase::XDI;
    if (l.startsWith(u"ROM"))
        return Clase::ROM;
    if (l.startsWith(u"IMG"))
        return Clase::IMG;
    if (l.startsWith(u"PAR1"))
        return Clase::PAR1;
    if (l.startsWith(u"PAR2"))
        return Clase::PAR2;
    if (l.startsWith(u"*."))
        return Clase::Extension;
    if (l.startsWith(u"WEB1"))
        return Clase::WEB1;
    if (l.startsWith(u"WEB2"))
        return Clase::WEB2;
    return Clase::Otra;
}

Failure fueraDeTabla(const QString &linea)
{
    return {err::SubscriptRange, u"line does not fit the catalogue: "_s + linea};
}

// Stable insertion by upper-cased name, as a sorted drop-down places each new entry after
// the entries that compare equal.
void insertarOrdenado(QList<EntradaCombo> &entradas, EntradaCombo entrada)
{
    const QString clave = entrada.nombre.toUpper();
    qsizetype i = entradas.size();
    while (i > 0 && entradas.at(i - 1).nombre.toUpper() > clave)
        --i;
    entradas.insert(i, std::move(entrada));
}

// A folder value ends with the separator, also when it was written by hand without one, so that
// names appended to it land inside it. An empty value stays empty.
QString carpeta(QString valor)
{
    if (!valor.isEmpty() && !valor.endsWith(kSep))
        valor += kSep;
    return valor;
}

}  // namespace

Catalogo::Catalogo()
    : Nombres(kSistemas), EXE(kSistemas), XDI(kSistemas), ROM(kSistemas), IMG(kSistemas), PAR1(kSistemas),
      PAR2(kSistemas), WEB2(kSistemas), Extensiones(kSistemas), WEB1(kSistemas)
{
}

Status Catalogo::cargar(const QStringList &lines)
{
    for (Tabla *t : {&Nombres, &EXE, &XDI, &ROM, &IMG, &PAR1, &PAR2, &WEB2, &Extensiones})
        t->assign(kSistemas, Fila{});
    WEB1.assign(kSistemas, QString());
    NumSistemas = 0;

    int s = -1;
    int e = -1;
    int k = 0;
    for (const QString &line : lines) {
        const Clase clase = claseLinea(line);
        if (clase == Clase::Otra)
            continue;
        if (clase == Clase::Sistema) {
            if (s + 1 >= kSistemas)
                return fueraDeTabla(line);
            ++s;
            NumSistemas = s + 1;
            e = 0;
            k = 0;
            Nombres[s][0] = line;
            continue;
        }
        if (s < 0)
            return fueraDeTabla(line);
        switch (clase) {
        case Clase::Emulador:
            if (e + 1 >= kSlots)
                return fueraDeTabla(line);
            Nombres[s][++e] = line;
            break;
        case Clase::Extension:
            if (k >= kExtensiones)
                return fueraDeTabla(line);
            Extensiones[s][k++] = line;
            break;
        case Clase::WEB1:
            WEB1[s] = line;
            break;
        case Clase::EXE:
            EXE[s][e] = line;
            break;
        case Clase::XDI:
            XDI[s][e] = line;
            break;
        case Clase::ROM:
            ROM[s][e] = line;
            break;
        case Clase::IMG:
            IMG[s][e] = line;
            break;
        case Clase::PAR1:
            PAR1[s][e] = line;
            break;
        case Clase::PAR2:
            PAR2[s][e] = line;
            break;
        case Clase::WEB2:
            WEB2[s][e] = line;
            break;
        case Clase::Sistema:
        case Clase::Otra:
            break;
        }
    }
    return Status::success();
}

Status Catalogo::cargarArchivo(const QString &programFolder, bool modoBaseDatos)
{
    const QString name = modoBaseDatos ? kArchivoBaseSistemas : kArchivoCatalogo;
    const Result<QStringList> lines = readTextLines(resolvePath(programFolder + kSep + name));
    if (!lines.ok()) {
        // A file that cannot be read leaves the tables empty, as a load that stops at once.
        (void)cargar({});
        return lines.failure();
    }
    return cargar(lines.value());
}

int Catalogo::buscarSistema(const QString &nombre) const
{
    const QString linea = u'-' + nombre;
    for (int s = 0; s < kSistemas && !Nombres[s][0].isEmpty(); ++s) {
        if (Nombres[s][0] == linea)
            return s;
    }
    return -1;
}

int Catalogo::numEmuladores(int s) const
{
    int n = 0;
    while (n + 1 < kSlots && !Nombres[s][n + 1].isEmpty())
        ++n;
    return n;
}

Emulador Catalogo::emulador(int s, int slot) const
{
    return {Nombres[s][slot].mid(1),
            valorLinea(EXE[s][slot]),
            carpeta(valorLinea(ROM[s][slot])),
            carpeta(valorLinea(IMG[s][slot])),
            valorLinea(PAR1[s][slot]),
            valorLinea(PAR2[s][slot]),
            valorLinea(WEB2[s][slot]),
            TipoEmulador::deLinea(XDI[s][slot]),
            ROM[s][slot]};
}

QStringList Catalogo::patrones(int s) const
{
    QStringList lista;
    for (const QString &p : Extensiones[s]) {
        if (p.isEmpty())
            break;
        lista.append(p);
    }
    return lista;
}

QString valorLinea(const QString &linea)
{
    const bool cinco = linea.startsWith(u"PAR1") || linea.startsWith(u"PAR2") || linea.startsWith(u"WEB1") ||
                       linea.startsWith(u"WEB2");
    return linea.mid(cinco ? 5 : 4);
}

QList<EntradaCombo> entradasSistemas(const Catalogo &catalogo)
{
    QList<EntradaCombo> entradas;
    for (int s = 0; s < catalogo.NumSistemas; ++s)
        insertarOrdenado(entradas, {catalogo.Nombres[s][0].mid(1), s});
    return entradas;
}

QList<EntradaCombo> entradasEmuladores(const Catalogo &catalogo, int s)
{
    QList<EntradaCombo> entradas;
    if (s < 0 || s >= Catalogo::kSistemas)
        return entradas;
    for (int e = 1; e < Catalogo::kSlots && !catalogo.Nombres[s][e].isEmpty(); ++e)
        insertarOrdenado(entradas, {catalogo.Nombres[s][e].mid(1), e - 1});
    return entradas;
}

void Ordena(QStringList &lista, int first, int last)
{
    int k = 1;
    bool swapped = true;
    while (swapped && k <= last - 1) {
        swapped = false;
        for (int j = first; j <= last - k; ++j) {
            if (lista.at(j) > lista.at(j + 1)) {
                lista.swapItemsAt(j, j + 1);
                swapped = true;
            }
        }
        ++k;
    }
}

int posicionOrdenada(const QStringList &nombres, const QString &nombre)
{
    QStringList lista{QString()};
    for (const QString &n : nombres)
        lista.append(n.toUpper());
    Ordena(lista, 0, static_cast<int>(nombres.size()));
    const qsizetype i = lista.indexOf(nombre.toUpper(), 1);
    return i < 0 ? -1 : static_cast<int>(i - 1);
}

void fijarPosiciones(Configuracion &configuracion, const PosicionesSeleccion &p)
{
    configuracion.UltimoSistema = p.sistema;
    configuracion.UltimoEmulador = p.emulador;
}

PosicionesSeleccion posicionesSeleccion(const Catalogo &catalogo, const QString &sistema,
                                        const QString &emulador)
{
    PosicionesSeleccion p;
    if (sistema.isEmpty())
        return p;
    QStringList sistemas;
    for (int s = 0; s < catalogo.NumSistemas; ++s)
        sistemas.append(catalogo.Nombres[s][0].mid(1));
    p.sistema = std::max(0, posicionOrdenada(sistemas, sistema));
    if (emulador.isEmpty()) {
        p.emulador = kSinEmuladorSeleccionado;
        return p;
    }
    const int s = catalogo.buscarSistema(sistema);
    QStringList emuladores;
    for (int e = 1; s >= 0 && e <= catalogo.numEmuladores(s); ++e)
        emuladores.append(catalogo.Nombres[s][e].mid(1));
    p.emulador = std::max(0, posicionOrdenada(emuladores, emulador));
    return p;
}

}  // namespace kv
