/*
 * Finds and reads the file the text viewer shows for an emulator. buscarArchivoVisor first tries
 * the candidate names in the emulator's folder, in candidatosVisor's order. When none is a file
 * and the program sits in a system folder under the root, it looks in the Linux documentation or
 * configuration places. leerTextoVisor reads at most one byte past the limit through
 * leerPrincipio, which opens only ordinary files and unpacks a ".gz" through the libarchive
 * library when it can be loaded. It then decodes the text, strips its trailing blanks and gives
 * every line an LF ending.
 */
#include "core/launch/visores.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/launch/libarchive.h"
#include "core/launch/lineacomando.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The folders whose programs the distribution installed: their files are kept elsewhere.
constexpr const char16_t *kCarpetasSistema[] = {u"bin/", u"usr/bin/", u"usr/games/", u"usr/local/bin/",
                                                u"usr/local/games/"};

// A documentation folder's readable texts, most useful first; each may also be gzipped.
constexpr const char16_t *kDocumentos[] = {u"README", u"README.md", u"README.txt", u"README.rst",
                                           u"NEWS",   u"NEWS.md",   u"changelog",  u"CHANGELOG.md"};

// The order matters: PROGRAM.ini is tried before PROGRAM.cfg and PROGRAM.conf, and esConfiguracion
// matches these endings ignoring case.
constexpr const char16_t *kExtensionesConfig[] = {u".ini", u".cfg", u".conf"};

// The program's name when it lives in a system folder under the root.
std::optional<QString> programaDelSistema(const QString &exe, const QString &raiz)
{
    // carpeta keeps its trailing separator, so the root gets one too: with raiz "/" and exe
    // "/usr/bin/fceux", "/usr/bin/" equals "/" + "usr/bin/".
    const QString carpeta = carpetaEmulador(exe);
    const QString base = raiz.endsWith(kSep) ? raiz : raiz + kSep;
    for (const char16_t *c : kCarpetasSistema) {
        if (carpeta == base + QString::fromUtf16(c))
            return nombreEjecutable(exe);
    }
    return std::nullopt;
}

bool esArchivo(const QString &ruta)
{
    return QFileInfo(ruta).isFile();
}

std::optional<QString> buscarDocumentacion(const QString &raiz, const QString &programa)
{
    const QString base = raiz.endsWith(kSep) ? raiz : raiz + kSep;
    // An empty result from find means no match; the isEmpty test below keeps the bare folder path
    // from being taken.
    const FolderIndex carpeta(base + u"usr/share/doc/"_s + programa);
    for (const char16_t *d : kDocumentos) {
        const QString documento = QString::fromUtf16(d);
        // Each name is tried plain before gzipped, so README wins over README.gz, and both over
        // README.md.
        for (const QString &nombre : QStringList{documento, documento + u".gz"_s}) {
            const QString encontrado = carpeta.find(nombre);
            const QString ruta = base + u"usr/share/doc/"_s + programa + kSep + encontrado;
            if (!encontrado.isEmpty() && esArchivo(ruta))
                return ruta;
        }
    }
    return std::nullopt;
}

bool esConfiguracion(const QString &nombre)
{
    return std::any_of(std::begin(kExtensionesConfig), std::end(kExtensionesConfig), [&](const char16_t *e) {
        return nombre.endsWith(QString::fromUtf16(e), Qt::CaseInsensitive);
    });
}

std::optional<QString> buscarConfiguracion(const QString &home, const QString &programa)
{
    // ~/.config/PROGRAM/ is searched before ~/.PROGRAM/; in each, PROGRAM's own file comes first,
    // then any other configuration file.
    const QStringList carpetas{home + u"/.config/"_s + programa + kSep, home + u"/."_s + programa + kSep};
    for (const QString &carpeta : carpetas) {
        for (const char16_t *e : kExtensionesConfig) {
            const QString ruta = resolvePath(carpeta + programa + QString::fromUtf16(e));
            if (esArchivo(ruta))
                return ruta;
        }
        // The other matches are sorted so the choice does not depend on the listing's order: of
        // "b.ini" and "a.cfg", "a.cfg" is taken.
        QStringList otros;
        for (const FolderEntry &entrada : listFolder(carpeta, u"*"_s, ListKind::Files)) {
            if (esConfiguracion(entrada.name))
                otros.append(entrada.name);
        }
        if (!otros.isEmpty()) {
            std::sort(otros.begin(), otros.end());
            return carpeta + otros.first();
        }
    }
    return std::nullopt;
}

