/*
 * Reads and writes the tab-separated records file (favourite and hidden marks, games played, the
 * view each system was left in) and builds the list's rows and text from those records. cargar
 * clears everything and reads the file up to kMaxBytes. leer then sorts each line into JUEGO,
 * VISTA or VER OCULTOS, and keeps any line it cannot parse, as text, in ajenas_. contenido writes
 * it all back in a fixed sorted order, with the kept lines at the end. grabar refuses to write
 * when cargar found the file unreadable. Names pass through escapar on the way out and campo on
 * the way in, so tabs and line breaks inside them survive.
 */
#include "core/roms/fichas.h"

#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The kinds of line, first field of each.
constexpr QByteArrayView kJuego = "JUEGO";
constexpr QByteArrayView kVista = "VISTA";
constexpr QByteArrayView kVerOcultos = "VER OCULTOS";

// Each name's index is its Vista's integer value: vistaDeNombre casts the index to Vista, and
// contenido and siguienteVista index this array by the enum, so the two must change together.
constexpr std::array<QByteArrayView, 4> kNombresVista{"TODOS", "FAVORITOS", "RECIENTES", "MAS JUGADOS"};

// Names without any of the four special bytes are returned as their UTF-8 bytes unchanged.
// Multibyte UTF-8 bytes are all 0x80 or above, so they never match a case below.
QByteArray escapar(const QString &texto)
{
    QByteArray out = texto.toUtf8();
    if (!out.contains('\\') && !out.contains('\t') && !out.contains('\n') && !out.contains('\r'))
        return out;
    QByteArray escapado;
    escapado.reserve(out.size() + 8);
    // A backslash is doubled so that campo can tell it from an escape: a name holding a real
    // backslash followed by "t" is written as "\\t" and read back as backslash and "t", not as a
    // tab.
    for (const char c : std::as_const(out)) {
        switch (c) {
        case '\\':
            escapado += "\\\\";
            break;
        case '\t':
            escapado += "\\t";
            break;
        case '\n':
            escapado += "\\n";
            break;
        case '\r':
            escapado += "\\r";
            break;
        default:
            escapado += c;
        }
    }
    return escapado;
}

// A field as written: ASCII at once, other bytes as every data file is decoded (UTF-8, or a
// line edited by hand in Windows-1252), escapes undone.
QString campo(QByteArrayView bytes)
{
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    // ASCII bytes read as Latin-1 give the same characters, so the slower decoder runs only for
    // lines with other bytes.
    const QString texto = ascii ? QString::fromLatin1(bytes) : decodeText(bytes.toByteArray());
    if (!texto.contains(u'\\'))
        return texto;
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QChar c = texto[i];
        // A trailing lone backslash is kept as it is. An unknown escape such as "\x" gives just
        // "x", and "\\" gives one backslash, because c stays the second backslash.
        if (c == u'\\' && i + 1 < texto.size()) {
            c = texto[++i];
            if (c == u't')
                c = u'\t';
            else if (c == u'n')
                c = u'\n';
            else if (c == u'r')
                c = u'\r';
        }
        out += c;
    }
    return out;
}

// "2026-12-14T03:00:00Z" read digit by digit, as it is written: QDateTime's own reader takes a
// hundred times longer (a file may hold a line for each of 100,000 games), and takes forms this
// writer would not give back as they were. Anything else is no date.
QDateTime fecha(QByteArrayView texto)
{
    // The separators are checked at their fixed positions before any digit is read, so a string of
    // the wrong length or shape costs nothing more.
    if (texto.size() != 20 || texto[4] != '-' || texto[7] != '-' || texto[10] != 'T' || texto[13] != ':' ||
        texto[16] != ':' || texto[19] != 'Z')
        return {};
    // A non-digit gives -1, which QDate or QTime rejects, so "2026-1a-14T03:00:00Z" reads as no
    // date.
    const auto numero = [&](qsizetype desde, qsizetype cifras) {
        int n = 0;
        for (qsizetype i = desde; i < desde + cifras; ++i) {
            if (texto[i] < '0' || texto[i] > '9')
                return -1;
            n = n * 10 + (texto[i] - '0');
        }
        return n;
    };
    const QDate dia(numero(0, 4), numero(5, 2), numero(8, 2));
    const QTime hora(numero(11, 2), numero(14, 2), numero(17, 2));
    // With four digits and the year above zero, any date accepted falls in years 1 to 9999.
    return dia.isValid() && hora.isValid() && dia.year() > 0 ? QDateTime(dia, hora, Qt::UTC) : QDateTime();
}

