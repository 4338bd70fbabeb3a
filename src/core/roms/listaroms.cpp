#include "core/roms/listaroms.h"

#include "core/base/folders.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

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
    // Each text is folded once: a compare ignoring case folds both texts again at every step
    // of the sort, which on 40,000 descriptions sharing their first words costs more than the
    // scan.
    // A text that folding leaves as it is shares its characters with the entry.
    std::vector<qsizetype> orden(static_cast<size_t>(entradas.size()));
    {
        QList<QString> claves;
        claves.reserve(entradas.size());
        for (const EntradaJuego &e : std::as_const(entradas))
            claves.append(e.texto.toCaseFolded());
        std::iota(orden.begin(), orden.end(), 0);
        std::stable_sort(orden.begin(), orden.end(),
                         [&](qsizetype a, qsizetype b) { return claves.at(a) < claves.at(b); });
    }
    // The order is applied in place, a cycle at a time, so that the list is never held twice:
    // place j takes the entry found at orden[j].
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        if (orden[size_t(i)] == i)
            continue;
        EntradaJuego primera = std::move(entradas[i]);
        qsizetype j = i;
        while (orden[size_t(j)] != i) {
            const qsizetype de = orden[size_t(j)];
            entradas[j] = std::move(entradas[de]);
            orden[size_t(j)] = j;
            j = de;
        }
        entradas[j] = std::move(primera);
        orden[size_t(j)] = j;
    }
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
