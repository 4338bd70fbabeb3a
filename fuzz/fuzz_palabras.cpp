// The shell words: the input is a parameter text and a folder, cut at the first NUL. Whatever
// they hold, a quoted word splits back into itself, each word's span holds that word alone,
// and the ROM folder option written into the text is there exactly once, with the folder as
// its value (not at all for no folder), the text's other words staying as they were.
#include "core/catalogue/preajustes.h"
#include "core/platform/processes.h"
#include "fuzzinput.h"

namespace {

const QString kOpcion = QStringLiteral("-rompath");

// The words that are neither the option nor its value, taking the value as conCarpetaRoms
// does: the word after the option, unless that is another option.
QStringList otrasPalabras(const QStringList &palabras)
{
    QStringList otras;
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        if (palabras.at(i) != kOpcion)
            otras.append(palabras.at(i));
        else if (i + 1 < palabras.size() && !palabras.at(i + 1).startsWith(u'-'))
            ++i;
    }
    return otras;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString parametros = input.text();
    const QString carpeta = input.text();

    FUZZ_CHECK(kv::splitShellWords(kv::quoteShellWord(carpeta)) == QStringList{carpeta});
    const QList<kv::ShellWordSpan> spans = kv::shellWordSpans(parametros);
    qsizetype fin = 0;
    for (const kv::ShellWordSpan &s : spans) {
        FUZZ_CHECK(fin <= s.begin && s.begin < s.end && s.end <= parametros.size());
        FUZZ_CHECK(kv::splitShellWords(parametros.mid(s.begin, s.end - s.begin)) == QStringList{s.word});
        fin = s.end;
    }

    const QStringList palabras = kv::splitShellWords(kv::conCarpetaRoms(parametros, kOpcion, carpeta));
    QStringList resto;
    int veces = 0;
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        if (palabras.at(i) != kOpcion) {
            resto.append(palabras.at(i));
            continue;
        }
        ++veces;
        FUZZ_CHECK(i + 1 < palabras.size() && palabras.at(i + 1) == carpeta);
        ++i;
    }
    FUZZ_CHECK(veces == (carpeta.isEmpty() ? 0 : 1));
    FUZZ_CHECK(resto == otrasPalabras(kv::splitShellWords(parametros)));
    return 0;
}