// Cut at the limit, a UTF-8 text may end inside a character: that tail must not make the
// whole text look like another encoding.
QString decodificarRecortado(const QByteArray &bytes)
{
    // Steps back over at most three trailing continuation bytes (10xxxxxx) to find where the last
    // character begins.
    qsizetype inicio = bytes.size();
    while (inicio > 0 && bytes.size() - inicio < 3 && (uchar(bytes.at(inicio - 1)) & 0xC0) == 0x80)
        --inicio;
    if (inicio > 0) {
        const uchar lider = uchar(bytes.at(inicio - 1));
        const qsizetype largo = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
        // Only an incomplete last character is cut: if the bytes end E2 82, the lead E2 needs
        // three bytes but two remain, so everything before E2 is decoded strictly as UTF-8.
        if (largo > 1 && bytes.size() - (inicio - 1) < largo) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString texto = utf8(bytes.left(inicio - 1));
            // Only when the rest is valid UTF-8 is it kept; otherwise all the bytes go to
            // decodeText to be judged as any other text.
            if (!utf8.hasError())
                return texto;
        }
    }
    return decodeText(bytes);
}

// Opens a file to read without ever waiting: a named pipe or a device would hold the open
// (and the whole window) until someone else wrote to it, so only an ordinary file is taken.
// The descriptor is the caller's to close.
Result<int> abrirArchivoOrdinario(const QString &ruta)
{
    // O_NONBLOCK makes opening a named pipe return at once instead of waiting for a writer;
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failureFromErrno(errno, ruta);
    struct stat st {};
    // fstat checks the file actually opened, not whatever the path might name a moment later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{err::PathAccess, ruta + u": not an ordinary file"_s};
    }
    return fd;
}

Result<QByteArray> leerComprimido(int fd, const QString &ruta, qint64 limite)
{
    const LibArchive *la = libArchive();
    if (!la)
        return Failure{err::DeviceIo, ruta + u": libarchive.so.13 cannot be loaded"_s};
    // The archive is freed on every return path; the descriptor is not, as the caller closes it.
    const std::unique_ptr<archive, decltype(&archive_read_free)> a(la->read_new(), la->read_free);
    la->read_support_filter_gzip(a.get());
    // The raw format takes the whole gunzipped stream as one entry, so a plain gzipped text reads
    // without a tar inside.
    la->read_support_format_raw(a.get());
    archive_entry *entrada = nullptr;
    if (la->read_open_fd(a.get(), fd, 1 << 16) != ARCHIVE_OK ||
        la->read_next_header(a.get(), &entrada) != ARCHIVE_OK)
        return Failure{err::DeviceIo, ruta + u": "_s + QString::fromLocal8Bit(la->error_string(a.get()))};
    // One byte past the limit lets the caller tell that more followed; the loop is needed because
    // read_data may give fewer bytes than asked.
    QByteArray bytes(limite + 1, Qt::Uninitialized);
    qsizetype leidos = 0;
    while (leidos < bytes.size()) {
        const la_ssize_t n = la->read_data(a.get(), bytes.data() + leidos, size_t(bytes.size() - leidos));
        if (n < 0)
            return Failure{err::DeviceIo, ruta + u": "_s + QString::fromLocal8Bit(la->error_string(a.get()))};
        if (n == 0)
            break;
        leidos += n;
    }
    bytes.truncate(leidos);
    return bytes;
}

