// Converting a screenshot folder: the utilities' conversion (each converter run through the
// hidden wait, each PCX deleted after its GIF is checked) against running the converter on
// the same files one after the other. Prints "ratio convert_vs_direct VALUE".
#include "ratios.h"

#include "core/launch/conversion.h"
#include "support/pcx.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString kConverter = QStringLiteral(CVTGIF15_PATH);
constexpr int kCapturas = 100;

QTemporaryDir &carpeta()
{
    static QTemporaryDir dir;
    return dir;
}

// 100 screenshots of 640 x 480, written afresh before each pass since the conversion
// deletes them.
QStringList escribirCapturas()
{
    static const QByteArray picture = pcxPicture(640, 480);
    QDir(carpeta().path()).removeRecursively();
    QDir().mkpath(carpeta().path());
    QStringList nombres;
    for (int i = 0; i < kCapturas; ++i) {
        const QString nombre = u"SHOT%1.PCX"_s.arg(i, 3, 10, QChar(u'0'));
        QFile file(carpeta().path() + u'/' + nombre);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
            std::abort();
        nombres.append(nombre);
    }
    return nombres;
}

void BM_ConvertDirect(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList nombres = escribirCapturas();
        state.ResumeTiming();
        for (const QString &nombre : nombres) {
            if (QProcess::execute(kConverter, {carpeta().path() + u'/' + nombre}) != 0)
                std::abort();
        }
    }
}

void BM_ConvertUtilidades(benchmark::State &state)
{
    const kv::Espera espera{
        .oculta = true, .mensajeFinDOS = u"Finalizado"_s, .nombrePrograma = u"CVTGIF15"_s, .pasada = {}};
    for (auto _ : state) {
        state.PauseTiming();
        (void)escribirCapturas();
        state.ResumeTiming();
        const QString folder = carpeta().path() + u'/';
        const kv::ResultadoConversion r =
            kv::convertirCapturas(kConverter, folder, kv::capturasPCX(folder), espera, {});
        if (r.convertidas != kCapturas)
            std::abort();
    }
}

BENCHMARK(BM_ConvertDirect)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertUtilidades)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char *argv[])
{
    return ejecutarBenchmarks(argc, argv, [](const Resultados &r) {
        const double direct = r.segundos("BM_ConvertDirect");
        if (direct > 0.0)
            Resultados::ratio("convert_vs_direct", r.segundos("BM_ConvertUtilidades") / direct);
    });
}
