#include "core/roms/fichas.h"

#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <numeric>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The kinds of line, first field of each.
const QString kJuego = u"JUEGO"_s;
const QString kVista = u"VISTA"_s;
const QString kVerOcultos = u"VER OCULTOS"_s;

constexpr std::array<QStringView, 4> kNombresVista{u"TODOS", u"FAVORITOS", u"RECIENTES", u"MAS JUGADOS"};

QString escapar(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '\\':
            out += u"\\\\"_s;
            break;
        case '\t':
            out += u"\\t"_s;
            break;
        case '\n':
            out += u"\\n"_s;
            break;
        case '\r':
            out += u"\\r"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString desescapar(QStringView texto)
{
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QChar c = texto[i];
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

const QString kHuellaFecha = u"yyyy-MM-ddTHH:mm:ssZ"_s;

std::optional<FichaJuego> leerFicha(const QList<QStringView> &campos)
{
    // JUEGO, system, file, marks, times, seconds, last game
    if (campos.size() != 7 || campos[1].isEmpty() || campos[2].isEmpty())
        return std::nullopt;
    FichaJuego f;
    for (const QChar marca : campos[3]) {
        if (marca == u'F')
            f.favorito = true;
        else if (marca == u'H')
            f.oculto = true;
        else
            return std::nullopt;
    }
    bool bien = false;
    f.veces = campos[4].toInt(&bien);
    if (!bien || f.veces < 0)
        return std::nullopt;
    f.segundos = campos[5].toLongLong(&bien);
    if (!bien || f.segundos < 0)
        return std::nullopt;
    if (!campos[6].isEmpty()) {
        f.ultima = QDateTime::fromString(campos[6].toString(), Qt::ISODate);
        if (!f.ultima.isValid())
            return std::nullopt;
        f.ultima = f.ultima.toUTC();
    }
    return f;
}

std::optional<Vista> vistaDeNombre(QStringView nombre)
{
    for (size_t i = 0; i < kNombresVista.size(); ++i) {
        if (nombre == kNombresVista[i])
            return static_cast<Vista>(i);
    }
    return std::nullopt;
}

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
        const bool entra =
            vista == Vista::Todos || (f && ((vista == Vista::Favoritos && f->favorito) ||
                                            (vista == Vista::Recientes && f->ultima.isValid()) ||
                                            (vista == Vista::MasJugados && f->segundos > 0)));
        if (entra)
            filas.append(static_cast<int>(i));
    }
    const auto de = [&](int fila) { return fichas.value(entradas[fila].archivo); };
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
    if (ficha.veces == 0 && !ficha.ultima.isValid())
        return {};
    QStringList lineas{textos[Texto::TXT_Partidas].arg(ficha.veces),
                       textos[Texto::TXT_TiempoJugado].arg(duracion(ficha.segundos))};
    if (ficha.ultima.isValid())
        lineas.append(textos[Texto::TXT_UltimaPartida].arg(
            locale.toString(ficha.ultima.toLocalTime(), QLocale::ShortFormat)));
    return lineas.join(u'\n');
}

Status Fichas::cargar(const QString &carpetaPrograma)
{
    ruta_ = carpetaPrograma + u'/' + kArchivo;
    sistemas_.clear();
    vistas_.clear();
    ajenas_.clear();
    verOcultos_ = false;
    legible_ = true;
    const Result<QStringList> lines = readTextLines(ruta_);
    if (!lines.ok()) {
        legible_ = lines.failure().number == err::FileNotFound && !QFileInfo::exists(ruta_);
        return legible_ ? Status::success() : Status(lines.failure());
    }
    leerLineas(lines.value());
    return Status::success();
}

Status Fichas::grabar() const
{
    if (!legible_)
        return Failure{err::PermissionDenied, ruta_ + u" could not be read, so it is not written over"_s};
    return rewriteTextFile(ruta_, lineas());
}

void Fichas::leerLineas(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(u'\'') || line.isEmpty())
            continue;
        const QList<QStringView> campos = QStringView(line).split(u'\t');
        bool entendida = false;
        if (campos[0] == kJuego) {
            if (const std::optional<FichaJuego> f = leerFicha(campos)) {
                if (!f->vacia())
                    sistemas_[desescapar(campos[1])][desescapar(campos[2])] = *f;
                entendida = true;
            }
        } else if (campos[0] == kVista && campos.size() == 3) {
            if (const std::optional<Vista> v = vistaDeNombre(campos[2])) {
                vistas_[desescapar(campos[1])] = *v;
                entendida = true;
            }
        } else if (campos[0] == kVerOcultos && campos.size() == 2 &&
                   (campos[1] == u"0" || campos[1] == u"1")) {
            verOcultos_ = campos[1] == u"1";
            entendida = true;
        }
        if (!entendida)
            ajenas_.append(line);
    }
}

QStringList Fichas::lineas() const
{
    QStringList out{u"'Kavelinto - favourites, hidden games, games played and the list's views"_s,
                    u"'JUEGO<tab>system<tab>file<tab>F favourite, H hidden<tab>times played<tab>"
                    "seconds played<tab>end of the last game (UTC)"_s};
    out.append(kVerOcultos + u'\t' + (verOcultos_ ? u'1' : u'0'));
    // In a fixed order, so that a rewrite changes only the lines of what changed.
    QStringList sistemas = vistas_.keys();
    std::sort(sistemas.begin(), sistemas.end());
    for (const QString &sistema : std::as_const(sistemas)) {
        out.append(kVista + u'\t' + escapar(sistema) + u'\t' +
                   kNombresVista[static_cast<size_t>(vistas_.value(sistema))].toString());
    }
    sistemas = sistemas_.keys();
    std::sort(sistemas.begin(), sistemas.end());
    for (const QString &sistema : std::as_const(sistemas)) {
        const FichasSistema &fichas = sistemas_[sistema];
        QStringList archivos = fichas.keys();
        std::sort(archivos.begin(), archivos.end());
        const QString prefijo = kJuego + u'\t' + escapar(sistema) + u'\t';
        for (const QString &archivo : std::as_const(archivos)) {
            const FichaJuego &f = fichas[archivo];
            if (f.vacia())
                continue;
            QString marcas;
            if (f.favorito)
                marcas += u'F';
            if (f.oculto)
                marcas += u'H';
            out.append(prefijo + escapar(archivo) + u'\t' + marcas + u'\t' + QString::number(f.veces) +
                       u'\t' + QString::number(f.segundos) + u'\t' +
                       (f.ultima.isValid() ? f.ultima.toUTC().toString(kHuellaFecha) : QString()));
        }
    }
    out.append(ajenas_);
    return out;
}

const FichasSistema &Fichas::de(const QString &sistema) const
{
    static const FichasSistema ninguna;
    const auto it = sistemas_.constFind(sistema);
    return it == sistemas_.cend() ? ninguna : *it;
}

FichaJuego &Fichas::ficha(const QString &sistema, const QString &archivo)
{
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
    return it != sistemas_.cend() &&
           std::any_of(it->cbegin(), it->cend(), [](const FichaJuego &f) { return !f.vacia(); });
}

}  // namespace kv