// The time is converted to UTC first so that the trailing "Z" is true. Milliseconds are dropped,
// so a time read back holds whole seconds.
QByteArray textoFecha(const QDateTime &cuando)
{
    const QDateTime utc = cuando.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    char texto[32];
    const int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second());
    return QByteArray(texto, n);
}

// An empty field, a non-number, a negative value or anything above T's maximum gives nullopt: "-1"
// and "" both reject the line.
template <typename T> std::optional<T> numero(QByteArrayView texto)
{
    bool bien = false;
    const qlonglong n = texto.toLongLong(&bien);
    if (!bien || n < 0 || n > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(n);
}

// JUEGO, system, file, marks, times, seconds, last game.
std::optional<FichaJuego> leerFicha(const std::array<QByteArrayView, 7> &campos)
{
    // Both the system and the file must be named. A line without them is not understood and is
    // kept as a foreign line.
    if (campos[1].isEmpty() || campos[2].isEmpty())
        return std::nullopt;
    FichaJuego f;
    // The marks field may be empty or hold F and H in any order, even repeated. Any other
    // character rejects the whole line.
    for (const char marca : campos[3]) {
        if (marca == 'F')
            f.favorito = true;
        else if (marca == 'H')
            f.oculto = true;
        else
            return std::nullopt;
    }
    const std::optional<int> veces = numero<int>(campos[4]);
    const std::optional<qint64> segundos = numero<qint64>(campos[5]);
    if (!veces || !segundos)
        return std::nullopt;
    f.veces = *veces;
    f.segundos = *segundos;
    // An empty last-game field means never played. A non-empty field that is not a date rejects
    // the line rather than losing the date.
    if (!campos[6].isEmpty()) {
        f.ultima = fecha(campos[6]);
        if (!f.ultima.isValid())
            return std::nullopt;
    }
    return f;
}

std::optional<Vista> vistaDeNombre(QByteArrayView nombre)
{
    for (size_t i = 0; i < kNombresVista.size(); ++i) {
        if (nombre == kNombresVista[i])
            return static_cast<Vista>(i);
    }
    return std::nullopt;
}

// Hours do not wrap into days: 90061 seconds gives "25:01:01" (90061/3600 = 25, 1501 % 60 = 1,
// 90061 % 60 = 1).
QString duracion(qint64 segundos)
{
    return u"%1:%2:%3"_s.arg(segundos / 3600)
        .arg((segundos / 60) % 60, 2, 10, QChar(u'0'))
        .arg(segundos % 60, 2, 10, QChar(u'0'));
}

}  // namespace

void anotarPartida(FichaJuego &ficha, qint64 ms, const QDateTime &fin)
{
    ++ficha.veces;
    // Rounded to the nearest second, with negative times taken as zero: 1499 ms adds 1 second and
    // 1500 ms adds 2.
    ficha.segundos += (std::max<qint64>(ms, 0) + 500) / 1000;
    ficha.ultima = fin.toUTC();
}

Vista siguienteVista(Vista vista)
{
    return static_cast<Vista>((static_cast<int>(vista) + 1) % static_cast<int>(kNombresVista.size()));
}

