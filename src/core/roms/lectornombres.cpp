#include "core/roms/lectornombres.h"

#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <QStringDecoder>

#include <expat.h>

#include <algorithm>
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

// Encodings whose bytes below 0x80 are ASCII characters: expat reads no other from bytes that
// hold no NUL, and a list declared in another is refused by that name, plainer than expat's
// own message.
bool codificacionAscii(QStringView nombre)
{
    return nombre.isEmpty() || nombre.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
           nombre.compare(u"US-ASCII", Qt::CaseInsensitive) == 0 ||
           nombre.startsWith(u"ISO-8859-", Qt::CaseInsensitive) ||
           nombre.startsWith(u"windows-125", Qt::CaseInsensitive);
}

// The UTF-16 code units of UTF-8 bytes, for the bound that a QString's size keeps: one for every
// byte that starts a character, two for a character beyond the basic plane.
qsizetype unidadesUtf16(const char *s, int largo)
{
    qsizetype n = 0;
    for (int i = 0; i < largo; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        n += (c & 0xC0) != 0x80;
        n += c >= 0xF0;
    }
    return n;
}

// What expat reports of a malformed list, as the user reads the other messages.
QString mensajeExpat(XML_Error codigo)
{
    QString m = QString::fromUtf8(XML_ErrorString(codigo));
    if (!m.isEmpty())
        m[0] = m.at(0).toUpper();
    return m + u'.';
}

}  // namespace

// ---------------------------------------------------------------------------------------
// XML lists

// Read by expat, pushed a piece at a time. Expat keeps an unfinished token whole and reads it
// again from its start with every piece, so no token may grow without bound; the text between
// tags it hands over as it comes, and only the fields kept here are bounded. It also keeps a
// tag for every open element, and the DTD's declarations as it reads them: both are bounded.
class LectorNombres::Xml {
public:
    Xml(std::optional<FormatoNombres> &formato, const std::function<void(const JuegoFuente &)> &juego,
        std::optional<RechazoLista> &rechazo, bool utf16)
        : formato_(formato), juego_(juego), rechazo_(rechazo), utf16_(utf16),
          // UTF-16 is decoded here and handed over as UTF-8, whatever the list declares.
          parser_(XML_ParserCreate(utf16 ? "UTF-8" : nullptr))
    {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Xml::alAbrir, &Xml::alCerrar);
        XML_SetXmlDeclHandler(parser_, &Xml::alDeclarar);
        XML_SetDoctypeDeclHandler(parser_, &Xml::alEmpezarDtd, &Xml::alTerminarDtd);
        XML_SetEntityDeclHandler(parser_, &Xml::alDeclararEntidad);
        XML_SetUnknownEncodingHandler(parser_, &Xml::codificacionDesconocida, nullptr);
    }

    ~Xml() { XML_ParserFree(parser_); }
    Xml(const Xml &) = delete;
    Xml &operator=(const Xml &) = delete;

    Status anadir(QByteArrayView datos)
    {
        if (!utf16_)
            return leer(datos);
        const QByteArray texto = QString(decodificador_(datos)).toUtf8();
        return leer(texto);
    }

    Status terminar()
    {
        // Expat still waits for what may follow the root; a closed root is a whole list.
        if (!raizCerrada_)
            return rechazar(rechazo_, {err::InputPastEnd, u"the list of game names ends before its end"_s},
                            Texto::Msg_ImpCortada, linea());
        return Status::success();
    }

