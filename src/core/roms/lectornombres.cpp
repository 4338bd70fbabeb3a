#include "core/roms/lectornombres.h"

#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <QStringDecoder>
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

// The failure, its reason for the user kept in `rechazo`.
Failure rechazar(std::optional<RechazoLista> &rechazo, Failure fallo, Texto motivo, qint64 linea,
                 QString palabras = {})
{
    rechazo = RechazoLista{motivo, linea, std::move(palabras)};
    return fallo;
}

bool esEspacio(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// QXmlStreamReader keeps a whole token in memory, and reads it again from its start whenever
// more bytes come, so none may grow without bound: text and attribute lists end at the next "<";
// comments, CDATA sections and processing instructions, which may hold "<" themselves, end at
// their own closing marks. The DTD is one token to the reader from "<!DOCTYPE" to its "]>", and
// the marks inside it are followed as the reader follows them: a "]>" in a comment, a
// processing instruction or a quoted literal ends nothing.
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
    enum class Estado {
        Texto,
        Comentario,
        CData,
        Pi,
        Literal,      // a quoted literal of the DTD
        Doctype,      // the DTD before its internal subset
        Interno,      // the internal subset, between two declarations
        Declaracion,  // "<!ELEMENT", "<!ATTLIST" ... up to its ">"
        FinInterno,   // after the internal subset's "]", before the DTD's ">"
    };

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
                    vuelta_ = Estado::Texto;
                    return avanzar(q, q + texto.size());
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
        case Estado::Literal: {
            const qsizetype q = v.indexOf(comilla_, i);
            if (q < 0)
                return contar(v, i);
            estado_ = vuelta_;
            return avanzar(i, q + 1);
        }
        case Estado::Doctype: {
            const qsizetype q = primero(v, i, "[>\"'");
            if (q < 0)
                return contar(v, i);
            if (v.at(q) == '>')
                return finDtd(q + 1);
            if (v.at(q) == '[')
                estado_ = Estado::Interno;
            else
                literal(v.at(q), Estado::Doctype);
            return avanzar(i, q + 1);
        }
        case Estado::Interno: {
            // A quote out of place is an error to the reader; read as a literal, it can only
            // make the DTD longer here, never end it early.
            const qsizetype q = primero(v, i, "<]\"'");
            if (q < 0)
                return contar(v, i);
            if (v.at(q) == ']') {
                estado_ = Estado::FinInterno;
                return avanzar(i, q + 1);
            }
            if (v.at(q) != '<') {
                literal(v.at(q), Estado::Interno);
                return avanzar(i, q + 1);
            }
            const QByteArrayView marca = v.sliced(q);
            for (const auto &[texto, estado] : kMarcasInternas) {
                if (marca.startsWith(texto)) {
                    estado_ = estado;
                    vuelta_ = Estado::Interno;
                    return avanzar(i, q + texto.size());
                }
            }
            if (marca.size() < 4 && QByteArrayView("<!--").startsWith(marca)) {
                largo_ += q - i;
                return guardar(v, q);
            }
            estado_ = Estado::Declaracion;
            return avanzar(i, q + 1);
        }
        case Estado::Declaracion: {
            const qsizetype q = primero(v, i, ">\"'");
            if (q < 0)
                return contar(v, i);
            if (v.at(q) == '>')
                estado_ = Estado::Interno;
            else
                literal(v.at(q), Estado::Declaracion);
            return avanzar(i, q + 1);
        }
        case Estado::FinInterno: {
            qsizetype k = i;
            while (k < v.size() && esEspacio(v.at(k)))
                ++k;
            if (k == v.size())
                return contar(v, i);
            if (v.at(k) == '>')
                return finDtd(k + 1);
            estado_ = Estado::Interno;
            return avanzar(i, k);
        }
        }
        return v.size();
    }

    static qsizetype primero(QByteArrayView v, qsizetype i, QByteArrayView cuales)
    {
        for (; i < v.size(); ++i) {
            if (cuales.contains(v.at(i)))
                return i;
        }
        return -1;
    }

    void literal(char comilla, Estado vuelta)
    {
        comilla_ = comilla;
        vuelta_ = vuelta;
        estado_ = Estado::Literal;
    }

    qsizetype hastaCierre(QByteArrayView v, qsizetype i, QByteArrayView cierre)
    {
        const qsizetype q = v.indexOf(cierre, i);
        if (q >= 0) {
            const qsizetype siguiente = avanzar(i, q + cierre.size());
            estado_ = vuelta_;
            if (estado_ == Estado::Texto)
                largo_ = 0;
            return siguiente;
        }
        const qsizetype desde = std::max(i, v.size() - (cierre.size() - 1));
        largo_ += desde - i;
        return guardar(v, desde);
    }

    qsizetype avanzar(qsizetype i, qsizetype siguiente)
    {
        largo_ += siguiente - i;
        return siguiente;
    }

    qsizetype contar(QByteArrayView v, qsizetype i) { return avanzar(i, v.size()); }

    qsizetype guardar(QByteArrayView v, qsizetype desde)
    {
        resto_ = v.sliced(desde).toByteArray();
        return v.size();
    }

    qsizetype finDtd(qsizetype siguiente)
    {
        estado_ = Estado::Texto;
        largo_ = 0;
        return siguiente;
    }

    static constexpr std::pair<QByteArrayView, Estado> kMarcas[] = {{"<!--", Estado::Comentario},
                                                                    {"<![CDATA[", Estado::CData},
                                                                    {"<!DOCTYPE", Estado::Doctype},
                                                                    {"<?", Estado::Pi}};
    static constexpr std::pair<QByteArrayView, Estado> kMarcasInternas[] = {{"<!--", Estado::Comentario},
                                                                            {"<?", Estado::Pi}};
    Estado estado_ = Estado::Texto;
    Estado vuelta_ = Estado::Texto;  // where a comment, an instruction or a literal returns to
    char comilla_ = '"';
    qsizetype largo_ = 0;  // bytes of the token so far
    QByteArray resto_;     // the end of the last piece, read again with the next
};

