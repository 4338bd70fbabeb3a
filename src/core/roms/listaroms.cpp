#include "core/roms/listaroms.h"

#include "core/base/folders.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

double kilobytes(qint64 bytes)
{
    return std::round(static_cast<double>(bytes) / 1024.0 * 100.0) / 100.0;
}

QString blancosFinales(int indice)
{
    if (indice < 10)
        return {};
    return indice < 100 ? u" "_s : u"  "_s;
}

bool esFiltrado(const QString &nombre, const QStringList &filtros)
{
    if (nombre == u"." || nombre == u"..")
        return true;
    return filtros.contains(nombre.toUpper());
}

}  // namespace

void ordenarEntradas(QList<EntradaJuego> &entradas)
{
    // The order is that of the texts folded (toCaseFolded), compared unit by unit; texts equal
    // so go by their own units and then by file, so that the order does not hang on the order
    // the folder gave. ASCII folds by lowering its capitals, which the comparison does as it
    // goes, and only texts beyond ASCII are folded, once, ahead: folding every text ahead held a
    // second string per game through the sort, and a comparison ignoring case folds both texts
    // at every step, which on 40,000 descriptions sharing their first words cost more than the
    // scan. The entries are sorted where they lie, with no list of rows beside them.
    QHash<const QChar *, QString> plegadas;  // by the text's characters, which a move keeps
    for (const EntradaJuego &e : std::as_const(entradas)) {
        if (!std::all_of(e.texto.cbegin(), e.texto.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            plegadas.insert(e.texto.constData(), e.texto.toCaseFolded());
    }
    const auto plegada = [&](const QString &t) {
        const auto it = plegadas.constFind(t.constData());
        return it != plegadas.cend() ? *it : t.toCaseFolded();
    };
    const auto plegar = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const auto comparar = [&](const QString &a, const QString &b) -> int {
        const qsizetype comun = std::min(a.size(), b.size());
        for (qsizetype k = 0; k < comun; ++k) {
            const char16_t x = a[k].unicode();
            const char16_t y = b[k].unicode();
            // Up to here both are ASCII and equal folded: the folded texts decide from here on.
            if (x >= 0x80 || y >= 0x80)
                return QStringView(plegada(a)).compare(plegada(b));
            if (plegar(x) != plegar(y))
                return plegar(x) < plegar(y) ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    };
    std::sort(entradas.begin(), entradas.end(), [&](const EntradaJuego &a, const EntradaJuego &b) {
        if (const int c = comparar(a.texto, b.texto))
            return c < 0;
        if (const int c = a.texto.compare(b.texto))
            return c < 0;
        return a.archivo < b.archivo;
    });
}

qsizetype filaDeArchivo(const QList<EntradaJuego> &entradas, const QString &archivo)
{
    const auto es = std::find_if(entradas.cbegin(), entradas.cend(),
                                 [&](const EntradaJuego &e) { return e.archivo == archivo; });
    return es == entradas.cend() ? -1 : es - entradas.cbegin();
}

ResultadoLista escanearRoms(const PeticionLista &peticion, const BaseRoms &baseRoms,
                            const std::function<void(const ProgresoLista &)> &progreso)
{
    ResultadoLista r;
    ProgresoLista &p = r.ultimo;
    const auto anadir = [&](qsizetype slot, const FolderEntry &archivo) {
        EntradaJuego e{archivo.name, archivo.name, {}, archivo.nativeName};
        if (slot >= 0) {
            e.texto = baseRoms.registros().at(slot).Descripcion;
            e.nombre = baseRoms.registros().at(slot).Nombre;
        }
        p.entrada = e.texto;
        r.entradas.append(std::move(e));
    };

    for (const QString &patron : patronesListado(peticion.patrones, peticion.tipo)) {
        if (patron.isEmpty())
            break;
        if (peticion.tipo.carpeta()) {
            // Folder kinds list every entry of the ROM folder once, whatever the patterns say.
            visitFolder(peticion.carpetaRoms, u"*"_s, ListKind::FilesAndFolders, [&](const FolderEntry &e) {
                ++p.indice;
                if (esFiltrado(e.name, peticion.filtros) || !isPlainFolder(e))
                    return;
                anadir(baseRoms.primeroPorNombre(e.name), e);
                ++p.numeroDirectorios;
                progreso(p);
            });
            break;
        }
        // The filters name folders: a game file called like one ("ROMS", "HI") is still a game.
        visitFolder(peticion.carpetaRoms, patron, ListKind::Files, [&](const FolderEntry &e) {
            ++p.indice;
            const qsizetype slot = peticion.tipo.zip() ? baseRoms.primeroPorArchivoZip(e.name)
                                                       : baseRoms.primeroPorNombre(e.name);
            anadir(slot, e);
            // A matching record names the same file ignoring case, so the listed size is its size.
            p.totalKb += kilobytes(e.size);
            progreso(p);
        });
    }
    r.NumeroRoms = p.indice + 1;
    r.NumeroDirectorios = p.numeroDirectorios;
    return r;
}

QString formatoMegas(double megas, const QLocale &locale)
{
    QString text = locale.toString(megas, 'f', 2);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text.remove(locale.groupSeparator());
}

QString textoInfoRoms(const ProgresoLista &p, const QLocale &locale)
{
    return QString::number(p.indice + 1) + u" ROMS - "_s + formatoMegas(p.totalKb / 1024.0, locale) +
           u"MB"_s + blancosFinales(p.indice);
}

QString textoInfoDirectorios(const ProgresoLista &p, const QString &palabra)
{
    return QString::number(p.numeroDirectorios) + u' ' + palabra + blancosFinales(p.indice);
}

}  // namespace kv