private:
    enum class Campo { Ninguno, Descripcion, Ruta, Nombre, Favorito, Veces, Ultima, Oculto };

    // The bytes expat reads in one go: the guards look between two of them, so none can let a
    // token or the DTD grow by more than this past its bound, whatever piece the caller pushes.
    static constexpr qsizetype kTrozo = 64 * 1024;
    // A real list nests five or six elements deep.
    static constexpr int kMaxProfundidad = 256;

    Status leer(QByteArrayView datos)
    {
        // No text holds a NUL; and expat would read "<" followed by one as UTF-16.
        if (datos.contains('\0'))
            return rechazar(rechazo_, noEsLista(u"binary data"_s), Texto::Msg_ImpNoLista, 0);
        for (qsizetype desde = 0; desde < datos.size(); desde += kTrozo) {
            const QByteArrayView trozo = datos.sliced(desde, std::min(kTrozo, datos.size() - desde));
            alimentados_ += trozo.size();
            if (XML_Parse(parser_, trozo.data(), static_cast<int>(trozo.size()), XML_FALSE) !=
                XML_STATUS_OK) {
                if (fallo_)
                    return *fallo_;
                const XML_Error codigo = XML_GetErrorCode(parser_);
                return rechazar(rechazo_,
                                noEsLista(mensajeExpat(codigo) + u" at line "_s + QString::number(linea())),
                                Texto::Msg_ImpMalFormada, linea(), mensajeExpat(codigo));
            }
            // What expat holds back is the token it has not seen the end of.
            const XML_Index visto = XML_GetCurrentByteIndex(parser_);
            if (alimentados_ - std::max<XML_Index>(visto, 0) > kMaxToken ||
                (enDtd_ && alimentados_ - dtdDesde_ > kMaxToken))
                return rechazar(rechazo_, demasiadoLargo(u"a token"_s), Texto::Msg_ImpLarga, linea());
        }
        return Status::success();
    }

    qint64 linea() const { return static_cast<qint64>(XML_GetCurrentLineNumber(parser_)); }

    // From a handler: expat stops at once, and the failure is what leer() returns.
    void detener(Failure fallo, Texto motivo, QString palabras = {})
    {
        if (fallo_)
            return;
        fallo_ = rechazar(rechazo_, std::move(fallo), motivo, linea(), std::move(palabras));
        XML_StopParser(parser_, XML_FALSE);
    }

    static void XMLCALL alDeclarar(void *yo, const XML_Char *, const XML_Char *codificacion, int)
    {
        auto *x = static_cast<Xml *>(yo);
        const QString nombre = QString::fromUtf8(codificacion);
        if (!x->utf16_ && !codificacionAscii(nombre))
            x->detener(noEsLista(u"it is not in an encoding this reader takes"_s), Texto::Msg_ImpCodif,
                       nombre);
    }

    // The single-byte encodings that expat does not know itself, through Qt's decoders.
    static int XMLCALL codificacionDesconocida(void *, const XML_Char *nombre, XML_Encoding *info)
    {
        QStringDecoder decodificador(nombre);
        if (!codificacionAscii(QString::fromUtf8(nombre)) || !decodificador.isValid())
            return XML_STATUS_ERROR;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString c = decodificador.decode(QByteArrayView(&byte, 1));
            info->map[b] = c.size() == 1 ? c.at(0).unicode() : 0xFFFD;
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }

    static void XMLCALL alEmpezarDtd(void *yo, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        auto *x = static_cast<Xml *>(yo);
        x->enDtd_ = true;
        x->dtdDesde_ = std::max<XML_Index>(XML_GetCurrentByteIndex(x->parser_), 0);
    }

    static void XMLCALL alTerminarDtd(void *yo)
    {
        auto *x = static_cast<Xml *>(yo);
        x->enDtd_ = false;
        if (XML_GetCurrentByteIndex(x->parser_) - x->dtdDesde_ > kMaxToken)
            x->detener(demasiadoLargo(u"a token"_s), Texto::Msg_ImpLarga);
    }

    // Their expansion is how a small file grows without end: an entity is refused where it is
    // declared, before any use.
    static void XMLCALL alDeclararEntidad(void *yo, const XML_Char *, int, const XML_Char *, int,
                                          const XML_Char *, const XML_Char *, const XML_Char *,
                                          const XML_Char *)
    {
        static_cast<Xml *>(yo)->detener(noEsLista(u"it declares entities"_s), Texto::Msg_ImpEntidades);
    }

    static void XMLCALL alAbrir(void *yo, const XML_Char *nombre, const XML_Char **atributos)
    {
        auto *x = static_cast<Xml *>(yo);
        // Most of MAME's list lies deeper than anything read here.
        if (++x->profundidad_ > 3 || x->fallo_) {
            if (x->profundidad_ > kMaxProfundidad)
                x->detener(demasiadoLargo(u"the nesting of elements"_s), Texto::Msg_ImpLarga);
            return;
        }
        x->abrir(nombre, atributos);
    }

    static void XMLCALL alCerrar(void *yo, const XML_Char *)
    {
        auto *x = static_cast<Xml *>(yo);
        if (x->profundidad_ <= 3)
            x->cerrar();
        if (--x->profundidad_ == 0)
            x->raizCerrada_ = true;
    }

    static void XMLCALL alTexto(void *yo, const XML_Char *s, int largo)
    {
        auto *x = static_cast<Xml *>(yo);
        x->texto_.append(s, largo);
        x->unidades_ += unidadesUtf16(s, largo);
        if (x->unidades_ > kMaxTexto)
            x->detener(demasiadoLargo(u"a text"_s), Texto::Msg_ImpLarga);
    }

    static const XML_Char *atributo(const XML_Char **atributos, const char *nombre)
    {
        for (; *atributos; atributos += 2) {
            if (std::strcmp(atributos[0], nombre) == 0)
                return atributos[1];
        }
        return nullptr;
    }

    static bool es(const XML_Char *a, const char *b) { return std::strcmp(a, b) == 0; }

    void abrir(const XML_Char *nombre, const XML_Char **atributos)
    {
        if (profundidad_ == 1) {
            if (es(nombre, "mame"))
                formato_ = FormatoNombres::Mame;
            else if (es(nombre, "datafile"))
                formato_ = FormatoNombres::Dat;
            else if (es(nombre, "gameList"))
                formato_ = FormatoNombres::GameList;
            else
                detener(noEsLista(u"the root element is "_s + QString::fromUtf8(nombre)),
                        Texto::Msg_ImpNoLista, u'<' + QString::fromUtf8(nombre) + u'>');
            return;
        }
        if (profundidad_ == 2) {
            enJuego_ = es(nombre, "game") || es(nombre, "machine") ||
                       (*formato_ == FormatoNombres::GameList && es(nombre, "folder"));
            if (enJuego_)
                empezarJuego(atributos);
            return;
        }
        if (!enJuego_)
            return;
        if (*formato_ == FormatoNombres::GameList) {
            static constexpr std::pair<const char *, Campo> kCampos[] = {
                {"path", Campo::Ruta},       {"name", Campo::Nombre},       {"favorite", Campo::Favorito},
                {"playcount", Campo::Veces}, {"lastplayed", Campo::Ultima}, {"hidden", Campo::Oculto}};
            for (const auto &[etiqueta, campo] : kCampos) {
                if (es(nombre, etiqueta))
                    empezarCampo(campo);
            }
        } else if (es(nombre, "description")) {
            empezarCampo(Campo::Descripcion);
        } else if (es(nombre, "rom") && *formato_ == FormatoNombres::Dat) {
            anadirRom(atributos);
        }
    }

    // Attributes are read from a whole tag, which one big piece can bring past the bound.
    bool tagAcotado()
    {
        if (XML_GetCurrentByteCount(parser_) <= kMaxToken)
            return true;
        detener(demasiadoLargo(u"a token"_s), Texto::Msg_ImpLarga);
        return false;
    }

    void empezarJuego(const XML_Char **atributos)
    {
        actual_ = {};
        ruta_.clear();
        sufijo_.clear();
        if (*formato_ == FormatoNombres::GameList || !tagAcotado())
            return;
        if (const XML_Char *n = atributo(atributos, "name"))
            actual_.nombre = QString::fromUtf8(n);
        const XML_Char *bios = atributo(atributos, "isbios");
        const XML_Char *device = atributo(atributos, "isdevice");
        if (bios && es(bios, "yes"))
            sufijo_ = u" (BIOS)"_s;
        else if (device && es(device, "yes"))
            sufijo_ = u" (device)"_s;
        actual_.noEsJuego = !sufijo_.isEmpty();
    }

    void empezarCampo(Campo campo)
    {
        campo_ = campo;
        texto_.clear();
        unidades_ = 0;
        XML_SetCharacterDataHandler(parser_, &Xml::alTexto);
    }

    void anadirRom(const XML_Char **atributos)
    {
        if (!tagAcotado())
            return;
        // A set of a real DAT has a few dozen files; a flood of them is an attack on memory.
        if (actual_.roms.size() >= 4096) {
            detener(demasiadoLargo(u"a game's file list"_s), Texto::Msg_ImpLarga);
            return;
        }
        const auto valor = [&](const char *nombre) {
            const XML_Char *v = atributo(atributos, nombre);
            return v ? QByteArrayView(v) : QByteArrayView();
        };
        RomFuente rom{QString::fromUtf8(valor("name")), -1, std::nullopt};
        bool ok = false;
        const qint64 tamano = valor("size").toLongLong(&ok);
        if (ok && tamano >= 0)
            rom.tamano = tamano;
        const quint32 crc = valor("crc").toUInt(&ok, 16);
        if (ok)
            rom.crc = crc;
        actual_.roms.append(std::move(rom));
    }

    void cerrar()
    {
        if (profundidad_ == 3 && campo_ != Campo::Ninguno) {
            XML_SetCharacterDataHandler(parser_, nullptr);
            const QString texto = QString::fromUtf8(texto_);
            switch (campo_) {
            case Campo::Descripcion:
            case Campo::Nombre:
                actual_.descripcion = texto;
                break;
            case Campo::Ruta:
                ruta_ = texto;
                break;
            case Campo::Favorito:
                actual_.partidas.favorito = texto.trimmed();
                break;
            case Campo::Veces:
                actual_.partidas.veces = texto.trimmed();
                break;
            case Campo::Ultima:
                actual_.partidas.ultima = texto.trimmed();
                break;
            case Campo::Oculto:
                actual_.partidas.oculto = texto.trimmed();
                break;
            case Campo::Ninguno:
                break;
            }
            campo_ = Campo::Ninguno;
        } else if (profundidad_ == 2 && enJuego_) {
            if (*formato_ == FormatoNombres::GameList)
                actual_.nombre = ruta_.trimmed();
            if (!actual_.descripcion.isEmpty())
                actual_.descripcion += sufijo_;
            juego_(actual_);
            enJuego_ = false;
        }
    }

    std::optional<FormatoNombres> &formato_;
    const std::function<void(const JuegoFuente &)> &juego_;
    std::optional<RechazoLista> &rechazo_;
    const bool utf16_;
    QStringDecoder decodificador_{QStringConverter::Utf16};
    XML_Parser parser_;
    std::optional<Failure> fallo_;  // a handler's, while expat unwinds
    qint64 alimentados_ = 0;        // bytes handed to expat
    bool enDtd_ = false;
    qint64 dtdDesde_ = 0;
    int profundidad_ = 0;
    bool raizCerrada_ = false;
    bool enJuego_ = false;
    Campo campo_ = Campo::Ninguno;
    QByteArray texto_;
    qsizetype unidades_ = 0;  // texto_'s size as a QString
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
