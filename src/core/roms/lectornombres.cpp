#include "core/roms/lectornombres.h"

#include "core/base/textfile.h"

#include <QXmlStreamReader>

#include <cstring>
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
        if (Status s = vigilarTokens(datos); !s.ok())
            return s;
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

    // QXmlStreamReader keeps a whole token in memory: a run without "<" (text, an attribute
    // list) that never ends would grow it without bound.
    Status vigilarTokens(QByteArrayView datos)
    {
        const char *p = datos.data();
        const char *fin = p + datos.size();
        while (p < fin) {
            const void *menor = std::memchr(p, '<', static_cast<size_t>(fin - p));
            if (!menor) {
                sinMenor_ += fin - p;
                break;
            }
            sinMenor_ = 0;
            p = static_cast<const char *>(menor) + 1;
        }
        return sinMenor_ > kMaxToken ? Status(demasiadoLargo(u"a token"_s)) : Status::success();
    }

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
    qsizetype sinMenor_ = 0;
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
