#include "core/roms/lectornombres.h"

#include "core/base/textfile.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

Failure noEsLista(const QString &detalle)
{
    return {err::TypeMismatch, u"not a list of game names: "_s + detalle};
}

Failure demasiadoLargo(const QString &que)
{
    return {err::Overflow, que + u" is too long for a list of game names"_s};
}

bool esEspacio(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// QXmlStreamReader keeps a whole token in memory, so none may grow without bound: text and
// attribute lists end at the next "<"; comments, CDATA sections, processing instructions and the
// DTD, which may hold "<" themselves, end at their own closing marks.
class GuardiaTokens {
public:
    // False once a token is longer than LectorNombres::kMaxToken.
    bool anadir(QByteArrayView datos)
    {
        QByteArray unidos;
        if (!resto_.isEmpty()) {
            unidos = std::exchange(resto_, {});
            unidos.append(datos);
            datos = unidos;
        }
        qsizetype i = 0;
        while (i < datos.size())
            i = paso(datos, i);
        return largo_ + resto_.size() <= LectorNombres::kMaxToken;
    }

private:
    enum class Estado { Texto, Comentario, CData, Pi, Doctype, DoctypeInterno };

    // Reads on from `i` and gives where to go on; a mark cut by the end of the piece is kept for
    // the next one.
    qsizetype paso(QByteArrayView v, qsizetype i)
    {
        switch (estado_) {
        case Estado::Texto: {
            const qsizetype q = v.indexOf('<', i);
            if (q < 0)
                return contar(v, i);
            largo_ = 0;
            if (q + 1 < v.size() && v.at(q + 1) != '!' && v.at(q + 1) != '?')
                return q + 1;
            const QByteArrayView marca = v.sliced(q);
            for (const auto &[texto, estado] : kMarcas) {
                if (marca.startsWith(texto)) {
                    estado_ = estado;
                    return q + texto.size();
                }
                if (marca.size() < texto.size() && texto.startsWith(marca))
                    return guardar(v, q);
            }
            return q + 1;
        }
        case Estado::Comentario:
            return hastaCierre(v, i, "-->");
        case Estado::CData:
            return hastaCierre(v, i, "]]>");
        case Estado::Pi:
            return hastaCierre(v, i, "?>");
        case Estado::Doctype: {
            const qsizetype corchete = v.indexOf('[', i);
            const qsizetype cierre = v.indexOf('>', i);
            if (cierre >= 0 && (corchete < 0 || cierre < corchete))
                return terminar(cierre + 1);
            if (corchete < 0)
                return contar(v, i);
            estado_ = Estado::DoctypeInterno;
            largo_ += corchete + 1 - i;
            return corchete + 1;
        }
        case Estado::DoctypeInterno: {
            // "]", blanks, ">"
            const qsizetype q = v.indexOf(']', i);
            if (q < 0)
                return contar(v, i);
            qsizetype k = q + 1;
            while (k < v.size() && esEspacio(v.at(k)))
                ++k;
            if (k == v.size()) {
                largo_ += q - i;
                return guardar(v, q);
            }
            if (v.at(k) == '>')
                return terminar(k + 1);
            largo_ += q + 1 - i;
            return q + 1;
        }
        }
        return v.size();
    }

    qsizetype hastaCierre(QByteArrayView v, qsizetype i, QByteArrayView cierre)
    {
        const qsizetype q = v.indexOf(cierre, i);
        if (q >= 0)
            return terminar(q + cierre.size());
        const qsizetype desde = std::max(i, v.size() - (cierre.size() - 1));
        largo_ += desde - i;
        return guardar(v, desde);
    }

    qsizetype contar(QByteArrayView v, qsizetype i)
    {
        largo_ += v.size() - i;
        return v.size();
    }

    qsizetype guardar(QByteArrayView v, qsizetype desde)
    {
        resto_ = v.sliced(desde).toByteArray();
        return v.size();
    }

    qsizetype terminar(qsizetype siguiente)
    {
        estado_ = Estado::Texto;
        largo_ = 0;
        return siguiente;
    }

    static constexpr std::pair<QByteArrayView, Estado> kMarcas[] = {{"<!--", Estado::Comentario},
                                                                    {"<![CDATA[", Estado::CData},
                                                                    {"<!DOCTYPE", Estado::Doctype},
                                                                    {"<?", Estado::Pi}};
    Estado estado_ = Estado::Texto;
    qsizetype largo_ = 0;  // bytes of the token so far
    QByteArray resto_;     // the end of the last piece, read again with the next
};

}  // namespace

// ---------------------------------------------------------------------------------------
// XML lists

