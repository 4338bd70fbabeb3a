// The game list on a large collection: the scan against the plain listing it stands on,
// the window's fill against the scan, how the scan grows with the folder, going through the
// list's views against a fill, and a keystroke of the filter against a bare loop.
// Prints "ratio NAME VALUE" lines after the benchmark table.
#include "coleccion.h"
#include "ratios.h"

#include "core/modulo.h"
#include "core/roms/fichas.h"
#include "core/roms/filtro.h"
#include "core/roms/listaroms.h"
#include "core/roms/modelojuegos.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/portada.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The old table's size: a third of the games described, as a well-kept collection of then.
constexpr int kDescripciones = 6666;

Coleccion &coleccion(int games)
{
    static std::map<int, std::unique_ptr<Coleccion>> made;
    auto &c = made[games];
    if (!c)
        c = std::make_unique<Coleccion>(games, kDescripciones, 3);
    return *c;
}

// The collection with what a user keeps of it: a twentieth of the games favourites, another
// twentieth played.
Coleccion &coleccionConFichas(int games)
{
    Coleccion &c = coleccion(games);
    if (!QFile::exists(c.dir.path() + u"/Kaveli.jug"_s)) {
        kv::Fichas fichas;
        (void)fichas.cargar(c.dir.path());
        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < games; i += 20) {
            fichas.ficha(u"Arcade"_s, Coleccion::juego(i) + u".zip"_s).favorito = true;
            kv::anotarPartida(fichas.ficha(u"Arcade"_s, Coleccion::juego(i + 1) + u".zip"_s),
                              60'000 * (i % 97), ahora.addSecs(-i));
        }
        (void)fichas.grabar();
    }
    return c;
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

// The list's order alone, on names found in the folder's own (hashed) order.
void BM_Order(benchmark::State &state)
{
    QList<kv::EntradaJuego> found;
    for (int i = 0; i < state.range(0); ++i) {
        const QString name = Coleccion::juego(int((i * 7919LL) % state.range(0))) + u".zip"_s;
        found.append({name, name, {}});
    }
    for (auto _ : state) {
        state.PauseTiming();
        QList<kv::EntradaJuego> list = found;
        list.detach();
        state.ResumeTiming();
        kv::ordenarEntradas(list);
        benchmark::DoNotOptimize(list.constData());
    }
}

// The games of a described collection as the list holds them: text, file, record.
QList<kv::EntradaJuego> descritos(int games)
{
    QList<kv::EntradaJuego> out;
    for (int i = 0; i < games; ++i) {
        const QString juego = Coleccion::juego(i);
        out.append({u"Street Fighter Zero "_s + QString::number(i) + u" (Europe 950727)"_s, juego + u".zip"_s,
                    juego.toUpper()});
    }
    return out;
}

const QString kTecleado = u"fighter 123"_s;

// One keystroke of the filter over 100,000 games, their texts folded already (the first
// keystroke folds them, once per list).
void BM_Filter(benchmark::State &state)
{
    const kv::Fichas fichas;
    kv::ModeloJuegos modelo(fichas, nullptr);
    modelo.llenar(descritos(static_cast<int>(state.range(0))), u"Arcade"_s);
    modelo.filtrar(u"fighter"_s);
    for (auto _ : state) {
        modelo.filtrar(kTecleado);
        benchmark::DoNotOptimize(modelo.rowCount());
    }
}

// The floor: the same folded words tested over the same folded texts, nothing else.
void BM_FilterBare(benchmark::State &state)
{
    QList<QString> plegados;
    for (const kv::EntradaJuego &e : descritos(static_cast<int>(state.range(0))))
        plegados.append(kv::plegar(e.texto) + u'\n' + kv::plegar(e.archivo));
    const QStringList palabras = kv::palabrasFiltro(kTecleado);
    for (auto _ : state) {
        int pasan = 0;
        for (const QString &p : std::as_const(plegados)) {
            bool todas = true;
            for (const QString &palabra : palabras)
                todas = todas && p.contains(palabra);
            pasan += todas;
        }
        benchmark::DoNotOptimize(pasan);
    }
}

// The main window over the collection, listed.
std::unique_ptr<kv::Portada> ventana(benchmark::State &state, kv::Modulo &modulo)
{
    modulo.carpetaPrograma = coleccionConFichas(static_cast<int>(state.range(0))).dir.path();
    auto portada = std::make_unique<kv::Portada>(modulo);
    if (!portada->arrancar() || portada->findChild<kv::PanelJuegos *>()->numeroRoms() != state.range(0)) {
        state.SkipWithError("the window did not list the collection");
        return nullptr;
    }
    return portada;
}

void BM_Window(benchmark::State &state)
{
    kv::Modulo modulo;
    const std::unique_ptr<kv::Portada> portada = ventana(state, modulo);
    if (!portada)
        return;
    // F5 fills the list anew, as a user refreshes it.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    for (auto _ : state)
        QCoreApplication::sendEvent(portada.get(), &f5);
}

// Round the four views, as F4 four times (the list menu's "Next view"): to the favourites and
// on through the recent and the most played back to the whole list, each view saved.
void BM_ViewSwitch(benchmark::State &state)
{
    kv::Modulo modulo;
    const std::unique_ptr<kv::Portada> portada = ventana(state, modulo);
    if (!portada)
        return;
    QAction *vista = portada->findChild<QAction *>(u"Menu_Vista"_s);
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            vista->trigger();
    }
}

BENCHMARK(BM_Listing)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Scan)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Order)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Window)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ViewSwitch)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Filter)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FilterBare)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
        if (r.segundos("BM_Window/100000") > 0 && r.segundos("BM_ViewSwitch/100000") > 0)
            Resultados::ratio("view_switch_vs_fill",
                              r.segundos("BM_ViewSwitch/100000") / r.segundos("BM_Window/100000"));
        if (r.segundos("BM_Filter/100000") > 0 && r.segundos("BM_FilterBare/100000") > 0)
            Resultados::ratio("filter_100k_vs_bare",
                              r.segundos("BM_Filter/100000") / r.segundos("BM_FilterBare/100000"));
    });
}