QList<int> filasDeVista(const QList<EntradaJuego> &entradas, const FichasSistema &fichas, Vista vista,
                        bool verOcultos)
{
    QList<int> filas;
    // With no records, nothing can be hidden, marked or played, so the per-entry lookups below are
    // skipped.
    if (fichas.isEmpty()) {
        // Nothing marked or played in this system: the whole list, or nothing.
        if (vista == Vista::Todos) {
            filas.resize(entradas.size());
            std::iota(filas.begin(), filas.end(), 0);
        }
        return filas;
    }
    filas.reserve(vista == Vista::Todos ? entradas.size() : fichas.size());
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        const auto it = fichas.constFind(entradas[i].archivo);
        const FichaJuego *f = it == fichas.cend() ? nullptr : &*it;
        if (f && f->oculto && !verOcultos)
            continue;
        // A game whose only play lasted under half a second has a last-game date but zero seconds,
        // so it appears in Recientes and not in MasJugados.
        const bool entra =
            vista == Vista::Todos || (f && ((vista == Vista::Favoritos && f->favorito) ||
                                            (vista == Vista::Recientes && f->ultima.isValid()) ||
                                            (vista == Vista::MasJugados && f->segundos > 0)));
        if (entra)
            filas.append(static_cast<int>(i));
    }
    // value() gives an empty record for a missing key. Only Recientes and MasJugados sort, and
    // their rows all have a record.
    const auto de = [&](int fila) { return fichas.value(entradas[fila].archivo); };
    // The sort is stable and descending, so ties keep the list's order, as the header promises.
    if (vista == Vista::Recientes)
        std::stable_sort(filas.begin(), filas.end(),
                         [&](int a, int b) { return de(a).ultima > de(b).ultima; });
    else if (vista == Vista::MasJugados)
        std::stable_sort(filas.begin(), filas.end(),
                         [&](int a, int b) { return de(a).segundos > de(b).segundos; });
    return filas;
}

QString textoPartidas(const FichaJuego &ficha, const TextosIdioma &textos, const QLocale &locale)
{
    // A record with seconds but no plays and no date also gives empty text.
    if (ficha.veces == 0 && !ficha.ultima.isValid())
        return {};
    QStringList lineas{textos[Texto::TXT_Partidas].arg(ficha.veces),
                       textos[Texto::TXT_TiempoJugado].arg(duracion(ficha.segundos))};
    if (ficha.ultima.isValid())
        lineas.append(textos[Texto::TXT_UltimaPartida].arg(
            locale.toString(ficha.ultima.toLocalTime(), QLocale::ShortFormat)));
    return lineas.join(u'\n');
}

// All state is reset first, so a second call does not merge the new file's records into those
// already held.
Status Fichas::cargar(const QString &carpetaPrograma)
{
    ruta_ = carpetaPrograma + u'/' + kArchivo;
    sistemas_.clear();
    vistas_.clear();
    ajenas_.clear();
    verOcultos_ = false;
    legible_ = true;
    // One byte past the limit is requested, so that a file over the limit shows itself by its
    // size.
    const Result<QByteArray> bytes = readFileStart(ruta_, kMaxBytes + 1);
    if (!bytes.ok()) {
        // Only a not-found error for a path that truly does not exist counts as an empty file. Any
        // other failure leaves legible_ false, which makes grabar refuse.
        legible_ = bytes.failure().number == err::FileNotFound && !QFileInfo::exists(ruta_);
        return legible_ ? Status::success() : Status(bytes.failure());
    }
    // Far more than a line for each game of the largest collections: what is beyond is not
    // read, nor written over.
    if (bytes.value().size() > kMaxBytes) {
        legible_ = false;
        // The records held stay empty, and legible_ being false keeps the oversized file from
        // being written over.
        return Failure{err::Overflow, ruta_};
    }
    leer(bytes.value());
    return Status::success();
}

Status Fichas::grabar() const
{
    if (!legible_)
        return Failure{err::PermissionDenied, ruta_ + u" could not be read, so it is not written over"_s};
    return rewriteFile(ruta_, contenido());
}