class LectorNombres::Xml {
public:
    Xml(std::optional<FormatoNombres> &formato, const std::function<void(const JuegoFuente &)> &juego)
        : formato_(formato), juego_(juego)
    {
    }

    Status anadir(QByteArrayView datos)
    {
        if (!guardia_.anadir(datos))
            return demasiadoLargo(u"a token"_s);
        reader_.addData(QByteArray(datos.data(), datos.size()));
        return leer();
    }

    Status terminar()
    {
        // The reader may still wait for what follows the root; a closed root is a whole list.
        if (!raizCerrada_)
            return Failure{err::InputPastEnd, u"the list of game names ends before its end"_s};
        return Status::success();
    }

private:
    enum class Campo { Ninguno, Descripcion, Ruta, Nombre };

    Status leer()
    {
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::DTD:
                if (!reader_.entityDeclarations().isEmpty())
                    return noEsLista(u"it declares entities"_s);
                break;
            case QXmlStreamReader::StartElement:
                if (Status s = abrir(); !s.ok())
                    return s;
                break;
            case QXmlStreamReader::Characters:
                if (campo_ != Campo::Ninguno) {
                    texto_ += reader_.text();
                    if (texto_.size() > kMaxTexto)
                        return demasiadoLargo(u"a text"_s);
                }
                break;
            case QXmlStreamReader::EndElement:
                cerrar();
                break;
            default:
                break;
            }
        }
        if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return Status::success();  // more data may come
        if (reader_.hasError())
            return noEsLista(reader_.errorString() + u" at line "_s + QString::number(reader_.lineNumber()));
        return Status::success();
    }

    Status abrir()
    {
        ++profundidad_;
        const QStringView nombre = reader_.name();
        if (profundidad_ == 1) {
            if (nombre == u"mame")
                formato_ = FormatoNombres::Mame;
            else if (nombre == u"datafile")
                formato_ = FormatoNombres::Dat;
            else if (nombre == u"gameList")
                formato_ = FormatoNombres::GameList;
            else
                return noEsLista(u"the root element is "_s + nombre.toString());
            return Status::success();
        }
        if (profundidad_ == 2) {
            enJuego_ = nombre == u"game" || nombre == u"machine" ||
                       (*formato_ == FormatoNombres::GameList && nombre == u"folder");
            if (enJuego_)
                empezarJuego();
            return Status::success();
        }
        if (profundidad_ != 3 || !enJuego_)
            return Status::success();
        if (*formato_ == FormatoNombres::GameList) {
            if (nombre == u"path")
                empezarCampo(Campo::Ruta);
            else if (nombre == u"name")
                empezarCampo(Campo::Nombre);
        } else if (nombre == u"description") {
            empezarCampo(Campo::Descripcion);
        } else if (nombre == u"rom" && *formato_ == FormatoNombres::Dat) {
            return anadirRom();
        }
        return Status::success();
    }

    void empezarJuego()
    {
        actual_ = {};
        ruta_.clear();
        sufijo_.clear();
        if (*formato_ == FormatoNombres::GameList)
            return;
        const QXmlStreamAttributes a = reader_.attributes();
        actual_.nombre = a.value("name"_L1).toString();
        if (a.value("isbios"_L1) == u"yes")
            sufijo_ = u" (BIOS)"_s;
        else if (a.value("isdevice"_L1) == u"yes")
            sufijo_ = u" (device)"_s;
    }

    void empezarCampo(Campo campo)
    {
        campo_ = campo;
        texto_.clear();
    }

    Status anadirRom()
    {
        const QXmlStreamAttributes a = reader_.attributes();
        RomFuente rom{a.value("name"_L1).toString(), -1, std::nullopt};
        bool ok = false;
        const qint64 tamano = a.value("size"_L1).toLongLong(&ok);
        if (ok && tamano >= 0)
            rom.tamano = tamano;
        const quint32 crc = a.value("crc"_L1).toUInt(&ok, 16);
        if (ok)
            rom.crc = crc;
        // A set of a real DAT has a few dozen files; a flood of them is an attack on memory.
        if (actual_.roms.size() >= 4096)
            return demasiadoLargo(u"a game's file list"_s);
        actual_.roms.append(std::move(rom));
        return Status::success();
    }

    void cerrar()
    {
        if (profundidad_ == 3 && campo_ != Campo::Ninguno) {
            if (campo_ == Campo::Descripcion || campo_ == Campo::Nombre)
                actual_.descripcion = texto_;
            else
                ruta_ = texto_;
            campo_ = Campo::Ninguno;
        } else if (profundidad_ == 2 && enJuego_) {
            if (*formato_ == FormatoNombres::GameList) {
                // Only the file's name counts: the folder part is the other program's.
                const QString ruta = ruta_.trimmed();
                actual_.nombre = ruta.mid(ruta.lastIndexOf(u'/') + 1);
            }
            if (!actual_.descripcion.isEmpty())
                actual_.descripcion += sufijo_;
            juego_(actual_);
            enJuego_ = false;
        }
        if (--profundidad_ == 0)
            raizCerrada_ = true;
    }

    std::optional<FormatoNombres> &formato_;
    const std::function<void(const JuegoFuente &)> &juego_;
    QXmlStreamReader reader_;
    GuardiaTokens guardia_;
    int profundidad_ = 0;
    bool raizCerrada_ = false;
    bool enJuego_ = false;
    Campo campo_ = Campo::Ninguno;
    QString texto_;
    QString ruta_;
    QString sufijo_;
    JuegoFuente actual_;
};

