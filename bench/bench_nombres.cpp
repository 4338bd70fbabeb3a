// Importing game names: the whole import from a saved MAME -listxml against a bare expat parse
// of the same file (a parser that counts the machines, nothing else), and the list's fill with
// every game described against none; a DAT matched by CRCs alone at two sizes, and a hostile
// list (a comment in the DTD that holds "]>") at two sizes, whose cost must grow no faster than
// the input.
// Prints "ratio NAME VALUE" lines and the import's peak memory after the benchmark table.
#include "coleccion.h"
#include "ratios.h"

#include "core/modulo.h"
#include "core/roms/nombres.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/portada.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QtEndian>

#include <expat.h>

#include <chrono>
#include <cstring>
#include <map>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kJuegos = 40000;
constexpr int kMaquinas = 45000;

// A -listxml of MAME's real shape and size: some 6 KB a machine, most of it the parts the
// import passes over (ROMs, chips, inputs, DIP switches).
void escribirListxml(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n"
            "\t<!ATTLIST mame build CDATA #IMPLIED>\n]>\n<mame build=\"0.251\">\n");
    QByteArray m;
    for (int i = 0; i < kMaquinas; ++i) {
        const QByteArray n = Coleccion::juego(i).toUtf8();
        m = "\t<machine name=\"" + n + "\" sourcefile=\"src/" + n + ".cpp\"" +
            (i % 500 == 0 ? " isbios=\"yes\"" : "") + ">\n\t\t<description>Game number " +
            QByteArray::number(i) +
            " (World, rev. A)</description>\n\t\t<year>1987</year>\n"
            "\t\t<manufacturer>Maker &amp; Co.</manufacturer>\n";
        for (int r = 0; r < 24; ++r) {
            m += "\t\t<rom name=\"" + n + "." + QByteArray::number(r) +
                 "\" size=\"65536\" crc=\"1a2b3c4d\" sha1=\"0123456789abcdef0123456789abcdef01234567\" "
                 "region=\"maincpu\" offset=\"" +
                 QByteArray::number(r * 65536, 16) + "\"/>\n";
        }
        for (int c = 0; c < 6; ++c)
            m += "\t\t<chip type=\"cpu\" tag=\"maincpu" + QByteArray::number(c) +
                 "\" name=\"Motorola MC68000\" clock=\"10000000\"/>\n";
        m += "\t\t<display tag=\"screen\" type=\"raster\" rotate=\"0\" width=\"384\" height=\"224\" "
             "refresh=\"59.637405\" pixclock=\"8000000\"/>\n\t\t<sound channels=\"2\"/>\n"
             "\t\t<input players=\"2\" coins=\"2\">\n";
        for (int c = 0; c < 6; ++c)
            m += "\t\t\t<control type=\"joy\" player=\"1\" buttons=\"6\" ways=\"8\"/>\n";
        m += "\t\t</input>\n";
        for (int d = 0; d < 6; ++d) {
            m += "\t\t<dipswitch name=\"Difficulty " + QByteArray::number(d) + "\" tag=\"DSW\" mask=\"7\">\n";
            for (int v = 0; v < 8; ++v)
                m += "\t\t\t<dipvalue name=\"Level " + QByteArray::number(v) + "\" value=\"" +
                     QByteArray::number(v) + "\"/>\n";
            m += "\t\t</dipswitch>\n";
        }
        m += "\t\t<driver status=\"good\" emulation=\"good\" savestate=\"supported\"/>\n\t</machine>\n";
        f.write(m);
    }
    f.write("</mame>\n");
    f.close();
    ::sync();
}

struct Importacion {
    Coleccion coleccion{kJuegos, 0, 1};
    QString listxml = coleccion.dir.path() + u"/listxml.xml"_s;
    Importacion() { escribirListxml(listxml); }

    // Every import then names every game: one that finds them named already writes nothing.
    void vaciar() const
    {
        (void)kv::rewriteTextFile(coleccion.dir.path() + u"/Kaveli.rom"_s, coleccion.seccion);
    }

    kv::Result<kv::InformeNombres> importar() const
    {
        const kv::PeticionNombres p{coleccion.dir.path(),
                                    u"Arcade"_s,
                                    {kv::TipoEmulador(u'3'), coleccion.roms, {u"*.ZIP"_s}, {}},
                                    true};
        return kv::importarNombresArchivo(p, listxml, [](const kv::ProgresoNombres &) { return true; });
    }
};

Importacion &importacion()
{
    static Importacion i;
    return i;
}

