// Moving through the list and between emulators: selecting a game (information line,
// description, screenshot found ignoring case, decoded and shown) against decoding its
// screenshot alone, and choosing an emulator of the same ROM folder against listing it.
// Prints "ratio NAME VALUE" lines after the benchmark table.
#include "ratios.h"

#include "core/base/textfile.h"
#include "core/modulo.h"
#include "core/settings/configuracion.h"
#include "ui/portada/portada.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Both the window's start check and BM_MismaCarpeta's closing check expect the list to hold
// exactly this many rows.
constexpr int kDescripciones = 6666;
// BM_Seleccionar compares the shown pixmap with this size, so a scaled or missing picture makes it
// fail.
constexpr int kAncho = 640;
constexpr int kAlto = 480;

// A 640 x 480 screenshot of game-like content: bands of colour with some noise.
bool escribirGif(const QString &path)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        return false;
    GifColorType colores[256];
    for (int i = 0; i < 256; ++i)
        colores[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                      static_cast<GifByteType>(i * 7)};
    ColorMapObject *mapa = GifMakeMapObject(256, colores);
    bool bien = EGifPutScreenDesc(gif, kAncho, kAlto, 8, 0, mapa) == GIF_OK &&
                EGifPutImageDesc(gif, 0, 0, kAncho, kAlto, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> linea(kAncho);
    unsigned semilla = 1;
    // The noise comes from a fixed seed, so every run writes the same file. Each 40 by 30 block is
    // one band, and the noise adds 0 to 3: at x = 100 and y = 60 the pixel is (2 + 2) * 16 = 64,
    // plus 0 to 3.
    for (int y = 0; bien && y < kAlto; ++y) {
        for (int x = 0; x < kAncho; ++x) {
            semilla = semilla * 1103515245 + 12345;
            linea[static_cast<size_t>(x)] =
                static_cast<GifPixelType>((x / 40 + y / 30) * 16 + ((semilla >> 16) & 3));
        }
        // Because `bien` is part of the loop's condition, the first line that fails ends the
        // writing.
        bien = EGifPutLine(gif, linea.data(), kAncho) == GIF_OK;
    }
    GifFreeMapObject(mapa);
    // The file is closed even after a failed write, and the result is true only when closing and
    // every earlier step both succeeded.
    return EGifCloseFile(gif, &error) == GIF_OK && bien;
}

// A program folder whose zip-kind emulators (two, sharing one ROM folder) list 6,666
// described games, two of them with a screenshot among 2,000 others in the screenshot folder.
struct Coleccion {
    QTemporaryDir dir;
    QString roms = dir.path() + u"/roms/"_s;
    QString capturas = dir.path() + u"/snap/"_s;
    // Its name is upper case while the archive is game000001.zip, so the window finds it only by
    // ignoring case. The copy for game 2 is lower case.
    QString gif = capturas + u"GAME000001.GIF"_s;
    // True only when every file in the constructor's chain was written; ventana refuses to start
    // without it.
    bool lista = false;

    Coleccion()
    {
        QDir().mkpath(roms);
        QDir().mkpath(capturas);
        QStringList rom{u"Parametros especificos"_s, u"'"_s, u"Arcade"_s};
        for (int i = 0; i < kDescripciones; ++i) {
            const QString nombre = u"game"_s + QString::number(i).rightJustified(6, u'0');
            // The file is created empty, and the temporary QFile closes it at the end of the
            // statement.
            QFile(roms + nombre + u".zip"_s).open(QIODevice::WriteOnly);
            rom << nombre.toUpper() + u",\"Described game "_s + QString::number(i) + u'"';
        }
        // These 2,000 pictures belong to no game, so the screenshot search runs through a crowded
        // folder.
        for (int i = 0; i < 2000; ++i)
            QFile(capturas + u"other"_s + QString::number(i) + u".gif"_s).open(QIODevice::WriteOnly);
        rom << u"'"_s << u"[Fin]"_s;
        const QString sep = u'\'' + QString(70, u'-');
        QStringList emu{u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s};
        // Both emulators share one ROM= folder and one IMG= folder, which is what BM_MismaCarpeta
        // switches between.
        for (const QString &nombre : {u"MAME"_s, u"MAME Plus"_s})
            emu << u"'"_s << u'+' + nombre << u"WEB2="_s << u"EXE=/usr/games/mame"_s << u"XDI=3"_s
                << u"ROM="_s + roms << u"IMG="_s + capturas << u"PAR1="_s << u"PAR2="_s;
        emu << sep << u"[Fin]"_s;
        QStringList cfg = kv::lineasConfiguracionInicial(u"-KV-ENG.LNG"_s);
        // The && chain stops at the first failure, and the files after it are never written.
        lista = escribirGif(gif) && QFile::copy(gif, capturas + u"game000002.gif"_s) &&
                kv::rewriteTextFile(dir.path() + u"/Kaveli.rom"_s, rom).ok() &&
                kv::rewriteTextFile(dir.path() + u"/Kaveli.emu"_s, emu).ok() &&
                kv::rewriteTextFile(dir.path() + u"/Kaveli.sye"_s, {u"[Fin]"_s}).ok() &&
                kv::rewriteTextFile(dir.path() + u"/cvtgif15"_s, {}).ok() &&
                kv::rewriteTextFile(dir.path() + u"/KV-ENG.LNG"_s, {u"'"_s}).ok() &&
                kv::rewriteTextFile(dir.path() + u"/Kaveli.cfg"_s, cfg).ok();
    }
};

