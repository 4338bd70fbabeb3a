#pragma once

// Runs the registered benchmarks in an offscreen application and keeps each result, so that
// a benchmark program can print its ratios as "ratio NAME VALUE" lines after the table.

#include "ui/skin/skin.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>

class Resultados final : public benchmark::ConsoleReporter {
public:
    // By benchmark name and argument ("BM_Scan/20000"), or name alone without one.
    std::map<std::string, Run> runs;

    void ReportRuns(const std::vector<Run> &list) override
    {
        for (const Run &r : list) {
            if (!r.error_occurred)
                runs.emplace(
                    r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args), r);
        }
        ConsoleReporter::ReportRuns(list);
    }

    // Seconds per iteration, or 0 when the benchmark did not run.
    double segundos(const std::string &name) const
    {
        const auto it = runs.find(name);
        return it == runs.end()
                   ? 0.0
                   : it->second.real_accumulated_time / static_cast<double>(it->second.iterations);
    }

    static void ratio(const char *name, double value) { std::printf("ratio %s %.4f\n", name, value); }
};

// The floor of a game scan: list the folder and read each file's size with the plain system
// calls; gives the total so that the work cannot be optimised away.
inline long long listarConTamanos(const QByteArray &folder)
{
    long long total = 0;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    const int fd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir)) {
        struct stat st {};
        if (d->d_name[0] != '.' && ::fstatat(fd, d->d_name, &st, 0) == 0)
            total += st.st_size;
    }
    ::closedir(dir);
    return total;
}

// Sets up the application and runs every benchmark; `imprimir` prints the ratios.
template <typename Imprimir> int ejecutarBenchmarks(int argc, char *argv[], Imprimir imprimir)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::cargarSkin();
    benchmark::Initialize(&argc, argv);
    Resultados resultados;
    benchmark::RunSpecifiedBenchmarks(&resultados);
    imprimir(resultados);
    benchmark::Shutdown();
    return 0;
}
