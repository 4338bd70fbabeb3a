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
    // The order is that of the texts folded (toCaseFolded), compared unit by unit. A text of
    // ASCII alone folds by lowering its capitals, which the comparison does as it goes; the
    // others are folded once, ahead. Folding every text ahead held a second string per game
    // through the sort, and a comparison ignoring case folds both texts at every step, which
    // on 40,000 descriptions sharing their first words cost more than the scan.
    const qsizetype n = entradas.size();
    std::vector<bool> plegadaAparte(static_cast<size_t>(n));
    QHash<qsizetype, QString> plegadas;
    for (qsizetype i = 0; i < n; ++i) {
        const QString &texto = entradas.at(i).texto;
        if (!std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            plegadaAparte[size_t(i)] = true;
            plegadas.insert(i, texto.toCaseFolded());
        }
    }
    const auto clave = [&](int i) -> QStringView {
        return plegadaAparte[size_t(i)] ? QStringView(*plegadas.constFind(i))
                                        : QStringView(entradas.at(i).texto);
    };
    const auto plegar = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    std::vector<int> orden(static_cast<size_t>(n));
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const QStringView x = clave(a);
        const QStringView y = clave(b);
        const qsizetype comun = std::min(x.size(), y.size());
        for (qsizetype k = 0; k < comun; ++k) {
            // A folded text has no capitals left: lowering it again changes nothing.
            const char16_t cx = plegar(x[k].unicode());
            const char16_t cy = plegar(y[k].unicode());
            if (cx != cy)
                return cx < cy;
        }
        return x.size() < y.size();
    });
    // The order is applied in place, a cycle at a time, so that the list is never held twice:
    // place j takes the entry found at orden[j].
    for (int i = 0; i < n; ++i) {
        if (orden[size_t(i)] == i)
            continue;
        EntradaJuego primera = std::move(entradas[i]);
        int j = i;
        while (orden[size_t(j)] != i) {
            const int de = orden[size_t(j)];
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
