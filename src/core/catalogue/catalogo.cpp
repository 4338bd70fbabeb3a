/*
 * Reads the line-based catalogue (the user's Kaveli.emu, or the master database) into tables of
 * systems and emulators, and writes records back. The key table kClaves drives both directions, so
 * spelling, field order and the trailing separator on folder values agree. In cargar, a "-" line
 * opens a system; the "+", "*." and key lines after it fill that system or its last emulator, and
 * all other lines are ignored. Lookups by index fall back to an empty system, so a failed name
 * lookup yields empty results rather than an error. Drop-down entries are ordered by upper-cased
 * name, and posicionesSeleccion turns names into positions in that order for fijarPosiciones to
 * store.
 */
#include "core/catalogue/catalogo.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

Failure fueraDeTabla(const QString &linea)
{
    // Used both for a record beyond a table's limit and for a record that comes before any system.
    return {err::SubscriptRange, u"line does not fit the catalogue: "_s + linea};
}

// Stable insertion by upper-cased name, as a sorted drop-down places each new entry after
// the entries that compare equal.
void insertarOrdenado(QList<EntradaCombo> &entradas, EntradaCombo entrada)
{
    const QString clave = entrada.nombre.toUpper();
    qsizetype i = entradas.size();
    // The walk stops at an equal name. Example: entries A, b plus a new B give A, b, B, because
    // "B" > "B" is false.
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

// A field of the record as the line of its key holds it.
template <QString Emulador::*campo> QString valorDe(const Emulador &e)
{
    // Pointers to members let one template yield the plain getter and setter functions that
    // FilaClave stores.
    return e.*campo;
}
template <QString Emulador::*campo> void ponerEn(Emulador &e, const QString &valor)
{
    e.*campo = valor;
}
QString digito(const Emulador &e)
{
    // A type with no digit gives an empty value, so its line reads "XDI=".
    return e.tipo.digito().isNull() ? QString() : QString(e.tipo.digito());
}
void ponerDigito(Emulador &e, const QString &valor)
{
    e.tipo = TipoEmulador::deLinea(valor);
}

// The one table of the catalogue's keys: how each is spelled, and for an emulator's key the
// field of the record that its value fills. A folder's value is read and written ending with
// the separator. The emulator's keys stand in the order of its entry.
struct FilaClave {
    Clave clave;
    QStringView texto;
    // Left null for WEB1, a system key, so lineasEmulador and sinControles skip it.
    QString (*valor)(const Emulador &) = nullptr;
    void (*poner)(Emulador &, const QString &) = nullptr;
    bool carpeta = false;
};
template <QString Emulador::*campo>
constexpr FilaClave fila(Clave clave, QStringView texto, bool esCarpeta = false)
{
    return {clave, texto, valorDe<campo>, ponerEn<campo>, esCarpeta};
}
// clang-format off
constexpr FilaClave kClaves[] = {
    fila<&Emulador::WEB2>(Clave::WEB2, u"WEB2"),
    fila<&Emulador::EXE>(Clave::EXE, u"EXE"),
    {Clave::XDI, u"XDI", digito, ponerDigito},
    fila<&Emulador::ROM>(Clave::ROM, u"ROM", true),
    fila<&Emulador::IMG>(Clave::IMG, u"IMG", true),
    fila<&Emulador::PAR1>(Clave::PAR1, u"PAR1"),
    fila<&Emulador::PAR2>(Clave::PAR2, u"PAR2"),
    {Clave::WEB1, u"WEB1"},  // the system's
};
// clang-format on

const FilaClave &filaDe(Clave clave)
{
    for (const FilaClave &f : kClaves) {
        if (f.clave == clave)
            return f;
    }
    // Each Clave passed to filaDe must have a row in kClaves.
    Q_UNREACHABLE();
}

const FilaClave *filaDeLinea(const QString &linea)
{
    for (const FilaClave &f : kClaves) {
        // A match needs only the spelling at the start of the line; none of the spellings begins
        // another, so the order of rows affects only the write order.
        if (linea.startsWith(f.texto))
            return &f;
    }
    return nullptr;
}

QString valorGuardado(const FilaClave &f, const QString &valor)
{
    return f.carpeta ? carpeta(valor) : valor;
}

}  // namespace

QString lineaClave(Clave clave, const QString &valor)
{
    return filaDe(clave).texto + u'=' + valor;
}

std::optional<Clave> claveLinea(const QString &linea)
{
    const FilaClave *f = filaDeLinea(linea);
    return f ? std::optional(f->clave) : std::nullopt;
}

QString valorLinea(const QString &linea)
{
    const FilaClave *f = filaDeLinea(linea);
    // Skips the spelling and the one character after it. Example: "EXE=run" gives "run"; a line
    // with no key gives a null string.
    return f ? linea.mid(f->texto.size() + 1) : QString();
}

QString Emulador::lineaROM() const
{
    return lineaClave(Clave::ROM, carpeta(ROM));
}

QStringList lineasEmulador(const Emulador &emulador)
{
    // The lines come in table order (WEB2, EXE, XDI, ROM, IMG, PAR1, PAR2), and ROM and IMG end
    // with the separator.
    QStringList lineas{u'+' + emulador.nombre};
    for (const FilaClave &f : kClaves) {
        if (f.valor)
            lineas.append(lineaClave(f.clave, valorGuardado(f, f.valor(emulador))));
    }
    return lineas;
}

Emulador sinControles(Emulador emulador)
{
    // Only fields in the table are cleaned; the name is left as it is.
    for (const FilaClave &f : kClaves) {
        if (f.valor)
            f.poner(emulador, withoutControls(f.valor(emulador)));
    }
    return emulador;
}

