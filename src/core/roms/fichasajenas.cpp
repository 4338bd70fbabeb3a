/*
 * Reads another front-end's favourites or history file into FichaAjena records and merges them
 * into Fichas. leerFichasAjenas looks at the file's first bytes to choose a reader. XML, with or
 * without a byte-order mark, goes in chunks through LectorNombres. A leading brace means a JSON
 * playlist, and a .tag suffix means one name a line. Anything else is refused, with `rechazo` set.
 * juntarFichas matches each name against the ROM folder's names, merges marks, counts and dates
 * into the system's records, and tallies the outcome for textoInformeFichas.
 */
#include "core/roms/fichasajenas.h"

#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The last part of a path of either separator; a RetroArch path into an archive names the
// archive.
QString nombreDeRuta(QString ruta)
{
    // "C:/roms/pack.zip#game.nes" gives "pack.zip". With no separator at all, max(-1, -1) + 1 = 0
    // keeps the whole path.
    if (const qsizetype almohadilla = ruta.indexOf(u'#'); almohadilla >= 0)
        ruta.truncate(almohadilla);
    return ruta.mid(std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\')) + 1).trimmed();
}

// The generic refusal message goes to the user through `rechazo`, and the reason goes into the
// Failure.
Failure rechazar(std::optional<RechazoLista> &rechazo, const QString &porque)
{
    rechazo = RechazoLista{Texto::Msg_ImpNoFichas, 0, porque};
    return Failure{err::TypeMismatch, porque};
}

Result<QList<FichaAjena>> leerGameList(const QString &ruta, std::optional<RechazoLista> &rechazo)
{
    QList<FichaAjena> fichas;
    // The callback runs for each game as the reader finds it. A non-numeric play count gives 0,
    // and negatives are clamped to 0. The last-played text is parsed as local time, and an
    // unparsable one leaves the date invalid. Games without a name are dropped.
    LectorNombres lector([&](const JuegoFuente &juego) {
        const JuegoFuente::Partidas &p = juego.partidas;
        FichaAjena f;
        f.nombre = nombreDeRuta(juego.nombre);
        f.favorito = p.favorito.compare(u"true"_s, Qt::CaseInsensitive) == 0;
        f.oculto = p.oculto.compare(u"true"_s, Qt::CaseInsensitive) == 0;
        f.veces = std::max(0, p.veces.toInt());
        f.ultima = QDateTime::fromString(p.ultima, u"yyyyMMdd'T'HHmmss"_s);
        if (!f.nombre.isEmpty())
            fichas.append(std::move(f));
    });
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return failureFromErrno(errno, ruta);
    // The file is fed in 64 KiB pieces, so its size is bounded by the reader's own limits and not
    // by kMaxBytesFichas.
    QByteArray pieza(64 * 1024, Qt::Uninitialized);
    for (qint64 leidos; (leidos = archivo.read(pieza.data(), pieza.size())) > 0;) {
        if (const Status s = lector.anadir(QByteArrayView(pieza.constData(), leidos)); !s.ok()) {
            rechazo = lector.rechazo();
            return s.failure();
        }
    }
    if (const Status s = lector.terminar(); !s.ok()) {
        rechazo = lector.rechazo();
        return s.failure();
    }
    // The format is known only once the whole file has been read, so another kind of XML list is
    // refused only here.
    if (lector.formato() != FormatoNombres::GameList)
        return rechazar(rechazo, u"an XML list of game names, not a gamelist.xml"_s);
    return fichas;
}

Result<QList<FichaAjena>> leerPlaylist(const QString &ruta, const QByteArray &bytes,
                                       std::optional<RechazoLista> &rechazo)
{
    // The kind is taken from the file name in lower case: "content_history.lpl" is history. A name
    // holding neither word is refused before any JSON is parsed.
    const QString nombre = QFileInfo(ruta).fileName().toLower();
    const bool historia = nombre.contains(u"history"_s);
    if (!historia && !nombre.contains(u"favorites"_s) && !nombre.contains(u"favourites"_s))
        return rechazar(rechazo,
                        u"a playlist of neither favourites nor history: "_s + QFileInfo(ruta).fileName());
    QJsonParseError error{};
    const QJsonDocument documento = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !documento.object().value(u"items"_s).isArray())
        return rechazar(rechazo, u"no JSON playlist with \"items\""_s);
    // The history's latest game at the file's own time, each older one a second before it.
    QDateTime cuando = QFileInfo(ruta).lastModified().toUTC();
    QList<FichaAjena> fichas;
    for (const QJsonValue &item : documento.object().value(u"items"_s).toArray()) {
        FichaAjena f;
        f.nombre = nombreDeRuta(item.toObject().value(u"path"_s).toString());
        // Items without a usable path are skipped and do not use up a second of the history's
        // times.
        if (f.nombre.isEmpty())
            continue;
        if (historia) {
            f.veces = 1;
            f.ultima = cuando;
            // Three history items get the file's time T, then T minus 1 s, then T minus 2 s, so
            // the latest game stays the latest.
            cuando = cuando.addSecs(-1);
        } else {
            f.favorito = true;
        }
        fichas.append(std::move(f));
    }
    return fichas;
}

