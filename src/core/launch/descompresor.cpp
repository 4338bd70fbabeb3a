#include "core/launch/descompresor.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/tipoemulador.h"
#include "core/launch/libarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr int kMaxNombresElegibles = 151;

// The library, loaded by abrir(): everything below works on an archive that abrir gave.
const LibArchive &la()
{
    return *libArchive();
}

// Zip tools store names without the UTF-8 flag in the DOS code page 437.
// clang-format off
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

QString nombreEntrada(const char *utf8, const char *raw)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    QString name;
    for (const char *p = raw ? raw : ""; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        name += b < 0x80 ? QChar(char16_t(b)) : QChar(kCp437High[b - 0x80]);
    }
    return name;
}

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
};

// The parts of a stored name that stay inside the target, or nothing for a name that would
// leave it.
std::optional<QStringList> partesSeguras(QString nombre)
{
    nombre.replace(u'\\', u'/');
    if (nombre.startsWith(u'/'))
        return std::nullopt;
    QStringList partes;
    for (const QString &p : nombre.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..")
            return std::nullopt;
        if (p != u".")
            partes.append(p);
    }
    if (partes.isEmpty())
        return std::nullopt;
    return partes;
}

// Whether a safe name stays within what any game needs (kMaxProfundidadZip, kMaxRutaZip).
bool rutaAdmitida(const QStringList &partes, bool esCarpeta)
{
    return partes.size() - (esCarpeta ? 0 : 1) <= kMaxProfundidadZip &&
           QFile::encodeName(partes.join(u'/')).size() <= kMaxRutaZip;
}

// The folders an archive's names lie in, each counted once, as a tree of names: a deep name
// costs its length once, not once for each of its folders.
class Carpetas {
public:
    void anotar(const QStringList &partes, bool esCarpeta)
    {
        qsizetype padre = 0;
        for (qsizetype i = 0; i < partes.size() - (esCarpeta ? 0 : 1); ++i) {
            const std::pair<qsizetype, QString> clave{padre, partes.at(i)};
            auto it = hijos_.constFind(clave);
            padre = it != hijos_.constEnd() ? *it : *hijos_.insert(clave, hijos_.size() + 1);
        }
    }
    [[nodiscard]] qsizetype cuantas() const { return hijos_.size(); }

private:
    QHash<std::pair<qsizetype, QString>, qsizetype> hijos_;  // (parent, name) -> folder
};

// Opens (creating as needed) the folders of the path `carpetas` ("a/b/c") under `raiz`, never
// following a link. `creada` is told each folder it makes, as the length of the path's part
// that names it.
int abrirCarpetas(int raiz, const QByteArray &carpetas, const std::function<void(qsizetype)> &creada)
{
    int fd = ::dup(raiz);
    for (qsizetype inicio = 0; fd >= 0 && inicio < carpetas.size();) {
        qsizetype fin = carpetas.indexOf('/', inicio);
        if (fin < 0)
            fin = carpetas.size();
        const QByteArray name = carpetas.mid(inicio, fin - inicio);
        if (::mkdirat(fd, name.constData(), 0755) == 0)
            creada(fin);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        inicio = fin + 1;
    }
    return fd;
}

enum class Copia { Bien, Escritura, Danada, SinSitio };

// Copies the entry's data; `presupuesto` is what may still be written before the disk is too
// full, so that an entry whose header lies about its size cannot fill it either.
Copia copiarDatos(archive *a, int fd, qint64 &presupuesto, const std::function<void(qint64)> &escritos)
{
    const void *buffer = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int r = la().read_data_block(a, &buffer, &size, &offset);
        if (r == ARCHIVE_EOF)
            return Copia::Bien;
        // A bad CRC comes as a warning: the data is damaged all the same.
        if (r != ARCHIVE_OK)
            return Copia::Danada;
        presupuesto -= static_cast<qint64>(size);
        if (presupuesto < 0)
            return Copia::SinSitio;
        const char *p = static_cast<const char *>(buffer);
        while (size > 0) {
            const ssize_t n = ::pwrite(fd, p, size, static_cast<off_t>(offset));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return Copia::Escritura;
            }
            p += n;
            size -= static_cast<size_t>(n);
            offset += n;
            escritos(n);
        }
    }
}

