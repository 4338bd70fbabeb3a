// The program as a user starts it, measured from outside: the processor time from exec to the
// game list filled and the window idle, against Qt Widgets programs that show a window (an
// empty one, and one showing a label, a list and a style sheet as any such window must), and
// against the floor of listing the same ROM folder with plain system calls. Windows are shown
// offscreen and on an X server (Xvfb) of the benchmark's own, as users run on X.
// Prints "ratio NAME VALUE" lines and the peak memory after the benchmark table.
#include "coleccion.h"
#include "ratios.h"

#include "core/roms/fichas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::StringLiterals;

namespace {

// A window is idle when its threads have not run for this long.
constexpr int kReposoMs = 300;

// Where the windows show: offscreen, or on the benchmark's X server.
enum class Pantalla { Offscreen, X };

// An X server for the X runs, started at the first of them and stopped with the benchmark.
class ServidorX {
public:
    ServidorX()
    {
        int tubo[2];
        if (::pipe(tubo) != 0)
            return;
        // Xvfb writes the display it took on the descriptor: no number is guessed.
        const std::string fd = std::to_string(tubo[1]);
        const char *argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              "1920x1080x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            pid_ = 0;
        ::close(tubo[1]);
        char numero[16] = {};
        if (pid_ > 0 && ::read(tubo[0], numero, sizeof numero - 1) > 0)
            display_ = ":" + std::to_string(std::atoi(numero));
        ::close(tubo[0]);
    }
    ~ServidorX()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ServidorX(const ServidorX &) = delete;
    ServidorX &operator=(const ServidorX &) = delete;