// Encodings whose bytes below 0x80 are ASCII characters, so that the guard and the reader see
// the same marks; the declaration of any other would make the reader read past the guard.
bool codificacionAscii(QStringView nombre)
{
    return nombre.isEmpty() || nombre.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           nombre.compare(u"US-ASCII", Qt::CaseInsensitive) == 0 ||
           nombre.startsWith(u"ISO-8859-", Qt::CaseInsensitive) ||
           nombre.startsWith(u"windows-125", Qt::CaseInsensitive);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// XML lists

class LectorNombres::Xml {
public:
    Xml(std::optional<FormatoNombres> &formato, const std::function<void(const JuegoFuente &)> &juego,
        std::optional<RechazoLista> &rechazo, bool utf16)
        : formato_(formato), juego_(juego), rechazo_(rechazo), utf16_(utf16)
    {
    }

    Status anadir(QByteArrayView datos)
    {
        if (!utf16_) {
            if (Status s = vigilar(datos); !s.ok())
                return s;
            reader_.addData(QByteArray(datos.data(), datos.size()));
            return leer();
        }
        // Decoded here and handed over as text, so that the guard reads what the reader reads.
        const QString texto = decodificador_(datos);
        if (Status s = vigilar(texto.toUtf8()); !s.ok())
            return s;
        reader_.addData(texto);
        return leer();
    }

    Status terminar()
    {
        // The reader may still wait for what follows the root; a closed root is a whole list.
        if (!raizCerrada_)
            return rechazar(rechazo_, {err::InputPastEnd, u"the list of game names ends before its end"_s},
                            Texto::Msg_ImpCortada, reader_.lineNumber());
        return Status::success();
    }

private:
    enum class Campo { Ninguno, Descripcion, Ruta, Nombre };

    Status vigilar(QByteArrayView datos)
    {
        // No text holds a NUL; and "<" followed by one would make the reader take the bytes
        // for UTF-16, which the guard does not read.
        if (datos.contains('\0'))
            return rechazar(rechazo_, noEsLista(u"binary data"_s), Texto::Msg_ImpNoLista, 0);
        if (!guardia_.anadir(datos))
            return rechazar(rechazo_, demasiadoLargo(u"a token"_s), Texto::Msg_ImpLarga,
                            reader_.lineNumber());
        return Status::success();
    }

    Status leer()
    {
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartDocument:
                if (!utf16_ && !codificacionAscii(reader_.documentEncoding()))
                    return rechazar(rechazo_, noEsLista(u"it is not in an encoding this reader takes"_s),
                                    Texto::Msg_ImpCodif, reader_.lineNumber(),
                                    reader_.documentEncoding().toString());
                break;
            case QXmlStreamReader::DTD:
                if (!reader_.entityDeclarations().isEmpty())
                    return rechazar(rechazo_, noEsLista(u"it declares entities"_s), Texto::Msg_ImpEntidades,
                                    reader_.lineNumber());
                break;
            case QXmlStreamReader::StartElement:
                if (Status s = abrir(); !s.ok())
                    return s;
                break;
            case QXmlStreamReader::Characters:
                if (campo_ != Campo::Ninguno) {
                    texto_ += reader_.text();
                    if (texto_.size() > kMaxTexto)
                        return rechazar(rechazo_, demasiadoLargo(u"a text"_s), Texto::Msg_ImpLarga,
                                        reader_.lineNumber());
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
            return rechazar(
                rechazo_,
                noEsLista(reader_.errorString() + u" at line "_s + QString::number(reader_.lineNumber())),
                Texto::Msg_ImpMalFormada, reader_.lineNumber(), reader_.errorString());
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
                return rechazar(rechazo_, noEsLista(u"the root element is "_s + nombre.toString()),
                                Texto::Msg_ImpNoLista, reader_.lineNumber(), u'<' + nombre.toString() + u'>');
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
            return rechazar(rechazo_, demasiadoLargo(u"a game's file list"_s), Texto::Msg_ImpLarga,
                            reader_.lineNumber());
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
            if (*formato_ == FormatoNombres::GameList)
                actual_.nombre = ruta_.trimmed();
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
    std::optional<RechazoLista> &rechazo_;
    const bool utf16_;
    QStringDecoder decodificador_{QStringConverter::Utf16};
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
    Lineas(const std::function<void(const JuegoFuente &)> &juego, std::optional<RechazoLista> &rechazo)
        : juego_(juego), rechazo_(rechazo)
    {
    }

    Status anadir(QByteArrayView datos)
    {
        qsizetype desde = 0;
        while (desde < datos.size()) {
            const qsizetype salto = datos.indexOf('\n', desde);
            const qsizetype hasta = salto < 0 ? datos.size() : salto;
            pendiente_.append(datos.sliced(desde, hasta - desde));
            if (pendiente_.size() > kMaxTexto)
                return rechazar(rechazo_, demasiadoLargo(u"a line"_s), Texto::Msg_ImpLarga, numero_ + 1);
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
        ++numero_;
        QByteArray bytes = std::exchange(pendiente_, {});
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return rechazar(rechazo_, noEsLista(u"binary data"_s), Texto::Msg_ImpNoLista, numero_);
        }
        if (bytes.trimmed().isEmpty() || bytes.startsWith('#'))
            return Status::success();
        const QString texto = decodeText(bytes);
        if (!bytes.contains(';')) {
            // The line itself shows best what the file is: a program's message, a plain list.
            constexpr qsizetype kMuestra = 80;
            return rechazar(rechazo_, noEsLista(u"a romlist line without \";\""_s), Texto::Msg_ImpNoLista,
                            numero_, texto.size() > kMuestra ? texto.first(kMuestra) + u"..."_s : texto);
        }
        const QStringList campos = texto.split(u';');
        if (!campos.at(0).isEmpty())
            juego_({campos.at(0), campos.at(1), {}});
        return Status::success();
    }

    const std::function<void(const JuegoFuente &)> &juego_;
    std::optional<RechazoLista> &rechazo_;
    QByteArray pendiente_;
    qint64 numero_ = 0;  // lines read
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
    Status s = leidos_ > kMaxBytes
                   ? Status(rechazar(rechazo_, demasiadoLargo(u"the input"_s), Texto::Msg_ImpGrande, 0))
               : xml_    ? xml_->anadir(datos)
               : lineas_ ? lineas_->anadir(datos)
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
        return inicio_.size() > kMaxToken
                   ? Status(rechazar(rechazo_, demasiadoLargo(u"a run of blanks"_s), Texto::Msg_ImpLarga, 0))
                   : Status::success();
    }
    const QByteArray todo = std::exchange(inicio_, {});
    const bool utf16 = todo.startsWith("\xFF\xFE") || todo.startsWith("\xFE\xFF");
    if (todo.at(i) == '<' || utf16) {
        xml_ = std::make_unique<Xml>(formato_, juego_, rechazo_, utf16);
        return xml_->anadir(todo);
    }
    formato_ = FormatoNombres::RomList;
    lineas_ = std::make_unique<Lineas>(juego_, rechazo_);
    return lineas_->anadir(todo);
}

Status LectorNombres::terminar()
{
    if (fallo_)
        return *fallo_;
    Status s = xml_ ? xml_->terminar()
               : lineas_
                   ? lineas_->terminar()
                   : Status(rechazar(rechazo_, {err::InputPastEnd, u"the list of game names is empty"_s},
                                     Texto::Msg_ImpVacia, 0));
    if (!s.ok())
        fallo_ = s.failure();
    return s;
}

}  // namespace kv
