#include "core/roms/nombres.h"

#include "core/base/textfile.h"
#include "core/catalogue/archivoroms.h"
#include "core/platform/processes.h"
#include "core/roms/lectornombres.h"
#include "core/settings/textos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr qsizetype kPieza = 64 * 1024;
// A zip's central directory is some 80 bytes a member: this is room for 200,000 of them.
constexpr qint64 kMaxDirectorioZip = 16 * 1024 * 1024;

constexpr std::array<quint32, 256> tablaCrc()
{
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<quint32, 256> kTablaCrc = tablaCrc();

quint32 le16(const QByteArray &b, qsizetype i)
{
    return quint32(quint8(b.at(i))) | quint32(quint8(b.at(i + 1))) << 8;
}

quint32 le32(const QByteArray &b, qsizetype i)
{
    return le16(b, i) | le16(b, i + 2) << 16;
}

// CRCs with their sizes, each CRC once: a set may load one ROM twice, a zip hold one file twice.
void unaVezCadaCrc(QList<std::pair<quint32, qint64>> &crcs)
{
    std::sort(crcs.begin(), crcs.end());
    crcs.erase(std::unique(crcs.begin(), crcs.end(),
                           [](const auto &a, const auto &b) { return a.first == b.first; }),
               crcs.end());
}

// A game of the ROM folder, by its record's key: two files whose names differ only in
// capitals share one record, so they are one game here.
struct JuegoCarpeta {
    QString clave;
    QString archivo;  // the name on disk of its first file
    bool guardable = true;
    QString porNombre;       // the description of the first set that names it
    QString porCrc;          // ... of the set that matches its CRCs best
    int comunesCrc = 0;      // that set's ROMs in common with it
    bool exactoCrc = false;  // that set's ROMs are exactly its own
    bool noEsJuego = false;  // the set that names it is a BIOS or a device
};

// The folder's games and the ways a list's names reach them.
class Emparejador {
public:
    Emparejador(const PeticionLista &lista, const std::function<bool()> &seguir)
        : lista_(lista), seguir_(seguir)
    {
        const ResultadoLista r = escanearRoms(lista, BaseRoms{}, [](const ProgresoLista &) {});
        for (const EntradaJuego &e : r.entradas) {
            const QString clave = claveRegistro(e.archivo, lista.tipo);
            qsizetype i = porClave_.value(clave, -1);
            if (i < 0) {
                i = juegos_.size();
                porClave_.insert(clave, i);
                juegos_.append({clave, e.archivo, true, {}, {}});
            }
            // A name that is not UTF-8 would be stored as replacement characters, naming nothing.
            if (!e.nativo.isEmpty())
                juegos_[i].guardable = false;
            const QString archivo = e.archivo.toUpper();
            porArchivo_.insert(archivo, i);
            if (!lista.tipo.zip() && !lista.tipo.carpeta()) {
                const qsizetype punto = archivo.lastIndexOf(u'.');
                porRaiz_.insert(punto > 0 ? archivo.left(punto) : archivo, i);
            }
        }
    }

    void ofrecer(const JuegoFuente &j, FormatoNombres formato)
    {
        const QString descripcion = descripcionGuardable(j.descripcion);
        if (descripcion.isEmpty())
            return;
        const QString nombre = j.nombre.toUpper();
        switch (formato) {
        case FormatoNombres::Mame:
            nombrar(porClave_.value(nombre, -1), descripcion, j.noEsJuego);
            break;
        case FormatoNombres::Dat:
            nombrar(porClave_.value(nombre, -1), descripcion, j.noEsJuego);
            for (const RomFuente &rom : j.roms) {
                if (lista_.tipo.zip() || lista_.tipo.carpeta())
                    continue;
                nombrar(porArchivo_.value(rom.nombre.toUpper(), -1), descripcion);
            }
            porCrc(j.roms, descripcion);
            break;
        case FormatoNombres::GameList:
            nombrar(porRuta(j.nombre), descripcion);
            break;
        case FormatoNombres::RomList:
            nombrar(porRaiz_.isEmpty() ? porClave_.value(nombre, -1) : porRaiz_.value(nombre, -1),
                    descripcion);
            break;
        }
    }

    [[nodiscard]] const QList<JuegoCarpeta> &juegos() const { return juegos_; }

private:
    void nombrar(qsizetype i, const QString &descripcion, bool noEsJuego = false)
    {
        if (i >= 0 && juegos_.at(i).porNombre.isEmpty()) {
            juegos_[i].porNombre = descripcion;
            juegos_[i].noEsJuego = noEsJuego;
        }
    }

    // The game a gamelist's <path> names: a file or folder right in the ROM folder.
    [[nodiscard]] qsizetype porRuta(QString ruta) const
    {
        ruta.replace(u'\\', u'/');
        if (ruta.isEmpty())
            return -1;
        QString carpeta = QDir::cleanPath(lista_.carpetaRoms);
        if (!carpeta.endsWith(u'/'))
            carpeta += u'/';
        const QString completa = QDir::cleanPath(QDir::isAbsolutePath(ruta) ? ruta : carpeta + ruta);
        if (!completa.startsWith(carpeta) || completa.indexOf(u'/', carpeta.size()) >= 0)
            return -1;
        return porArchivo_.value(completa.sliced(carpeta.size()).toUpper(), -1);
    }

    void porCrc(const QList<RomFuente> &roms, const QString &descripcion)
    {
        if (lista_.tipo.carpeta())
            return;
        QList<std::pair<quint32, qint64>> suyos;
        for (const RomFuente &rom : roms) {
            if (rom.crc)
                suyos.append({*rom.crc, rom.tamano});
        }
        if (suyos.isEmpty())
            return;
        unaVezCadaCrc(suyos);
        if (!crcLeidos_)
            leerCrcs();
        // The folder's games that share a CRC with the set, and how many.
        for (const auto &[crc, tamano] : suyos) {
            for (auto it = crcs_.constFind(crc); it != crcs_.cend() && it.key() == crc; ++it) {
                if (tamano >= 0 && tamano != it->first)
                    continue;
                if (comunes_[it->second]++ == 0)
                    tocados_.append(it->second);
            }
        }
        for (const qsizetype i : std::as_const(tocados_)) {
            const int comunes = std::exchange(comunes_[i], 0);
            const bool todosDelJuego = comunes == suyos.size();
            const bool todosDelArchivo = comunes == miembros_.at(i);
            // A plain file is a set of one ROM: another set's ROM is no more than a part of it.
            if (!todosDelJuego && !(lista_.tipo.zip() && todosDelArchivo))
                continue;
            const bool exacto = todosDelJuego && todosDelArchivo;
            JuegoCarpeta &juego = juegos_[i];
            if (comunes > juego.comunesCrc || (comunes == juego.comunesCrc && exacto && !juego.exactoCrc)) {
                juego.porCrc = descripcion;
                juego.comunesCrc = comunes;
                juego.exactoCrc = exacto;
            }
        }
        tocados_.clear();
    }

    // Only a DAT with CRCs makes the folder's files worth reading, and only once.
    void leerCrcs()
    {
        crcLeidos_ = true;
        miembros_.fill(0, juegos_.size());
        comunes_.fill(0, juegos_.size());
        for (qsizetype i = 0; i < juegos_.size(); ++i) {
            if (!seguir_())
                return;
            QFile f(lista_.carpetaRoms + juegos_.at(i).archivo);
            if (!juegos_.at(i).guardable || !f.open(QIODevice::ReadOnly))
                continue;
            QList<std::pair<quint32, qint64>> suyos;
            if (lista_.tipo.zip()) {
                for (const MiembroZip &m : miembrosZip(f))
                    suyos.append({m.crc, m.tamano});
            } else if (f.size() <= kMaxBytesCrc) {
                quint32 crc = 0;
                qint64 tamano = 0;
                while (!f.atEnd()) {
                    const QByteArray pieza = f.read(kPieza);
                    if (pieza.isEmpty())
                        break;
                    crc = crc32(pieza, crc);
                    tamano += pieza.size();
                }
                suyos.append({crc, tamano});
            }
            unaVezCadaCrc(suyos);
            for (const auto &[crc, tamano] : suyos)
                crcs_.insert(crc, {tamano, i});
            miembros_[i] = static_cast<int>(suyos.size());
        }
    }

    const PeticionLista &lista_;
    const std::function<bool()> &seguir_;
    QList<JuegoCarpeta> juegos_;
    QHash<QString, qsizetype> porClave_;
    QHash<QString, qsizetype> porArchivo_;  // the name on disk in capitals
    QHash<QString, qsizetype> porRaiz_;     // plain files: the name without its extension
    bool crcLeidos_ = false;
    QMultiHash<quint32, std::pair<qint64, qsizetype>> crcs_;  // CRC -> size, game; a CRC once a game
    QList<int> miembros_;                                     // a game's distinct CRCs
    QList<int> comunes_;                                      // while a set is matched: its CRCs in each game
    QList<qsizetype> tocados_;                                // ... the games whose count is not 0
};

// What to write, and the counts of the report, from the section as Kaveli.rom holds it now.
QList<RegistroRom> decidir(const QList<JuegoCarpeta> &juegos, const BaseRoms &base, bool reemplazar,
                           InformeNombres &informe)
{
    QList<RegistroRom> registros;
    for (const JuegoCarpeta &j : juegos) {
        const QString &descripcion = j.porNombre.isEmpty() ? j.porCrc : j.porNombre;
        const qsizetype actual = base.primeroPorNombre(j.clave);
        if (j.noEsJuego && !j.porNombre.isEmpty())
            informe.noSonJuegos.append(j.archivo);
        if (descripcion.isEmpty())
            ++informe.sinFuente;
        else if (actual >= 0 && (!reemplazar || base.registros().at(actual).Descripcion == descripcion))
            ++informe.conservados;
        else if (!j.guardable || motivoNoGuardable(j.clave, descripcion))
            ++informe.omitidos;
        else
            registros.append({j.clave, descripcion});
    }
    informe.nombrados = static_cast<int>(registros.size());
    return registros;
}

Failure sinSeccion(const QString &sistema)
{
    return {err::FileNotFound, u"Kaveli.rom has no section "_s + sistema};
}

// One import from a source that pushes its bytes into `pieza`; `leer` gives false when the
// push was stopped by `pieza`.
using Alimentador = std::function<Result<bool>(const std::function<bool(QByteArrayView)> &pieza)>;

ResultadoNombres importar(const PeticionNombres &peticion, qint64 total,
                          const FuncionProgresoNombres &progreso, const Alimentador &leer)
{
    {
        const Result<QStringList> lines = leerArchivoRoms(peticion.carpetaPrograma);
        if (!lines.ok())
            return lines.failure();
        if (!buscarSeccion(lines.value(), peticion.sistema))
            return sinSeccion(peticion.sistema);
    }
    InformeNombres informe;
    ProgresoNombres estado{0, total, 0};
    const std::function<bool()> seguir = [&] {
        if (!informe.cancelado && !progreso(estado))
            informe.cancelado = true;
        return !informe.cancelado;
    };
    Emparejador emparejador(peticion.lista, seguir);

    // A game comes only after the bytes that told the format.
    LectorNombres lector([&](const JuegoFuente &j) {
        ++estado.juegosFuente;
        emparejador.ofrecer(j, *lector.formato());
    });
    std::optional<Failure> fallo;
    const Result<bool> leido = leer([&](QByteArrayView datos) {
        // Nothing new from a program that keeps the import waiting: the caller may still stop it.
        if (datos.isEmpty())
            return seguir();
        Status s = lector.anadir(datos);
        if (!s.ok()) {
            fallo = s.failure();
            return false;
        }
        // A program's output comes in pieces of a few KB: the caller hears of every 64 KB.
        const qint64 antes = estado.leidos / kPieza;
        estado.leidos += datos.size();
        return estado.leidos / kPieza == antes || seguir();
    });
    if (informe.cancelado)
        return InformeNombres{.cancelado = true};
    if (fallo)
        return {*fallo, *lector.rechazo()};
    if (!leido.ok())
        return leido.failure();
    if (Status s = lector.terminar(); !s.ok())
        return {s.failure(), *lector.rechazo()};

    // Read afresh: the list may have taken minutes, and the file may have changed meanwhile.
    const Result<QStringList> lines = leerArchivoRoms(peticion.carpetaPrograma);
    if (!lines.ok())
        return lines.failure();
    if (!buscarSeccion(lines.value(), peticion.sistema))
        return sinSeccion(peticion.sistema);
    BaseRoms base;
    base.CargarSeccion(lines.value(), peticion.sistema);
    const QList<RegistroRom> registros = decidir(emparejador.juegos(), base, peticion.reemplazar, informe);
    if (registros.isEmpty())
        return informe;
    if (Status s = escribirArchivoRoms(peticion.carpetaPrograma,
                                       lineasConNombres(lines.value(), peticion.sistema, registros));
        !s.ok())
        return s.failure();
    return informe;
}

}  // namespace

