// Importing game names: the import from MAME's -listxml against a bare pass of the stream
// reader over the same file, and the list's fill with every game described against none.
// Prints "ratio NAME VALUE" lines and the import's peak memory after the benchmark table.
#include "coleccion.h"
#include "ratios.h"

#include "core/modulo.h"
#include "core/roms/nombres.h"
#include "ui/portada/portada.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QXmlStreamReader>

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

void BM_BareParse(benchmark::State &state)
{
    (void)importacion();  // the fixture is made once, outside the timing
    for (auto _ : state) {
        QFile f(importacion().listxml);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&f);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}

void BM_Import(benchmark::State &state)
{
    for (auto _ : state) {
        const auto r = importacion().importar();
        if (!r.ok() || r.value().nombrados != kJuegos) {
            state.SkipWithError("the import did not name every game");
            return;
        }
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
    if (!portada.arrancar() || modulo.NumeroRoms != kJuegos) {
        state.SkipWithError("the window did not list the collection");
        return;
    }
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    for (auto _ : state)
        QCoreApplication::sendEvent(&portada, &f5);
}

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill)->Arg(0)->Arg(kJuegos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
        const double parse = r.segundos("BM_BareParse");
        if (parse > 0 && r.segundos("BM_Import") > 0)
            Resultados::ratio("import_vs_parse", r.segundos("BM_Import") / parse);
        const double plain = r.segundos("BM_Fill/0");
        if (plain > 0 && r.segundos("BM_Fill/40000") > 0)
            Resultados::ratio("fill_described_vs_plain", r.segundos("BM_Fill/40000") / plain);
        if (r.segundos("BM_Import") > 0)
            std::printf("peak_memory_mb import %.1f\n", picoImportacionMb());
    });
}