Result<QByteArray> leerPrincipio(const QString &ruta, qint64 limite)
{
    const Result<int> abierto = abrirArchivoOrdinario(ruta);
    if (!abierto.ok())
        return abierto.failure();
    // On this path the descriptor stays this function's to close, whether the read succeeded or
    // failed.
    if (ruta.endsWith(u".gz"_s, Qt::CaseInsensitive)) {
        Result<QByteArray> bytes = leerComprimido(abierto.value(), ruta, limite);
        ::close(abierto.value());
        return bytes;
    }
    QFile archivo;
    // Once open, QFile owns the descriptor and closes it when it goes out of scope.
    if (!archivo.open(abierto.value(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(abierto.value());
        return Failure{err::DeviceIo, ruta + u": "_s + archivo.errorString()};
    }
    // One byte past the limit tells that there is more, also where the size is not known.
    QByteArray bytes = archivo.read(limite + 1);
    if (archivo.error() != QFileDevice::NoError)
        return Failure{err::DeviceIo, ruta + u": "_s + archivo.errorString()};
    return bytes;
}

}  // namespace

LugaresSistema lugaresDelVisor()
{
    return {u"/"_s, QDir::homePath()};
}

QString raizEjecutable(const QString &exe)
{
    const QString nombre = nombreEjecutable(exe);
    // Four characters go whenever the name has a dot; the max turns a short name such as "a.b"
    // into an empty stem instead of a negative count.
    return nombre.contains(u'.') ? nombre.left(std::max<qsizetype>(0, nombre.size() - 4)) : nombre;
}

QStringList candidatosVisor(TipoVisor tipo, const QString &exe)
{
    // f keeps its trailing separator and is empty for an EXE without one, so every candidate is
    // then a bare name.
    const QString f = carpetaEmulador(exe);
    const QString s = f + raizEjecutable(exe);
    if (tipo == TipoVisor::Configuracion)
        return {s + u".INI"_s, s + u".CFG"_s, f + u"gen.ini"_s, f + u"joy.cfg"_s};
    return {s + u".TXT"_s,        s + u".SPA"_s,        s + u".ENG"_s,        f + u"readme.txt"_s,
            s + u".DOC"_s,        f + u"readme"_s,      f + u"read_me.txt"_s, f + u"readme98.txt"_s,
            f + u"changes.txt"_s, f + u"español.txt"_s, f + u"english.txt"_s, f + u"read.me"_s,
            f + u"Release.txt"_s, f + u"wrjvspsm doc"_s};
}

std::optional<QString> buscarArchivoVisor(TipoVisor tipo, const QString &exe, const LugaresSistema &lugares)
{
    // An EXE with no folder part has no emulator folder to search.
    if (!carpetaEmulador(exe).isEmpty()) {
        for (const QString &candidato : candidatosVisor(tipo, exe)) {
            const QString ruta = resolvePath(candidato);
            if (esArchivo(ruta))
                return ruta;
        }
    }
    const std::optional<QString> programa = programaDelSistema(exe, lugares.raiz);
    // An EXE that ends in a separator names no program, so there is nothing to look for in the
    // system places.
    if (!programa || programa->isEmpty())
        return std::nullopt;
    return tipo == TipoVisor::Ayuda ? buscarDocumentacion(lugares.raiz, *programa)
                                    : buscarConfiguracion(lugares.home, *programa);
}

Result<TextoVisor> leerTextoVisor(const QString &ruta, qint64 limite)
{
    Result<QByteArray> leido = leerPrincipio(ruta, limite);
    if (!leido.ok())
        return leido.failure();
    QByteArray bytes = std::move(leido).value();
    TextoVisor visto;
    // leerPrincipio gives up to limite + 1 bytes: with the default limit, 32001 bytes read means
    // the file is cut to 32000.
    visto.recortado = bytes.size() > limite;
    if (visto.recortado)
        bytes.truncate(limite);
    QString texto = visto.recortado ? decodificarRecortado(bytes) : decodeText(bytes);
    qsizetype fin = texto.size();
    // Only spaces are stripped; trailing tabs and line ends stay.
    while (fin > 0 && texto.at(fin - 1) == u' ')
        --fin;
    texto.truncate(fin);
    // A lone CR (old Mac files, or a stray one before a CR LF) ends a line too; converting
    // only CR LF would turn "\r\r\n" into a new CR LF.
    visto.texto = texto.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return visto;
}

}  // namespace kv