Coleccion &coleccion()
{
    // The folder is built once, on the first call, and shared by every benchmark in this program.
    static Coleccion c;
    return c;
}

// The main window showing the collection, or nothing when it could not start.
std::unique_ptr<kv::Portada> ventana(kv::Modulo &modulo)
{
    // This has to be set before the window is constructed, because the window starts from this
    // module.
    modulo.carpetaPrograma = coleccion().dir.path();
    auto portada = std::make_unique<kv::Portada>(modulo);
    if (!coleccion().lista || !portada->arrancar() ||
        portada->findChild<QListView *>(u"Lista1"_s)->model()->rowCount() != kDescripciones)
        return nullptr;
    return portada;
}

// The yardstick for selection: only the decoding of the same GIF, with a fresh reader each time.
void BM_Decodificar(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(coleccion().gif);
        benchmark::DoNotOptimize(reader.read());
    }
}

void BM_Seleccionar(benchmark::State &state)
{
    kv::Modulo modulo;
    const std::unique_ptr<kv::Portada> portada = ventana(modulo);
    if (!portada) {
        state.SkipWithError("the window did not list the collection");
        return;
    }
    // Games 1 and 2 each have their own screenshot, found ignoring case.
    QListView *lista = portada->findChild<QListView *>(u"Lista1"_s);
    const QAbstractItemModel *juegos = lista->model();
    const auto fila = [&](const QString &texto) {
        // Finds the first row whose text equals the given one exactly. If no row matches, value(0)
        // gives an invalid index.
        return juegos->match(juegos->index(0, 0), Qt::DisplayRole, texto, 1, Qt::MatchExactly).value(0);
    };
    const QModelIndex filas[2] = {fila(u"Described game 1"_s), fila(u"Described game 2"_s)};
    int turno = 0;
    for (auto _ : state) {
        // Pictures seen a moment ago come from Qt's cache: every selection here decodes anew.
        QPixmapCache::clear();
        // Alternating between two rows means every iteration really changes the current row.
        lista->setCurrentIndex(filas[turno]);
        turno = 1 - turno;
    }
    // The check comes after the loop, so it costs no time in the measurement.
    if (portada->findChild<QLabel *>(u"Graf_Imagen"_s)->pixmap().size() != QSize(kAncho, kAlto))
        state.SkipWithError("no screenshot was shown");
}

void BM_Listar(benchmark::State &state)
{
    // opendir needs the path in the file system's encoding, not as a QString.
    const QByteArray folder = QFile::encodeName(coleccion().roms);
    for (auto _ : state)
        benchmark::DoNotOptimize(listarConTamanos(folder));
}

void BM_MismaCarpeta(benchmark::State &state)
{
    kv::Modulo modulo;
    const std::unique_ptr<kv::Portada> portada = ventana(modulo);
    if (!portada) {
        state.SkipWithError("the window did not list the collection");
        return;
    }
    auto *combo = portada->findChild<QComboBox *>(u"Combo2"_s);
    // The index alternates between 1 and 0, so each iteration switches to the other emulator.
    int emulador = 1;
    for (auto _ : state) {
        combo->setCurrentIndex(emulador);
        emulador = 1 - emulador;
    }
    // Both emulators share one ROM folder, so the same 6,666 rows must still be listed after the
    // switching.
    if (portada->findChild<QListView *>(u"Lista1"_s)->model()->rowCount() != kDescripciones)
        state.SkipWithError("the list was not kept");
}

BENCHMARK(BM_Decodificar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Seleccionar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Listar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// A switch is measured in microseconds because it is expected to be far cheaper than the other
// benchmarks.
BENCHMARK(BM_MismaCarpeta)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        // segundos returns 0 for a benchmark that did not run or was skipped, and then its ratio
        // is not printed. For example, a 12 ms select against an 8 ms decode prints 1.5000.
        const double decodificar = r.segundos("BM_Decodificar");
        const double listar = r.segundos("BM_Listar");
        if (decodificar > 0 && r.segundos("BM_Seleccionar") > 0)
            Resultados::ratio("select_vs_decode", r.segundos("BM_Seleccionar") / decodificar);
        if (listar > 0 && r.segundos("BM_MismaCarpeta") > 0)
            Resultados::ratio("switch_same_folder_vs_listing", r.segundos("BM_MismaCarpeta") / listar);
    });
}
