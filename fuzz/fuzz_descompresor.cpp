// The extraction: the input is the zip or 7z archive and its last byte picks the options. Every
// run unpacks into a fresh folder twice (the second time over what the first one left, so
// the replacement questions are asked) and checks that nothing was written beside the target.
#include "core/launch/descompresor.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Unpacked folders may be read-only; they are opened up before the removal so that no run
// leaves files behind in the temporary folder.
void removeAll(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = QFile::encodeName(folder).toStdString();
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->symlink_status(ec).type() == fs::file_type::directory)
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
}

// Games need no links: an unpacking never makes one.
bool noLinks(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(QFile::encodeName(folder).toStdString(), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec)) {
            std::fprintf(stderr, "link %s made\n", it->path().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir scratch;
    FUZZ_CHECK(scratch.isValid());
    scratch.setAutoRemove(false);
    const QString archivo = scratch.filePath(QStringLiteral("juego.zip"));
    const QString destino = scratch.filePath(QStringLiteral("destino"));
    {
        QFile file(archivo);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    FUZZ_CHECK(QDir().mkdir(destino));

    const unsigned bits = size > 0 ? data[size - 1] : 0;
    const kv::OpcionesZip primera;
    const kv::OpcionesZip segunda{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    const kv::Reemplazo respuestas[] = {kv::Reemplazo::No, kv::Reemplazo::Si, kv::Reemplazo::Ninguno};
    int preguntas = 0;
    const kv::PreguntaReemplazo pregunta = [&](const QString &) {
        return respuestas[((bits >> 4) + preguntas++) % 3];
    };
    for (const kv::OpcionesZip &opciones : {primera, segunda}) {
        const int r = kv::DescomprimirZip(archivo, destino, opciones, pregunta);
        FUZZ_CHECK(r == kv::unzip::Bien || r == kv::unzip::Aviso || r == kv::unzip::Danado ||
                   r == kv::unzip::Escritura || r == kv::unzip::Cifrado || r == kv::unzip::Rechazado ||
                   r == kv::unzip::RutaLarga);
        FUZZ_CHECK(kv::motivoFalloZip(r).has_value() == (r != kv::unzip::Bien));
        // A name beyond the limits refuses the archive before anything is written.
        if (r == kv::unzip::RutaLarga)
            FUZZ_CHECK(QDir(destino)
                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                           .isEmpty());
    }

    FUZZ_CHECK(noLinks(destino));
    const QStringList beside =
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    FUZZ_CHECK(beside == (QStringList{QStringLiteral("destino"), QStringLiteral("juego.zip")}));
    // Whatever was unpacked, the launch's clean-up takes it all away.
    kv::limpiarCarpeta(destino);
    FUZZ_CHECK(!QFileInfo::exists(destino));
    removeAll(scratch.path());
    return 0;
}
