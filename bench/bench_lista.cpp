// The game list on a large collection: the scan against the plain listing it stands on,
// the window's fill against the scan, and how the scan grows with the folder.
// Prints "ratio NAME VALUE" lines after the benchmark table.
#include "ratios.h"

#include "core/base/textfile.h"
#include "core/modulo.h"
#include "core/roms/listaroms.h"
#include "core/settings/configuracion.h"
#include "ui/portada/portada.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDescripciones = 6666;

// A program folder whose one emulator (zip kind) has `games` archives, a third of them
// described in the ROM database.
struct Coleccion {
    QTemporaryDir dir;
    QString roms;
    QStringList seccion;

    explicit Coleccion(int games)
    {
        roms = dir.path() + u"/roms/"_s;
        QDir().mkpath(roms);
        const QByteArray bytes(1500, 'z');
        for (int i = 0; i < games; ++i) {
            QFile f(roms + u"game"_s + QString::number(i).rightJustified(6, u'0') + u".zip"_s);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        seccion = {u"Parametros especificos"_s, u"'"_s, u"Arcade"_s};
        for (int i = 0; i < kDescripciones; ++i) {
            seccion << u"GAME"_s + QString::number(i * 3).rightJustified(6, u'0') + u",\"Described game "_s +
                           QString::number(i) + u'"';
        }
        seccion << u"'"_s << u"[Fin]"_s;
        const QString sep = u'\'' + QString(70, u'-');
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.rom"_s, seccion);
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.emu"_s,
                                  {u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s, u"'"_s, u"+MAME"_s, u"WEB2="_s,
                                   u"EXE=/usr/games/mame"_s, u"XDI=3"_s, u"ROM="_s + roms, u"IMG="_s,
                                   u"PAR1="_s, u"PAR2="_s, sep, u"[Fin]"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.sye"_s, {u"[Fin]"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/cvtgif15"_s, {});
        (void)kv::rewriteTextFile(dir.path() + u"/KV-ENG.LNG"_s, {u"'"_s});
        (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.cfg"_s,
                                  kv::lineasConfiguracionInicial(u"-KV-ENG.LNG"_s));
    }
};

Coleccion &coleccion(int games)
{
    static std::map<int, std::unique_ptr<Coleccion>> made;
    auto &c = made[games];
    if (!c)
        c = std::make_unique<Coleccion>(games);
    return *c;
}

void BM_Listing(benchmark::State &state)
{
    const QByteArray folder = QFile::encodeName(coleccion(static_cast<int>(state.range(0))).roms);
    for (auto _ : state)
        benchmark::DoNotOptimize(listarConTamanos(folder));
}

void BM_Scan(benchmark::State &state)
{
    Coleccion &c = coleccion(static_cast<int>(state.range(0)));
    kv::BaseRoms base;
    base.CargarSeccion(c.seccion, u"Arcade"_s);
    const kv::PeticionLista peticion{kv::TipoEmulador(u'3'), c.roms, {u"*.ZIP"_s}, {u"ROMS"_s, u"CFG"_s}};
    for (auto _ : state) {
        const kv::ResultadoLista r = kv::escanearRoms(peticion, base, [](const kv::ProgresoLista &) {});
        benchmark::DoNotOptimize(r.NumeroRoms);
    }
}

void BM_Window(benchmark::State &state)
{
    Coleccion &c = coleccion(static_cast<int>(state.range(0)));
    kv::Modulo modulo;
    modulo.carpetaPrograma = c.dir.path();
    kv::Portada portada(modulo);
    if (!portada.arrancar() || modulo.NumeroRoms != state.range(0)) {
        state.SkipWithError("the window did not list the collection");
        return;
    }
    // F5 fills the list anew, as a user refreshes it.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    for (auto _ : state)
        QCoreApplication::sendEvent(&portada, &f5);
}

BENCHMARK(BM_Listing)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scan)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Window)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        const double listing = r.segundos("BM_Listing/20000");
        const double scan = r.segundos("BM_Scan/20000");
        if (listing > 0 && scan > 0)
            Resultados::ratio("scan_vs_listing", scan / listing);
        if (scan > 0 && r.segundos("BM_Window/20000") > 0)
            Resultados::ratio("window_vs_scan", r.segundos("BM_Window/20000") / scan);
        if (scan > 0 && r.segundos("BM_Scan/40000") > 0)
            Resultados::ratio("linear_40k_vs_20k", r.segundos("BM_Scan/40000") / scan);
    });
}