QStringList lineasSistema(const Sistema &sistema)
{
    QStringList lineas{u'-' + sistema.nombre, lineaClave(Clave::WEB1, sistema.WEB1)};
    lineas += sistema.extensiones;
    for (const Emulador &e : sistema.emuladores)
        lineas << u"'"_s << lineasEmulador(e);
    lineas.append(kSeparadorBloque);
    return lineas;
}

Status Catalogo::cargar(const QStringList &lines)
{
    // Cleared first, so a reload replaces the tables instead of adding to them.
    sistemas_.clear();
    for (const QString &line : lines) {
        if (line.startsWith(u'-')) {
            if (sistemas_.size() >= kSistemas)
                return fueraDeTabla(line);
            sistemas_.append(Sistema{line.mid(1), {}, {}, {}});
            continue;
        }
        const FilaClave *clave = filaDeLinea(line);
        const bool emulador = line.startsWith(u'+');
        const bool extension = line.startsWith(u"*.");
        // Separators, "'" lines and any unknown text are skipped.
        if (!clave && !emulador && !extension)
            continue;
        if (sistemas_.isEmpty())
            return fueraDeTabla(line);
        Sistema &s = sistemas_.last();
        if (emulador) {
            // Slots are 1-based (buscarEmulador returns e + 1), so at most kSlots - 1 emulators
            // fit.
            if (s.emuladores.size() + 1 >= kSlots)
                return fueraDeTabla(line);
            Emulador nuevo;
            nuevo.nombre = line.mid(1);
            s.emuladores.append(nuevo);
        } else if (extension) {
            if (s.extensiones.size() >= kExtensiones)
                return fueraDeTabla(line);
            s.extensiones.append(line);
        } else if (clave->clave == Clave::WEB1) {
            s.WEB1 = valorLinea(line);
        } else if (!s.emuladores.isEmpty()) {
            // A key of an emulator before the system's first "+" line is dropped; folder values
            // gain their separator.
            clave->poner(s.emuladores.last(), valorGuardado(*clave, valorLinea(line)));
        }
    }
    return Status::success();
}

Status Catalogo::cargarArchivo(const QString &carpetaPrograma, bool modoBaseDatos)
{
    const QString name = modoBaseDatos ? kArchivoBaseSistemas : kArchivoCatalogo;
    const Result<QStringList> lines = readTextLines(resolvePath(carpetaPrograma + kSep + name));
    if (!lines.ok()) {
        // A file that cannot be read leaves the catalogue empty, as a load that stops at once.
        sistemas_.clear();
        return lines.failure();
    }
    return cargar(lines.value());
}

const Sistema &Catalogo::sistema(int s) const
{
    // Any out-of-range index, including -1 from a failed lookup, gives this empty system. Chained
    // lookups on unknown names therefore yield empty lists.
    static const Sistema ninguno;
    return s >= 0 && s < sistemas_.size() ? sistemas_.at(s) : ninguno;
}

int Catalogo::buscarSistema(const QString &nombre) const
{
    for (int s = 0; s < sistemas_.size(); ++s) {
        if (sistemas_.at(s).nombre == nombre)
            return s;
    }
    return -1;
}

int Catalogo::buscarEmulador(int s, const QString &nombre) const
{
    const QList<Emulador> &emuladores = sistema(s).emuladores;
    for (int e = 0; e < emuladores.size(); ++e) {
        if (emuladores.at(e).nombre == nombre)
            return e + 1;
    }
    return -1;
}

int Catalogo::numEmuladores(int s) const
{
    return static_cast<int>(sistema(s).emuladores.size());
}

Emulador Catalogo::emulador(int s, int slot) const
{
    // An out-of-range slot gives a default Emulador.
    return sistema(s).emuladores.value(slot - 1);
}

QStringList Catalogo::patrones(int s) const
{
    return sistema(s).extensiones;
}

QList<EntradaCombo> entradasSistemas(const Catalogo &catalogo)
{
    QList<EntradaCombo> entradas;
    for (int s = 0; s < catalogo.NumSistemas(); ++s)
        insertarOrdenado(entradas, {catalogo.sistema(s).nombre, s});
    return entradas;
}

QList<EntradaCombo> entradasEmuladores(const Catalogo &catalogo, int s)
{
    QList<EntradaCombo> entradas;
    const QList<Emulador> &emuladores = catalogo.sistema(s).emuladores;
    for (int e = 0; e < emuladores.size(); ++e)
        insertarOrdenado(entradas, {emuladores.at(e).nombre, e});
    return entradas;
}

void Ordena(QStringList &lista, int first, int last)
{
    // Bubble sort over inclusive indices [first, last] using plain QString comparison; it stops
    // after a pass with no swap.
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
    // The empty placeholder sorts first, so positions become 1-based and indexOf from 1 skips it.
    // Example: "snes", "Nes", "atari" sort to "", ATARI, NES, SNES, and "nes" is found at 2 and
    // gives 1.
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
    for (const Sistema &s : catalogo.sistemas())
        sistemas.append(s.nombre);
    // A name not in the list gives position 0.
    p.sistema = std::max(0, posicionOrdenada(sistemas, sistema));
    if (emulador.isEmpty()) {
        // A system with no emulator named is stored with this marker instead of a position.
        p.emulador = kSinEmuladorSeleccionado;
        return p;
    }
    QStringList emuladores;
    for (const Emulador &e : catalogo.sistema(catalogo.buscarSistema(sistema)).emuladores)
        emuladores.append(e.nombre);
    p.emulador = std::max(0, posicionOrdenada(emuladores, emulador));
    return p;
}

}  // namespace kv