// Each trimmed, non-empty line is a favourite to be matched by name without its extension.
QList<FichaAjena> leerEtiquetas(const QByteArray &bytes)
{
    QList<FichaAjena> fichas;
    for (const QString &linea : splitLines(decodeText(bytes))) {
        if (const QString nombre = linea.trimmed(); !nombre.isEmpty()) {
            FichaAjena f;
            f.nombre = nombre;
            f.sinExtension = true;
            f.favorito = true;
            fichas.append(std::move(f));
        }
    }
    return fichas;
}

}  // namespace

Result<QList<FichaAjena>> leerFichasAjenas(const QString &ruta, std::optional<RechazoLista> &rechazo)
{
    // Cleared first, so a success leaves no refusal from an earlier call.
    rechazo.reset();
    const Result<QByteArray> inicio = readFileStart(ruta, 256);
    if (!inicio.ok())
        return inicio.failure();
    const QByteArray principio = inicio.value().trimmed();
    // Leading whitespace is trimmed before the test. A UTF-8 byte-order mark before '<', or either
    // UTF-16 byte-order mark, also sends the file to the XML reader.
    if (principio.startsWith('<') || principio.startsWith("\xEF\xBB\xBF<") ||
        principio.startsWith("\xFF\xFE") || principio.startsWith("\xFE\xFF"))
        return leerGameList(ruta, rechazo);
    // One byte past the limit is requested so that an oversized file shows itself by its size.
    const Result<QByteArray> todo = readFileStart(ruta, kMaxBytesFichas + 1);
    if (!todo.ok())
        return todo.failure();
    if (todo.value().size() > kMaxBytesFichas) {
        rechazo = RechazoLista{Texto::Msg_ImpGrande, 0, {}};
        return Failure{err::Overflow, ruta};
    }
    // A leading brace chooses the playlist reader whatever the file is called. The name check
    // happens inside leerPlaylist.
    if (principio.startsWith('{'))
        return leerPlaylist(ruta, todo.value(), rechazo);
    if (QFileInfo(ruta).suffix().compare(u"tag"_s, Qt::CaseInsensitive) == 0)
        return leerEtiquetas(todo.value());
    return rechazar(rechazo, QFileInfo(ruta).fileName());
}

InformeFichas juntarFichas(const QList<FichaAjena> &ajenas, const QStringList &archivos,
                           const QString &sistema, Fichas &fichas)
{
    // Each name as the folder lists it, then in capitals, then without its extension: the
    // first game of the folder of each.
    QHash<QString, QString> exactos, capitales, sinExtension;
    for (const QString &archivo : archivos) {
        exactos.insert(archivo, archivo);
        capitales.insert(archivo.toUpper(), archivo);
        const qsizetype punto = archivo.lastIndexOf(u'.');
        // A name beginning with its only dot, such as ".cfg", keeps its whole name as the base.
        // "Game.zip" gives "Game".
        const QString base = punto > 0 ? archivo.left(punto) : archivo;
        sinExtension.insert(base, archivo);
        sinExtension.insert(base.toUpper(), archivo);
    }
    InformeFichas informe;
    for (const FichaAjena &a : ajenas) {
        // The name is tried exactly first and then in capitals. Names without an extension are
        // looked up in the base-name map the same two ways.
        const QString archivo = a.sinExtension
                                    ? sinExtension.value(a.nombre, sinExtension.value(a.nombre.toUpper()))
                                    : exactos.value(a.nombre, capitales.value(a.nombre.toUpper()));
        // An unmatched name only counts as not found. No record is made for it.
        if (archivo.isEmpty()) {
            ++informe.noEncontradas;
            continue;
        }
        FichaJuego &f = fichas.ficha(sistema, archivo);
        const FichaJuego antes = f;
        // Marks are only added and the larger count wins. Seconds played are left alone, because
        // FichaAjena carries none.
        f.favorito = f.favorito || a.favorito;
        f.oculto = f.oculto || a.oculto;
        f.veces = std::max(f.veces, a.veces);
        // A day Kaveli.jug can write: years 1 to 9999.
        const bool dia = a.ultima.isValid() && a.ultima.date().year() >= 1 && a.ultima.date().year() <= 9999;
        // The foreign time is converted to UTC before comparing, since gamelist times are local
        // and the stored ones are UTC.
        if (dia && (!f.ultima.isValid() || a.ultima.toUTC() > f.ultima))
            f.ultima = a.ultima.toUTC();
        // The whole record is compared with its copy from before. A record that was just made and
        // stayed empty counts as kept, and is not written by contenido.
        ++(f == antes ? informe.conservadas : informe.tomadas);
    }
    return informe;
}

QString textoInformeFichas(const TextosIdioma &textos, const InformeFichas &informe)
{
    return textoCuentas(textos, {{Texto::Msg_FichasTomadas, informe.tomadas},
                                 {Texto::Msg_ImpConservado, informe.conservadas},
                                 {Texto::Msg_FichasNoEstan, informe.noEncontradas}});
}

}  // namespace kv