QString textoInformeNombres(const TextosIdioma &textos, const InformeNombres &informe)
{
    return textoCuentas(textos, {{Texto::Msg_ImpNombrados, informe.nombrados},
                                 {Texto::Msg_ImpConservado, informe.conservados},
                                 {Texto::Msg_ImpSinFuente, informe.sinFuente},
                                 {Texto::Msg_ImpOmitidos, informe.omitidos}});
}

QString textoRechazoLista(const TextosIdioma &textos, const QString &origen, const RechazoLista &rechazo)
{
    const QString donde = rechazo.linea > 0 ? origen + u", "_s + textos[Texto::TXT_Linea] + u' ' +
                                                  QString::number(rechazo.linea)
                                            : origen;
    QString texto = donde + u":\n"_s + textos[rechazo.motivo];
    if (!rechazo.palabras.isEmpty())
        texto += u'\n' + rechazo.palabras;
    return texto;
}

quint32 crc32(QByteArrayView datos, quint32 crc)
{
    crc = ~crc;
    for (const char c : datos)
        crc = kTablaCrc[(crc ^ quint8(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QList<MiembroZip> miembrosZip(QIODevice &zip)
{
    // The end record is in the last 22 bytes, or before a comment of at most 65,535.
    const qint64 tamano = zip.size();
    const qint64 cola = std::min<qint64>(tamano, 22 + 65535);
    if (cola < 22 || !zip.seek(tamano - cola))
        return {};
    const QByteArray fin = zip.read(cola);
    const qsizetype e = fin.lastIndexOf("PK\x05\x06");
    if (e < 0 || fin.size() - e < 22)
        return {};
    const quint32 miembros = le16(fin, e + 10);
    const qint64 largo = le32(fin, e + 12);
    const qint64 desde = le32(fin, e + 16);
    if (miembros == 0xFFFF || largo > kMaxDirectorioZip || desde + largo > tamano || !zip.seek(desde))
        return {};
    const QByteArray dir = zip.read(largo);
    QList<MiembroZip> out;
    qsizetype i = 0;
    while (out.size() < qsizetype(miembros) && i + 46 <= dir.size() && le32(dir, i) == 0x02014b50) {
        const qsizetype nombre = le16(dir, i + 28);
        const qsizetype resto = nombre + le16(dir, i + 30) + le16(dir, i + 32);
        if (i + 46 + nombre > dir.size())
            break;
        // Folders are members too, of no use for a CRC.
        if (!dir.sliced(i + 46, nombre).endsWith('/'))
            out.append({le32(dir, i + 16), le32(dir, i + 24)});
        i += 46 + resto;
    }
    return out;
}

QString descripcionGuardable(const QString &descripcion)
{
    QString d = withoutControls(descripcion);
    d.replace(u'"', u'\'');
    return d.trimmed();
}

QStringList lineasConNombres(const QStringList &lines, const QString &sistema,
                             const QList<RegistroRom> &registros)
{
    const std::optional<SeccionRoms> seccion = buscarSeccion(lines, sistema);
    if (!seccion || registros.isEmpty())
        return lines;
    BaseRoms base;
    base.CargarSeccion(lines, sistema);
    // The line each replacing record takes: the first of the records the searches see.
    QHash<qsizetype, qsizetype> reemplazos;
    QList<bool> colocado(registros.size(), false);
    for (qsizetype r = 0; r < registros.size(); ++r) {
        const qsizetype actual = base.primeroPorNombre(registros.at(r).Nombre);
        if (actual >= 0 && !reemplazos.contains(seccion->cabecera + 1 + actual)) {
            colocado[r] = true;
            reemplazos.insert(seccion->cabecera + 1 + actual, r);
        }
    }
    QStringList out;
    out.reserve(lines.size() + registros.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype r = reemplazos.value(i, -1);
        out.append(r >= 0 ? registroDescripcion(registros.at(r).Nombre, registros.at(r).Descripcion)
                          : lines.at(i));
        if (i != seccion->cabecera)
            continue;
        for (qsizetype n = 0; n < registros.size(); ++n) {
            if (!colocado.at(n))
                out.append(registroDescripcion(registros.at(n).Nombre, registros.at(n).Descripcion));
        }
    }
    return out;
}

ResultadoNombres importarNombres(const PeticionNombres &peticion, QIODevice &fuente,
                                 const FuncionProgresoNombres &progreso)
{
    const qint64 total = fuente.isSequential() ? -1 : fuente.size();
    return importar(peticion, total, progreso,
                    [&](const std::function<bool(QByteArrayView)> &pieza) -> Result<bool> {
                        QByteArray buffer(kPieza, Qt::Uninitialized);
                        for (;;) {
                            const qint64 n = fuente.read(buffer.data(), buffer.size());
                            if (n < 0)
                                return Failure{err::DeviceIo, fuente.errorString()};
                            if (n == 0 && (fuente.atEnd() || !fuente.waitForReadyRead(-1)))
                                return true;
                            if (n > 0 && !pieza(QByteArrayView(buffer.constData(), n)))
                                return false;
                        }
                    });
}

ResultadoNombres importarNombresArchivo(const PeticionNombres &peticion, const QString &archivo,
                                        const FuncionProgresoNombres &progreso)
{
    const QFileInfo info(archivo);
    if (!info.exists())
        return Failure{err::FileNotFound, archivo};
    if (!info.isFile())
        return Failure{err::PathAccess, archivo};
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return Failure{err::PermissionDenied, archivo + u": "_s + f.errorString()};
    return importarNombres(peticion, f, progreso);
}

ResultadoNombres importarNombresMame(const PeticionNombres &peticion, const QString &mame,
                                     const FuncionProgresoNombres &progreso)
{
    if (mame.isEmpty())
        return Failure{err::FileNotFound, u"mame"_s};
    return importar(
        peticion, -1, progreso, [&](const std::function<bool(QByteArrayView)> &pieza) -> Result<bool> {
            const Result<std::optional<ProcessEnd>> fin = readOutput({mame, {u"-listxml"_s}, {}}, pieza);
            if (!fin.ok())
                return fin.failure();
            if (!fin.value())
                return false;
            if (fin.value()->failed())
                return Failure{err::ProgramFailed, lastLines(fin.value()->errorTail)};
            return true;
        });
}

}  // namespace kv
