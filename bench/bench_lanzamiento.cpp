// Launching: what the front-end costs while a game runs, and unpacking a large archive
// against the unzip program. Prints "ratio NAME VALUE" lines after the benchmark table.
#include "ratios.h"

#include "core/base/textfile.h"
#include "core/launch/descompresor.h"
#include "core/launch/espera.h"
#include "core/modulo.h"
#include "core/settings/configuracion.h"
#include "ui/portada/portada.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <chrono>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

double cpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The window waits for a stand-in emulator that runs for half a second, then for six and a
// half; the counter is the front-end's processor time for the six seconds more as a fraction
// of them, so that what a launch costs once (starting the program, the list afterwards) is
// left out and what remains is the waiting itself.
void BM_Waiting(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString roms = dir.path() + u"/roms/"_s;
    QDir().mkpath(roms);
    (void)kv::rewriteTextFile(roms + u"game.bin"_s, {u"x"_s});
    const QString sep = u'\'' + QString(70, u'-');
    (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.emu"_s,
                              {u"-NES"_s, u"WEB1="_s, u"*.BIN"_s, u"'"_s, u"+Sleeper"_s, u"WEB2="_s,
                               u"EXE=/bin/sh"_s, u"XDI=0"_s, u"ROM="_s + roms, u"IMG="_s,
                               u"PAR1=-c 'sleep \"$KV_ESPERA\"'"_s, u"PAR2="_s, sep, u"[Fin]"_s});
    for (const QString &name : {u"Kaveli.sye"_s, u"cvtgif15"_s, u"KV-ENG.LNG"_s})
        (void)kv::rewriteTextFile(dir.path() + u'/' + name, {u"'"_s});
    (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.rom"_s,
                              {u"Parametros especificos"_s, u"'"_s, u"[Fin]"_s});
    (void)kv::rewriteTextFile(dir.path() + u"/Kaveli.cfg"_s,
                              kv::lineasConfiguracionInicial(u"-KV-ENG.LNG"_s));

    kv::Modulo modulo;
    modulo.carpetaPrograma = dir.path();
    kv::Portada portada(modulo);
    if (!portada.arrancar() || portada.findChild<QListView *>(u"Lista1"_s)->model()->rowCount() != 1) {
        state.SkipWithError("the window did not start");
        return;
    }
    // "sh -c 'sleep "$KV_ESPERA"' game.bin": the game path becomes the shell's $0, unused.
    const auto jugar = [&](const char *segundos) {
        qputenv("KV_ESPERA", segundos);
        const double cpu = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        portada.Jugar();
        return std::pair(cpuSeconds() - cpu,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    (void)jugar("0.1");  // whatever a first launch does once
    for (auto _ : state) {
        const auto [cpuCorta, wallCorta] = jugar("0.5");
        const auto [cpuLarga, wallLarga] = jugar("6.5");
        state.counters["cpu_fraction"] = (cpuLarga - cpuCorta) / (wallLarga - wallCorta);
    }
}

// About 100 MB in 300 files of game-like data: runs of repeated bytes and noise.
QString archivoGrande(const QString &folder)
{
    const QString path = folder + u"/big.zip"_s;
    if (QFile::exists(path))
        return path;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, QFile::encodeName(path).constData());
    QRandomGenerator random(42);
    QByteArray data(340 * 1024, Qt::Uninitialized);
    for (int f = 0; f < 300; ++f) {
        for (qsizetype i = 0; i < data.size(); i += 64) {
            const bool noise = random.bounded(3) == 0;
            const char fill = static_cast<char>(random.bounded(256));
            for (qsizetype j = i; j < i + 64 && j < data.size(); ++j)
                data[j] = noise ? static_cast<char>(random.bounded(256)) : fill;
        }
        archive_entry *e = archive_entry_new();
        const QByteArray name = "GAMES/ROM" + QByteArray::number(f) + ".BIN";
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, data.size());
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), static_cast<size_t>(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return path;
}

QTemporaryDir &carpetaGrande()
{
    static QTemporaryDir dir;
    return dir;
}

template <typename Unpack> void unpackInto(benchmark::State &state, Unpack unpack)
{
    const QString zip = archivoGrande(carpetaGrande().path());
    for (auto _ : state) {
        state.PauseTiming();
        const QString out = carpetaGrande().path() + u"/out"_s;
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        state.ResumeTiming();
        unpack(zip, out);
    }
}

void BM_UnzipProgram(benchmark::State &state)
{
    unpackInto(state, [](const QString &zip, const QString &out) {
        QProcess::execute(u"unzip"_s, {u"-qq"_s, u"-o"_s, zip, u"-d"_s, out});
    });
}

void BM_DescomprimirZip(benchmark::State &state)
{
    unpackInto(state, [](const QString &zip, const QString &out) {
        if (kv::DescomprimirZip(zip, out, {.preguntar = true}, {}) != kv::unzip::Bien)
            std::abort();
    });
}

// The most folders the limits accept: entries each 64 folders deep in a chain of their own,
// their names near the longest allowed; a few bytes of 7z.
QString archivoProfundo(const QString &folder)
{
    const QString path = folder + u"/deep.7z"_s;
    archive *a = archive_write_new();
    archive_write_set_format_7zip(a);
    archive_write_open_filename(a, QFile::encodeName(path).constData());
    for (qint64 i = 0; i < kv::kMaxEntradasZip / kv::kMaxProfundidadZip; ++i) {
        QByteArray name = QByteArray::number(i);
        for (qsizetype f = 1; f < kv::kMaxProfundidadZip; ++f)
            name += '/' + QByteArray(14, 'd');
        name += "/GAME.NES";
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, 4);
        archive_write_header(a, e);
        archive_write_data(a, "game", 4);
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return path;
}

// Unpacking and clearing the archive above: the window is told as it goes, and the counter is
// the longest it waits to be told, in milliseconds, over both.
void BM_DeepestAcceptedArchive(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archivo = archivoProfundo(dir.path());
    const QString out = dir.path() + u"/out"_s;
    double longest = 0;
    for (auto _ : state) {
        QDir().mkpath(out);
        auto last = std::chrono::steady_clock::now();
        const auto told = [&] {
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        };
        if (kv::DescomprimirZip(archivo, out, {.preguntar = true}, {}, [&](qint64, qint64) { told(); }) !=
            kv::unzip::Bien) {
            state.SkipWithError("the archive was refused");
            return;
        }
        kv::limpiarCarpeta(out, told);
        told();
    }
    state.counters["longest_wait_ms"] = longest;
}

BENCHMARK(BM_Waiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_UnzipProgram)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DescomprimirZip)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeepestAcceptedArchive)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        if (r.runs.count("BM_Waiting"))
            Resultados::ratio("cpu_while_waiting", r.runs.at("BM_Waiting").counters.at("cpu_fraction").value);
        if (r.runs.count("BM_DeepestAcceptedArchive"))
            Resultados::ratio("deepest_archive_longest_wait_ms",
                              r.runs.at("BM_DeepestAcceptedArchive").counters.at("longest_wait_ms").value);
        if (r.segundos("BM_UnzipProgram") > 0 && r.segundos("BM_DescomprimirZip") > 0)
            Resultados::ratio("unzip_vs_infozip",
                              r.segundos("BM_DescomprimirZip") / r.segundos("BM_UnzipProgram"));
    });
}