// Nothing is cleared here, so lines add to the records already held. Lines may end in LF or CRLF.
void Fichas::leer(QByteArrayView bytes)
{
    // The system of the line before: a file holds each system's games together.
    QByteArrayView sistemaAnterior;
    // Looking up the system only when its bytes differ from the previous line's saves a hash
    // lookup and a decode on each line of a long run.
    FichasSistema *actual = nullptr;
    while (!bytes.isEmpty()) {
        const qsizetype fin = bytes.indexOf('\n');
        QByteArrayView linea = fin < 0 ? bytes : bytes.first(fin);
        bytes = fin < 0 ? QByteArrayView() : bytes.sliced(fin + 1);
        while (linea.endsWith('\r'))
            linea.chop(1);
        // Blank lines and lines beginning with an apostrophe are dropped. contenido's own header
        // lines begin that way, so they are not kept as foreign lines and repeated at each
        // rewrite.
        if (linea.isEmpty() || linea.startsWith('\''))
            continue;
        std::array<QByteArrayView, 7> campos{};
        qsizetype n = 0;
        // Every tab is counted, but only the first seven fields are stored. For example, "VER
        // OCULTOS\t1" has one tab, so n becomes 2 after the increment below. A JUEGO line with
        // eight fields then fails its n == 7 test and is kept as foreign.
        for (QByteArrayView resto = linea;; ++n) {
            const qsizetype tab = resto.indexOf('\t');
            if (n < qsizetype(campos.size()))
                campos[n] = tab < 0 ? resto : resto.first(tab);
            if (tab < 0)
                break;
            resto = resto.sliced(tab + 1);
        }
        ++n;
        bool entendida = false;
        if (campos[0] == kJuego && n == 7) {
            if (const std::optional<FichaJuego> f = leerFicha(campos)) {
                // An empty record counts as understood but is not stored, so the line disappears
                // at the next rewrite.
                if (!f->vacia()) {
                    if (!actual || campos[1] != sistemaAnterior) {
                        actual = &sistemas_[campo(campos[1])];
                        sistemaAnterior = campos[1];
                    }
                    // insert replaces any earlier line for the same game, so the last line for a
                    // game wins.
                    actual->insert(campo(campos[2]), *f);
                }
                entendida = true;
            }
        } else if (campos[0] == kVista && n == 3) {
            if (const std::optional<Vista> v = vistaDeNombre(campos[2])) {
                vistas_[campo(campos[1])] = *v;
                entendida = true;
            }
        } else if (campos[0] == kVerOcultos && n == 2 && (campos[1] == "0" || campos[1] == "1")) {
            verOcultos_ = campos[1] == "1";
            entendida = true;
        }
        // Kept as they are: the rewrite puts them back, decoded as every data file is.
        if (!entendida)
            ajenas_.append(decodeText(linea.toByteArray()));
    }
}