// A zip as its directory tells it, members of 1 KB with these CRCs and no data: the import
// reads nothing else.
void escribirDirectorioZip(const QString &ruta, const QList<quint32> &crcs)
{
    QByteArray dir;
    for (qsizetype i = 0; i < crcs.size(); ++i) {
        const QByteArray nombre = "rom" + QByteArray::number(i);
        QByteArray h(46, '\0');
        qToLittleEndian<quint32>(0x02014b50, h.data());
        qToLittleEndian<quint32>(crcs.at(i), h.data() + 16);
        qToLittleEndian<quint32>(1024, h.data() + 20);
        qToLittleEndian<quint32>(1024, h.data() + 24);
        qToLittleEndian<quint16>(quint16(nombre.size()), h.data() + 28);
        dir += h + nombre;
    }
    QByteArray fin(22, '\0');
    qToLittleEndian<quint32>(0x06054b50, fin.data());
    qToLittleEndian<quint16>(quint16(crcs.size()), fin.data() + 8);
    qToLittleEndian<quint16>(quint16(crcs.size()), fin.data() + 10);
    qToLittleEndian<quint32>(quint32(dir.size()), fin.data() + 12);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(dir + fin);
}

// A folder of `sets` zips of 8 ROMs each, named unlike their sets, one in 50 also holding the
// 20 ROMs of a BIOS as non-merged sets do, and a DAT that lists them all the same way: every
// name comes from the CRCs, and the BIOS's are shared by many sets on both sides.
struct ImportacionCrc {
    QTemporaryDir dir;
    QString dat = dir.path() + u"/sets.dat"_s;
    int sets;

    explicit ImportacionCrc(int n) : sets(n)
    {
        const QString roms = dir.path() + u"/roms/"_s;
        QDir().mkpath(roms);
        vaciar();
        QList<quint32> bios;
        for (quint32 k = 0; k < 20; ++k)
            bios.append(0xB1000000u + k);
        const auto rom = [](quint32 crc) -> QByteArray {
            return "<rom name=\"r\" size=\"1024\" crc=\"" + QByteArray::number(crc, 16) + "\"/>";
        };
        QByteArray xml =
            "<?xml version=\"1.0\"?>\n<datafile>\n<game name=\"neogeo\"><description>BIOS</description>";
        for (const quint32 c : bios)
            xml += rom(c);
        xml += "</game>\n";
        escribirDirectorioZip(roms + u"bios-set.zip"_s, bios);
        for (int i = 0; i < sets; ++i) {
            QList<quint32> crcs;
            for (quint32 k = 0; k < 8; ++k)
                crcs.append(0x10000000u + quint32(i) * 8 + k);
            if (i % 50 == 0)
                crcs += bios;
            escribirDirectorioZip(roms + u"z"_s + QString::number(i) + u".zip"_s, crcs);
            xml += "<game name=\"set" + QByteArray::number(i) + "\"><description>Set " +
                   QByteArray::number(i) + "</description>";
            for (const quint32 c : crcs)
                xml += rom(c);
            xml += "</game>\n";
        }
        QFile f(dat);
        f.open(QIODevice::WriteOnly);
        f.write(xml + "</datafile>\n");
        f.close();
        ::sync();
    }

    void vaciar() const
    {
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.rom"_s,
                                  {u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"[Fin]"_s});
    }

    kv::ResultadoNombres importar() const
    {
        const kv::PeticionNombres p{dir.path(),
                                    u"Arcade"_s,
                                    {kv::TipoEmulador(u'3'), dir.path() + u"/roms/"_s, {u"*.ZIP"_s}, {}},
                                    true};
        return kv::importarNombresArchivo(p, dat, [](const kv::ProgresoNombres &) { return true; });
    }
};

void BM_DatCrc(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<ImportacionCrc>> hechas;
    auto &i = hechas[static_cast<int>(state.range(0))];
    if (!i)
        i = std::make_unique<ImportacionCrc>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        i->vaciar();
        state.ResumeTiming();
        const auto r = i->importar();
        if (!r.ok() || r.value().nombrados != i->sets + 1) {
            state.SkipWithError("the import did not name every set");
            return;
        }
    }
}

// A comment in the DTD's internal subset that holds "]>", then megabytes of "<a>".
void BM_DtdHostil(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> hechos;
    const int megas = static_cast<int>(state.range(0));
    auto &dir = hechos[megas];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        (void)kv::rewriteTextFile(dir->path() + u"/Kaveli.rom"_s,
                                  {u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"[Fin]"_s});
        QDir().mkpath(dir->path() + u"/roms"_s);
        QFile f(dir->path() + u"/lista.xml"_s);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\"?><!DOCTYPE mame [<!-- ]> ");
        f.write(QByteArray("<a>").repeated(megas * (1 << 20) / 3));
        f.write("-->]><mame/>");
        f.close();
        ::sync();
    }
    const kv::PeticionNombres p{dir->path(),
                                u"Arcade"_s,
                                {kv::TipoEmulador(u'3'), dir->path() + u"/roms/"_s, {u"*.ZIP"_s}, {}},
                                false};
    for (auto _ : state) {
        const auto r = kv::importarNombresArchivo(p, dir->path() + u"/lista.xml"_s,
                                                  [](const kv::ProgresoNombres &) { return true; });
        benchmark::DoNotOptimize(r.ok());
    }
}