    // ":N", or empty when no server could be started.
    [[nodiscard]] const std::string &display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// The environment of a run: the benchmark's own, with the platform and display of `pantalla`.
std::vector<std::string> entorno(Pantalla pantalla)
{
    std::vector<std::string> variables;
    for (char **v = environ; *v; ++v) {
        const std::string_view variable(*v);
        if (!variable.starts_with("QT_QPA_PLATFORM=") && !variable.starts_with("DISPLAY="))
            variables.emplace_back(variable);
    }
    if (pantalla == Pantalla::Offscreen) {
        variables.emplace_back("QT_QPA_PLATFORM=offscreen");
        return variables;
    }
    static const ServidorX servidor;
    variables.emplace_back("QT_QPA_PLATFORM=xcb");
    variables.emplace_back("DISPLAY=" + servidor.display());
    return variables;
}

struct Medida {
    double cpu = 0;     // seconds, every thread, user and system
    double picoMb = 0;  // peak resident memory
    bool bien = false;
};

// The processor time a process's threads have had so far, from the scheduler's own counts.
long long nanosegundos(pid_t pid)
{
    long long total = 0;
    const QString tareas = u"/proc/"_s + QString::number(pid) + u"/task"_s;
    for (const QString &tarea : QDir(tareas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tareas + u'/' + tarea + u"/schedstat"_s);
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// Runs the program; a window is let run until it is idle and then killed, a program that ends
// by itself is waited for. What it took comes from the kernel's account of the dead child.
Medida medir(const QStringList &orden, bool ventana, Pantalla pantalla)
{
    std::vector<std::string> variables = entorno(pantalla);
    std::vector<char *> env;
    for (std::string &v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<QByteArray> palabras;
    for (const QString &palabra : orden)
        palabras.push_back(QFile::encodeName(palabra));
    std::vector<char *> argv;
    for (QByteArray &p : palabras)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int fallo = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (fallo != 0)
        return {};
    bool murioSolo = !ventana;
    if (ventana) {
        long long antes = -1;
        for (int quieto = 0; quieto < kReposoMs;) {
            ::usleep(10'000);
            siginfo_t fin{};
            if (::waitid(P_PID, id_t(pid), &fin, WEXITED | WNOHANG | WNOWAIT) == 0 && fin.si_pid == pid) {
                murioSolo = true;
                break;
            }
            const long long ahora = nanosegundos(pid);
            quieto = ahora == antes ? quieto + 10 : 0;
            antes = ahora;
        }
        if (!murioSolo)
            ::kill(pid, SIGKILL);
    }
    int estado = 0;
    rusage uso{};
    ::wait4(pid, &estado, 0, &uso);
    Medida m;
    m.cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.picoMb = double(uso.ru_maxrss) / 1024.0;
    // A window that ended by itself did not get to its list: it failed to start.
    m.bien = ventana ? !murioSolo : WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

// A program folder as ./run stages it, the program's own copy included (it finds its files
// beside itself), with an English user's settings; `carpeta` may already hold a catalogue.
void prepararCarpeta(const QString &carpeta)
{
    QDir datos(QStringLiteral(KAVELINTO_DATA));
    QFile::remove(carpeta + u"/KV-ENG.LNG"_s);
    for (const QString &nombre : datos.entryList(QDir::Files)) {
        if (!QFile::exists(carpeta + u'/' + nombre))
            QFile::copy(datos.filePath(nombre), carpeta + u'/' + nombre);
    }
    for (const char *programa : {KAVELINTO_PATH, CVTGIF15_PATH}) {
        const QString destino = carpeta + u'/' + QFileInfo(QString::fromUtf8(programa)).fileName();
        QFile::remove(destino);
        QFile::copy(QString::fromUtf8(programa), destino);
    }
    (void)kv::rewriteTextFile(carpeta + u"/Kaveli.cfg"_s, kv::lineasConfiguracionInicial(u"-KV-ENG.LNG"_s));
    ::sync();
}

// An arcade collection of `games` zip sets, staged once per size (a second one for a user's
// records, `otra`); 0 games: a new user's empty catalogue.
QString carpetaPrograma(int games, bool otra = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Coleccion>> colecciones;
    static QTemporaryDir vacia;
    if (games == 0) {
        static const bool lista = (prepararCarpeta(vacia.path()), true);
        (void)lista;
        return vacia.path();
    }
    auto &c = colecciones[{games, otra}];
    if (!c) {
        c = std::make_unique<Coleccion>(games, 0, 1);
        prepararCarpeta(c->dir.path());
    }
    return c->dir.path();
}

template <typename Orden>
void porProceso(benchmark::State &state, bool ventana, Orden orden, Pantalla pantalla = Pantalla::Offscreen)
{
    const QStringList o = orden();
    (void)medir(o, ventana, pantalla);  // the first run reads the files from the disk
    double pico = 0;
    for (auto _ : state) {
        const Medida m = medir(o, ventana, pantalla);
        if (!m.bien) {
            state.SkipWithError("the program did not run to its end");
            return;
        }
        state.SetIterationTime(m.cpu);
        pico = std::max(pico, m.picoMb);
    }
    state.counters["peak_mb"] = pico;
}

void BM_Programa(benchmark::State &state)
{
    porProceso(state, true,
               [&] { return QStringList{carpetaPrograma(int(state.range(0))) + u"/kavelinto"_s}; });
}

// The 100,000 games of a user who keeps a record of each: a third favourites, every one played.
void BM_ProgramaFichas(benchmark::State &state)
{
    porProceso(state, true, [&] {
        static const QString carpeta = [] {
            const QString c = carpetaPrograma(100000, true);
            kv::Fichas fichas;
            (void)fichas.cargar(c);
            const QDateTime ahora = QDateTime::currentDateTimeUtc();
            for (int i = 0; i < 100000; ++i) {
                kv::FichaJuego &f = fichas.ficha(u"Arcade"_s, Coleccion::juego(i) + u".zip"_s);
                f.favorito = i % 3 == 0;
                kv::anotarPartida(f, 1000LL * (i % 5000), ahora.addSecs(-i));
            }
            (void)fichas.grabar();
            ::sync();
            return c;
        }();
        return QStringList{carpeta + u"/kavelinto"_s};
    });
}

void BM_QtMinimo(benchmark::State &state)
{
    porProceso(state, true, [] { return QStringList{QStringLiteral(QT_MINIMO_PATH)}; });
}

void BM_QtMostrada(benchmark::State &state)
{
    porProceso(state, true, [] { return QStringList{QStringLiteral(QT_MOSTRADA_PATH)}; });
}

// The empty start and its yardstick on X.
void BM_ProgramaX(benchmark::State &state)
{
    porProceso(
        state, true, [] { return QStringList{carpetaPrograma(0) + u"/kavelinto"_s}; }, Pantalla::X);
}

void BM_QtMostradaX(benchmark::State &state)
{
    porProceso(
        state, true, [] { return QStringList{QStringLiteral(QT_MOSTRADA_PATH)}; }, Pantalla::X);
}

void BM_Suelo(benchmark::State &state)
{
    porProceso(state, false, [&] {
        return QStringList{QStringLiteral(SUELO_PATH), carpetaPrograma(int(state.range(0))) + u"/roms"_s,
                           u".zip"_s};
    });
}

BENCHMARK(BM_QtMinimo)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtMostrada)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtMostradaX)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramaX)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Programa)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramaFichas)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Suelo)->Arg(10000)->Arg(100000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        const auto cociente = [&](const char *nombre, const std::string &a, const std::string &b) {
            if (r.segundos(a) > 0 && r.segundos(b) > 0)
                Resultados::ratio(nombre, r.segundos(a) / r.segundos(b));
        };
        const auto neto = [&](const char *nombre, const std::string &juegos, const std::string &suelo) {
            const double lista = r.segundos(juegos) - r.segundos("BM_Programa/0");
            if (r.segundos(juegos) > 0 && r.segundos("BM_Programa/0") > 0 && r.segundos(suelo) > 0)
                Resultados::ratio(nombre, lista / r.segundos(suelo));
        };
        cociente("start_empty_vs_qt", "BM_Programa/0", "BM_QtMinimo");
        cociente("start_empty_vs_qt_shown", "BM_Programa/0", "BM_QtMostrada");
        cociente("start_empty_xcb_vs_qt_shown_xcb", "BM_ProgramaX", "BM_QtMostradaX");
        cociente("start_empty_xcb_vs_offscreen", "BM_ProgramaX", "BM_Programa/0");
        neto("list_10k_net_vs_floor", "BM_Programa/10000", "BM_Suelo/10000");
        neto("list_100k_net_vs_floor", "BM_Programa/100000", "BM_Suelo/100000");
        cociente("list_10k_vs_floor", "BM_Programa/10000", "BM_Suelo/10000");
        cociente("list_100k_vs_floor", "BM_Programa/100000", "BM_Suelo/100000");
        cociente("list_100k_vs_10k", "BM_Programa/100000", "BM_Programa/10000");
        cociente("list_100k_records_vs_floor", "BM_ProgramaFichas", "BM_Suelo/100000");
        cociente("list_100k_records_vs_without", "BM_ProgramaFichas", "BM_Programa/100000");
        if (const auto it = r.runs.find("BM_Programa/100000"); it != r.runs.end())
            std::printf("peak_memory_mb list_100k %.1f\n", it->second.counters.at("peak_mb").value);
    });
}