// The output is the two header lines, the VER OCULTOS line, the VISTA lines sorted, the JUEGO
// lines sorted, and then the foreign lines in the order they were read, all ending in CRLF.
QByteArray Fichas::contenido() const
{
    // Every line goes into one buffer and is put in a fixed order, so that a rewrite changes
    // only the lines of what changed: sorted as bytes, which takes a tenth of the time of
    // sorting the names as texts, and without a block of memory for each of 100,000 lines.
    QByteArray lineas;
    QList<std::pair<qsizetype, qsizetype>> tramos;  // where each line starts in `lineas`, its size
    // Records a span from `desde` to the buffer's current end. Offsets stay valid as the buffer
    // grows, where pointers would not.
    const auto cerrar = [&](qsizetype desde) { tramos.append({desde, lineas.size() - desde}); };
    for (auto it = vistas_.cbegin(); it != vistas_.cend(); ++it) {
        const qsizetype desde = lineas.size();
        lineas += kVista.toByteArray() + '\t' + escapar(it.key()) + '\t' +
                  kNombresVista[static_cast<size_t>(it.value())].toByteArray();
        cerrar(desde);
    }
    // Views and games are sorted separately, so the VISTA lines always come before every JUEGO
    // line.
    const qsizetype vistas = tramos.size();
    for (auto s = sistemas_.cbegin(); s != sistemas_.cend(); ++s) {
        const QByteArray prefijo = kJuego.toByteArray() + '\t' + escapar(s.key()) + '\t';
        for (auto it = s->cbegin(); it != s->cend(); ++it) {
            const FichaJuego &f = it.value();
            // Empty records are skipped, so a record made by ficha() and never changed is not
            // written.
            if (f.vacia())
                continue;
            const qsizetype desde = lineas.size();
            lineas += prefijo;
            lineas += escapar(it.key());
            lineas += '\t';
            // F is always written before H, so the same marks always give the same bytes.
            if (f.favorito)
                lineas += 'F';
            if (f.oculto)
                lineas += 'H';
            lineas += '\t';
            lineas += QByteArray::number(f.veces);
            lineas += '\t';
            lineas += QByteArray::number(f.segundos);
            lineas += '\t';
            if (f.ultima.isValid())
                lineas += textoFecha(f.ultima);
            cerrar(desde);
        }
    }
    const auto vista = [&](const std::pair<qsizetype, qsizetype> &t) {
        return QByteArrayView(lineas.constData() + t.first, t.second);
    };
    const auto antes = [&](const auto &a, const auto &b) { return vista(a) < vista(b); };
    std::sort(tramos.begin(), tramos.begin() + vistas, antes);
    // Each game line starts with its escaped system and a tab. A tab sorts below every printable
    // byte, so system "A" lines all come before "AB" lines. Each system's games are therefore
    // contiguous, which leer's cached system relies on.
    std::sort(tramos.begin() + vistas, tramos.end(), antes);

    // Both header lines begin with an apostrophe, so leer skips them.
    QByteArray out = "'Kavelinto - favourites, hidden games, games played and the list's views\r\n"
                     "'JUEGO<tab>system<tab>file<tab>F favourite, H hidden<tab>times played<tab>"
                     "seconds played<tab>end of the last game (UTC)\r\n";
    out.reserve(out.size() + lineas.size() + 2 * tramos.size() + 64);
    out += kVerOcultos.toByteArray() + (verOcultos_ ? "\t1\r\n" : "\t0\r\n");
    for (const auto &t : std::as_const(tramos)) {
        out += vista(t);
        out += "\r\n";
    }
    for (const QString &l : ajenas_)
        out += l.toUtf8() + "\r\n";
    return out;
}

// A static empty hash is returned for an unknown system. This gives the caller a reference that
// outlives the call, without inserting anything.
const FichasSistema &Fichas::de(const QString &sistema) const
{
    static const FichasSistema ninguna;
    const auto it = sistemas_.constFind(sistema);
    return it == sistemas_.cend() ? ninguna : *it;
}

FichaJuego &Fichas::ficha(const QString &sistema, const QString &archivo)
{
    // operator[] creates both the system and the record when missing. An untouched record stays
    // empty and is neither written nor counted by tieneSistema.
    return sistemas_[sistema][archivo];
}

void Fichas::ponerVista(const QString &sistema, Vista vista)
{
    if (vista == Vista::Todos)
        vistas_.remove(sistema);
    else
        vistas_[sistema] = vista;
}

void Fichas::quitarSistema(const QString &sistema)
{
    sistemas_.remove(sistema);
    vistas_.remove(sistema);
}

bool Fichas::tieneSistema(const QString &sistema) const
{
    const auto it = sistemas_.constFind(sistema);
    // A system holding only empty records counts as having none.
    return it != sistemas_.cend() &&
           std::any_of(it->cbegin(), it->cend(), [](const FichaJuego &f) { return !f.vacia(); });
}

}  // namespace kv