// The floor: the file read in the import's pieces and parsed by expat, counting machines; -1
// when expat refused it.
int maquinasExpat(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    XML_Parser parser = XML_ParserCreate(nullptr);
    int maquinas = 0;
    XML_SetUserData(parser, &maquinas);
    XML_SetStartElementHandler(parser, [](void *datos, const XML_Char *nombre, const XML_Char **) {
        if (std::strcmp(nombre, "machine") == 0)
            ++*static_cast<int *>(datos);
    });
    QByteArray pieza(64 * 1024, Qt::Uninitialized);
    bool bien = true;
    for (qint64 n; bien && (n = f.read(pieza.data(), pieza.size())) > 0;)
        bien = XML_Parse(parser, pieza.constData(), static_cast<int>(n), XML_FALSE) == XML_STATUS_OK;
    bien = bien && XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return bien ? maquinas : -1;
}

// The best time of each side, in seconds.
struct Mejores {
    double importacion = 0;
    double expat = 0;
};

Mejores &mejores()
{
    static Mejores m;
    return m;
}

// The whole import and the bare parse take turns, and each keeps its best time: whatever else
// the machine does weighs on both alike rather than on whichever ran while it did.
void BM_ImportVsExpat(benchmark::State &state)
{
    (void)importacion();  // the fixture is made once, outside the timing
    using Reloj = std::chrono::steady_clock;
    const auto mejor = [](double &actual, Reloj::time_point desde) {
        const double s = std::chrono::duration<double>(Reloj::now() - desde).count();
        actual = actual > 0 ? std::min(actual, s) : s;
    };
    for (auto _ : state) {
        state.PauseTiming();
        importacion().vaciar();
        state.ResumeTiming();
        const Reloj::time_point inicio = Reloj::now();
        if (maquinasExpat(importacion().listxml) != kMaquinas) {
            state.SkipWithError("expat did not read every machine");
            return;
        }
        mejor(mejores().expat, inicio);
        const Reloj::time_point medio = Reloj::now();
        const auto r = importacion().importar();
        if (!r.ok() || r.value().nombrados != kJuegos) {
            state.SkipWithError("the import did not name every game");
            return;
        }
        mejor(mejores().importacion, medio);
    }
}

// The window's fill (F5), the games all described or none.
void BM_Fill(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<Coleccion>> hechas;
    auto &c = hechas[static_cast<int>(state.range(0))];
    if (!c)
        c = std::make_unique<Coleccion>(kJuegos, static_cast<int>(state.range(0)), 1);
    kv::Modulo modulo;
    modulo.carpetaPrograma = c->dir.path();
    kv::Portada portada(modulo);
    if (!portada.arrancar() || portada.findChild<kv::PanelJuegos *>()->numeroRoms() != kJuegos) {
        state.SkipWithError("the window did not list the collection");
        return;
    }
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    for (auto _ : state)
        QCoreApplication::sendEvent(&portada, &f5);
}

BENCHMARK(BM_ImportVsExpat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill)->Arg(0)->Arg(kJuegos)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DatCrc)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DtdHostil)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);

// The most memory the process held while importing once, in megabytes: the peak is reset
// first, so what came before does not count.
double picoImportacionMb()
{
    QFile reinicio(u"/proc/self/clear_refs"_s);
    if (!reinicio.open(QIODevice::WriteOnly) || reinicio.write("5") != 1)
        return -1;
    reinicio.close();
    (void)importacion().importar();
    QFile estado(u"/proc/self/status"_s);
    estado.open(QIODevice::ReadOnly);
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').at(0).toDouble() / 1024.0;
    }
    return -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        if (mejores().expat > 0 && mejores().importacion > 0) {
            std::printf("best import %.0f ms, bare expat %.0f ms\n", mejores().importacion * 1000,
                        mejores().expat * 1000);
            Resultados::ratio("import_vs_expat", mejores().importacion / mejores().expat);
        }
        const double plain = r.segundos("BM_Fill/0");
        if (plain > 0 && r.segundos("BM_Fill/40000") > 0)
            Resultados::ratio("fill_described_vs_plain", r.segundos("BM_Fill/40000") / plain);
        if (r.segundos("BM_DatCrc/4000") > 0 && r.segundos("BM_DatCrc/8000") > 0)
            Resultados::ratio("dat_crc_8000_vs_4000",
                              r.segundos("BM_DatCrc/8000") / r.segundos("BM_DatCrc/4000"));
        if (r.segundos("BM_DtdHostil/8") > 0 && r.segundos("BM_DtdHostil/32") > 0)
            Resultados::ratio("hostile_dtd_32mb_vs_8mb",
                              r.segundos("BM_DtdHostil/32") / r.segundos("BM_DtdHostil/8"));
        if (mejores().importacion > 0)
            std::printf("peak_memory_mb import %.1f\n", picoImportacionMb());
    });
}