class Extraccion {
public:
    Extraccion(int destino, const OpcionesZip &opciones, const PreguntaReemplazo &pregunta,
               const QString &rutaDestino, qint64 presupuesto, const ProgresoZip &progreso, qint64 total)
        : destino_(destino), opciones_(opciones), pregunta_(pregunta), rutaDestino_(rutaDestino),
          presupuesto_(presupuesto), progreso_(progreso), total_(total)
    {
    }

    int resultado = unzip::Bien;

    void entrada(archive *a, archive_entry *e, const QStringList &partes)
    {
        const mode_t tipo = la().entry_filetype(e);
        if (tipo == AE_IFDIR) {
            const Descriptor fd(abrirRuta(QFile::encodeName(partes.join(u'/'))));
            if (fd.fd < 0)
                peor(unzip::Escritura);
            return;
        }
        // Games need no links, and a link is a way out of the target: never made.
        if (tipo != AE_IFREG || la().entry_hardlink(e)) {
            peor(unzip::Aviso);
            return;
        }
        const Descriptor carpeta(abrirRuta(QFile::encodeName(partes.mid(0, partes.size() - 1).join(u'/'))));
        if (carpeta.fd < 0) {
            peor(unzip::Escritura);
            return;
        }
        const QByteArray hoja = QFile::encodeName(partes.last());
        if (!reemplazable(carpeta.fd, hoja, partes))
            return;
        const mode_t permisos = (la().entry_perm(e) & 0777) | 0600;
        const Descriptor archivo(::openat(carpeta.fd, hoja.constData(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permisos));
        if (archivo.fd < 0) {
            peor(unzip::Escritura);
            return;
        }
        escritos_.append(partes.join(kSep));
        const Copia copia = copiarDatos(a, archivo.fd, presupuesto_, [this](qint64 n) { avanzar(n); });
        if (copia == Copia::Bien)
            return;
        // A write the disk refused, or data the archive cannot give: no half file stays.
        ::unlinkat(carpeta.fd, hoja.constData(), 0);
        escritos_.removeLast();
        peor(copia == Copia::Danada     ? unzip::Danado
             : copia == Copia::SinSitio ? unzip::Rechazado
                                        : unzip::Escritura);
    }

    // Closes the entry: the data it did not write is still read, so that an entry left out of
    // a solid 7z archive, which libarchive would unpack unseen to get past it, reports its
    // progress as well.
    void terminarEntrada(archive *a)
    {
        const void *buffer = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        while (la().read_data_block(a, &buffer, &size, &offset) == ARCHIVE_OK)
            avanzar(static_cast<qint64>(size));
        avanzar(1);
    }

    void peor(int r) { resultado = std::max(resultado, r); }
    [[nodiscard]] bool rechazada() const { return resultado == unzip::Rechazado; }

    // Takes back everything this unpacking wrote, newest first.
    void deshacer()
    {
        for (qsizetype i = escritos_.size() - 1; i >= 0; --i) {
            ::unlinkat(destino_, QFile::encodeName(escritos_.at(i)).constData(), 0);
            avanzar(0);
        }
        for (auto i = creadas_.rbegin(); i != creadas_.rend(); ++i) {
            ::unlinkat(destino_, i->first.left(i->second).constData(), AT_REMOVEDIR);
            avanzar(0);
        }
    }

private:
    // The folders of a path under the target, made as needed and recorded when made.
    int abrirRuta(const QByteArray &carpetas)
    {
        return abrirCarpetas(destino_, carpetas,
                             [&](qsizetype largo) { creadas_.emplace_back(carpetas, largo); });
    }

    void avanzar(qint64 n)
    {
        hechos_ += n;
        if (progreso_)
            progreso_(hechos_, total_);
    }

    // Whether the entry may be written: nothing is in its place, or what is there may go.
    bool reemplazable(int carpeta, const QByteArray &hoja, const QStringList &partes)
    {
        struct stat st {};
        if (::fstatat(carpeta, hoja.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return true;
        if (S_ISDIR(st.st_mode)) {
            peor(unzip::Escritura);
            return false;
        }
        bool reemplazar = opciones_.sobreescribir;
        if (!reemplazar && opciones_.preguntar && !ninguno_) {
            const Reemplazo r = pregunta_(rutaDestino_ + kSep + partes.join(kSep));
            ninguno_ = r == Reemplazo::Ninguno;
            reemplazar = r == Reemplazo::Si;
        }
        if (reemplazar && ::unlinkat(carpeta, hoja.constData(), 0) != 0) {
            peor(unzip::Escritura);
            return false;
        }
        return reemplazar;
    }

    int destino_;
    OpcionesZip opciones_;
    const PreguntaReemplazo &pregunta_;
    QString rutaDestino_;
    qint64 presupuesto_;
    const ProgresoZip &progreso_;
    qint64 total_;
    qint64 hechos_ = 0;
    bool ninguno_ = false;
    // The folders this unpacking made: a member's folder path, shared by all the folders it
    // made, and the length of the part that names each one, so that a deep name costs its
    // length once rather than once per folder.
    std::vector<std::pair<QByteArray, qsizetype>> creadas_;
    QStringList escritos_;  // files it wrote
};

using Lector = std::unique_ptr<archive, decltype(&archive_read_free)>;

// Opens the archive for reading, or gives the failure number.
std::variant<Lector, int> abrir(const QString &archivo)
{
    if (!libArchive())
        return unzip::SinBiblioteca;
    Lector a(la().read_new(), la().read_free);
    la().read_support_format_zip(a.get());
    la().read_support_format_7zip(a.get());
    if (la().read_open_filename(a.get(), QFile::encodeName(archivo).constData(), 1 << 16) != ARCHIVE_OK)
        return la().errno_(a.get()) == ENOENT ? unzip::NoEncontrado : unzip::Danado;
    return a;
}

struct Medida {
    qint64 entradas = 0;
    qint64 bytes = 0;
};

// What the archive's headers say it holds, read before anything is written.
std::variant<Medida, int> medir(const QString &archivo, const ProgresoZip &progreso)
{
    std::variant<Lector, int> abierto = abrir(archivo);
    if (const int *fallo = std::get_if<int>(&abierto))
        return *fallo;
    archive *a = std::get<Lector>(abierto).get();
    Medida m;
    Carpetas carpetas;
    archive_entry *e = nullptr;
    for (int r; (r = la().read_next_header(a, &e)) != ARCHIVE_EOF;) {
        if (r < ARCHIVE_WARN)
            return unzip::Danado;
        if (++m.entradas > kMaxEntradasZip)
            return unzip::Rechazado;
        const std::optional<QStringList> partes =
            partesSeguras(nombreEntrada(la().entry_pathname_utf8(e), la().entry_pathname(e)));
        if (partes) {
            const bool esCarpeta = la().entry_filetype(e) == AE_IFDIR;
            if (!rutaAdmitida(*partes, esCarpeta))
                return unzip::RutaLarga;
            carpetas.anotar(*partes, esCarpeta);
            if (carpetas.cuantas() > kMaxEntradasZip)
                return unzip::Rechazado;
        }
        if (progreso)
            progreso(0, 0);
        if (la().entry_size_is_set(e))
            m.bytes += std::max<la_int64_t>(0, la().entry_size(e));
    }
    return m;
}

// What may be written into the folder's volume before it gets too full.
qint64 espacioDe(int carpeta)
{
    struct statvfs vfs {};
    if (::fstatvfs(carpeta, &vfs) != 0)
        return std::numeric_limits<qint64>::max();
    return espacioUtilizable(static_cast<qint64>(vfs.f_bavail) * static_cast<qint64>(vfs.f_frsize),
                             static_cast<qint64>(vfs.f_blocks) * static_cast<qint64>(vfs.f_frsize));
}

}  // namespace

std::optional<Texto> motivoFalloZip(int numero)
{
    switch (numero) {
    case unzip::Aviso:
        return Texto::Msg_ZipAviso;
    case unzip::Danado:
        return Texto::Msg_ZipDanado;
    case unzip::NoEncontrado:
        return Texto::Msg_ZipNoEsta;
    case unzip::Escritura:
        return Texto::Msg_ZipEscritura;
    case unzip::Rechazado:
        return Texto::Msg_ZipRechazado;
    case unzip::Cifrado:
        return Texto::Msg_ZipCifrado;
    case unzip::RutaLarga:
        return Texto::Msg_ZipRuta;
    default:
        return std::nullopt;
    }
}

qint64 espacioUtilizable(qint64 libres, qint64 total)
{
    constexpr qint64 kGiB = qint64(1) << 30;
    return libres - std::min(kGiB, total / 20);
}

int DescomprimirZip(const QString &archivo, const QString &destino, const OpcionesZip &opciones,
                    const PreguntaReemplazo &pregunta, const ProgresoZip &progreso)
{
    QString raiz = destino;
    while (raiz.size() > 1 && raiz.endsWith(kSep))
        raiz.chop(1);
    const Descriptor carpeta(opciones.listar ? -1
                                             : ::open(QFile::encodeName(raiz).constData(),
                                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    Medida medida;
    qint64 presupuesto = 0;
    if (!opciones.listar) {
        const std::variant<Medida, int> m = medir(archivo, progreso);
        if (const int *fallo = std::get_if<int>(&m))
            return *fallo;
        medida = std::get<Medida>(m);
        if (carpeta.fd < 0)
            return unzip::Escritura;
        presupuesto = espacioDe(carpeta.fd);
        if (medida.bytes > presupuesto)
            return unzip::Rechazado;
    }

    std::variant<Lector, int> abierto = abrir(archivo);
    if (const int *fallo = std::get_if<int>(&abierto))
        return *fallo;
    archive *a = std::get<Lector>(abierto).get();
    Extraccion extraccion(carpeta.fd, opciones, pregunta, raiz, presupuesto, progreso,
                          medida.bytes + medida.entradas);
    archive_entry *e = nullptr;
    for (;;) {
        const int r = la().read_next_header(a, &e);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN) {
            extraccion.peor(unzip::Danado);
            break;
        }
        if (opciones.listar)
            continue;
        if (la().entry_is_encrypted(e)) {
            extraccion.peor(unzip::Cifrado);
            extraccion.terminarEntrada(a);
            continue;
        }
        std::optional<QStringList> partes =
            partesSeguras(nombreEntrada(la().entry_pathname_utf8(e), la().entry_pathname(e)));
        if (!partes)
            extraccion.peor(unzip::Aviso);
        else if (!opciones.carpetas && la().entry_filetype(e) != AE_IFDIR)
            extraccion.entrada(a, e, QStringList{partes->last()});
        else if (opciones.carpetas)
            extraccion.entrada(a, e, *partes);
        if (extraccion.rechazada())
            break;
        extraccion.terminarEntrada(a);
    }
    if (extraccion.rechazada())
        extraccion.deshacer();
    return extraccion.resultado;
}

QString DirectorioTemporal()
{
    return QDir::tempPath() + kSep;
}

namespace {

QString nombreUsuario()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name && *pw->pw_name ? QString::fromLocal8Bit(pw->pw_name)
                                             : QString::number(::geteuid());
}

// Removes the files and links of the open folder, never following a link, and gives the
// names of its sub-folders.
std::vector<QByteArray> quitarArchivos(int carpeta, const std::function<void()> &paso)
{
    std::vector<QByteArray> carpetas;
    DIR *d = ::fdopendir(::dup(carpeta));
    if (!d)
        return carpetas;
    std::vector<QByteArray> nombres;
    while (const dirent *e = ::readdir(d)) {
        const QByteArray n(e->d_name);
        if (n != "." && n != "..")
            nombres.push_back(n);
    }
    ::closedir(d);
    for (QByteArray &n : nombres) {
        struct stat st {};
        if (::fstatat(carpeta, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            carpetas.push_back(std::move(n));
        } else {
            ::unlinkat(carpeta, n.constData(), 0);
            if (paso)
                paso();
        }
    }
    return carpetas;
}

// Removes everything inside the open folder, never following a link, at any depth: a tree
// deeper than the descriptors a process may hold, or than the longest path, goes too. It holds
// one folder open at a time, going down by name and back up through "..", which must be the
// folder it came from, or it stops there.
void vaciar(int raiz, const std::function<void()> &paso)
{
    struct Nivel {
        QByteArray nombre;  // in the folder above
        dev_t dispositivo;
        ino_t nodo;
        std::vector<QByteArray> pendientes;  // sub-folders still to empty
    };
    struct stat st {};
    int actual = ::dup(raiz);
    if (actual < 0 || ::fstat(actual, &st) != 0) {
        if (actual >= 0)
            ::close(actual);
        return;
    }
    std::vector<Nivel> niveles;
    niveles.push_back({{}, st.st_dev, st.st_ino, quitarArchivos(actual, paso)});
    for (;;) {
        Nivel &nivel = niveles.back();
        if (!nivel.pendientes.empty()) {
            QByteArray nombre = std::move(nivel.pendientes.back());
            nivel.pendientes.pop_back();
            const int sub =
                ::openat(actual, nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || ::fstat(sub, &st) != 0) {
                if (sub >= 0)
                    ::close(sub);
                continue;
            }
            // A folder unpacked read-only must still be emptied.
            ::fchmod(sub, (st.st_mode & 07777) | S_IRWXU);
            ::close(actual);
            actual = sub;
            niveles.push_back({std::move(nombre), st.st_dev, st.st_ino, quitarArchivos(actual, paso)});
            continue;
        }
        if (niveles.size() == 1)
            break;
        const QByteArray nombre = std::move(nivel.nombre);
        niveles.pop_back();
        const int arriba = ::openat(actual, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(actual);
        actual = arriba;
        if (actual < 0 || ::fstat(actual, &st) != 0 || st.st_dev != niveles.back().dispositivo ||
            st.st_ino != niveles.back().nodo)
            break;
        ::unlinkat(actual, nombre.constData(), AT_REMOVEDIR);
        if (paso)
            paso();
    }
    if (actual >= 0)
        ::close(actual);
}

}  // namespace

QString carpetaExtraccion()
{
    const QString comun = DirectorioTemporal() + u"KV-TMP"_s;
    struct stat st {};
    if (::lstat(QFile::encodeName(comun).constData(), &st) != 0 || esCarpetaPropia(comun))
        return comun;
    return comun + u'-' + nombreUsuario();
}

bool esCarpetaPropia(const QString &carpeta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(carpeta).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool crearCarpetaPropia(const QString &carpeta)
{
    ::mkdir(QFile::encodeName(carpeta).constData(), 0700);
    return esCarpetaPropia(carpeta);
}

void limpiarCarpeta(const QString &carpeta, const std::function<void()> &paso)
{
    struct stat st {};
    if (!esCarpetaPropia(carpeta) || ::stat(QFile::encodeName(carpeta).constData(), &st) != 0 ||
        (st.st_mode & S_IWUSR) == 0 || QFileInfo(carpeta).fileName().startsWith(u'.'))
        return;
    const Descriptor fd(
        ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.fd < 0)
        return;
    vaciar(fd.fd, paso);
    QDir().rmdir(carpeta);
}

QString elegirArchivoDescomprimido(const QString &carpeta, const QStringList &patrones)
{
    QStringList nombres;
    for (const FolderEntry &e : listFolder(carpeta, u"*"_s, ListKind::Files))
        nombres.append(e.name);
    // The file system gives no order of its own; name order makes the choice repeatable.
    std::sort(nombres.begin(), nombres.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &nombre : nombres.mid(0, kMaxNombresElegibles)) {
        const qsizetype punto = nombre.lastIndexOf(u'.');
        // An archive inside is no game to start: a 7z in any case, a zip only with the capital
        // "ZIP" ending the catalogues have always gone by.
        if (nombre.endsWith(u"ZIP") || archivoJuego(nombre) == Archivo::SieteZip || punto < 0 ||
            QFileInfo(carpeta + kSep + nombre).isSymLink())
            continue;
        const QString patron = u"*."_s + nombre.mid(punto + 1).toUpper();
        for (const QString &p : patrones) {
            if (p.isEmpty())
                break;
            if (p == patron)
                return carpeta + kSep + nombre;
        }
    }
    return {};
}

}  // namespace kv