// ---------------------------------------------------------------------------------------
// Attract-Mode romlists

class LectorNombres::Lineas {
public:
    explicit Lineas(const std::function<void(const JuegoFuente &)> &juego) : juego_(juego) {}

    Status anadir(QByteArrayView datos)
    {
        qsizetype desde = 0;
        while (desde < datos.size()) {
            const qsizetype salto = datos.indexOf('\n', desde);
            const qsizetype hasta = salto < 0 ? datos.size() : salto;
            pendiente_.append(datos.sliced(desde, hasta - desde));
            if (pendiente_.size() > kMaxTexto)
                return demasiadoLargo(u"a line"_s);
            if (salto < 0)
                break;
            if (Status s = linea(); !s.ok())
                return s;
            desde = salto + 1;
        }
        return Status::success();
    }

    Status terminar() { return pendiente_.isEmpty() ? Status::success() : linea(); }

private:
    Status linea()
    {
        QByteArray bytes = std::exchange(pendiente_, {});
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return noEsLista(u"binary data"_s);
        }
        if (bytes.trimmed().isEmpty() || bytes.startsWith('#'))
            return Status::success();
        const qsizetype separador = bytes.indexOf(';');
        if (separador < 0)
            return noEsLista(u"a romlist line without \";\""_s);
        const QString texto = decodeText(bytes);
        const QStringList campos = texto.split(u';');
        if (!campos.at(0).isEmpty())
            juego_({campos.at(0), campos.at(1), {}});
        return Status::success();
    }

    const std::function<void(const JuegoFuente &)> &juego_;
    QByteArray pendiente_;
};

// ---------------------------------------------------------------------------------------

LectorNombres::LectorNombres(std::function<void(const JuegoFuente &)> juego) : juego_(std::move(juego))
{
}

LectorNombres::~LectorNombres() = default;

Status LectorNombres::anadir(QByteArrayView datos)
{
    if (fallo_)
        return *fallo_;
    leidos_ += datos.size();
    Status s = leidos_ > kMaxBytes ? Status(demasiadoLargo(u"the input"_s))
               : xml_              ? xml_->anadir(datos)
               : lineas_           ? lineas_->anadir(datos)
                                   : reconocer(datos);
    if (!s.ok())
        fallo_ = s.failure();
    return s;
}

Status LectorNombres::reconocer(QByteArrayView datos)
{
    inicio_.append(datos.data(), datos.size());
    qsizetype i = inicio_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < inicio_.size() && esEspacio(inicio_.at(i)))
        ++i;
    if (i == inicio_.size()) {
        // Only blanks so far: a list may still follow, an endless run of them may not.
        return inicio_.size() > kMaxToken ? Status(demasiadoLargo(u"a run of blanks"_s)) : Status::success();
    }
    const QByteArray todo = std::exchange(inicio_, {});
    const bool utf16 = todo.startsWith("\xFF\xFE") || todo.startsWith("\xFE\xFF");
    if (todo.at(i) == '<' || utf16) {
        xml_ = std::make_unique<Xml>(formato_, juego_);
        return xml_->anadir(todo);
    }
    formato_ = FormatoNombres::RomList;
    lineas_ = std::make_unique<Lineas>(juego_);
    return lineas_->anadir(todo);
}

Status LectorNombres::terminar()
{
    if (fallo_)
        return *fallo_;
    Status s = xml_      ? xml_->terminar()
               : lineas_ ? lineas_->terminar()
                         : Status(Failure{err::InputPastEnd, u"the list of game names is empty"_s});
    if (!s.ok())
        fallo_ = s.failure();
    return s;
}

}  // namespace kv
