#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// How an emulator's games are stored.
enum class Almacen {
    Archivos,          // plain files
    Carpetas,          // one folder per game
    ZipDescomprimido,  // zip archives unpacked before the start
    ZipAbierto,        // zip archives the emulator opens itself
};

// How the game reaches the emulator's command line.
enum class PasoJuego {
    Ninguno,       // the program starts alone, or the kind is not known: no game
    Ruta,          // the ROM folder and the file (or the file unpacked from its archive)
    RutaZip,       // the ROM folder and the archive, for the one emulator that wants it so
    Carpeta,       // the game's folder, in the ROM folder, which is the emulator's current one
    CarpetaJuego,  // the folder the archive is unpacked into inside the emulator's folder
    Set,           // the set's name, for the emulator to find in its own ROM path
};

// The emulator kind: the digit that ends an XDI line, read and written only with Kaveli.emu. 0
// plain files, 1 one folder per game, 2 zip archives unpacked before the start, 3 zip archives
// the emulator opens itself; 5 to 8 the same four with the program started alone. Other digits
// are outside the catalogue's grammar: they list as plain files, start nothing and are written
// back as they were. Everything else asks the kind its questions.
class TipoEmulador {
public:
    TipoEmulador() = default;
    // The digit as Kaveli.emu holds it.
    explicit TipoEmulador(QChar digito) : digito_(digito) {}
    // The last character of the XDI line; no digit for an empty line.
    [[nodiscard]] static TipoEmulador deLinea(const QString &lineaXDI)
    {
        return lineaXDI.isEmpty() ? TipoEmulador() : TipoEmulador(lineaXDI.back());
    }
    // The kind of the wizard's boxes.
    [[nodiscard]] static TipoEmulador de(Almacen almacen, bool programaSolo);

    // For Kaveli.emu's XDI line, and for telling two kinds apart.
    [[nodiscard]] QChar digito() const { return digito_; }

    [[nodiscard]] bool conocido() const { return almacen().has_value(); }
    // 5 to 8: the program starts without a game.
    [[nodiscard]] bool programaSolo() const { return digito_ >= u'5' && digito_ <= u'8'; }
    // How the games are stored, the same for a kind and its program-alone twin; nothing for a
    // digit the program does not know.
    [[nodiscard]] std::optional<Almacen> almacen() const;
    [[nodiscard]] bool carpeta() const { return almacen() == Almacen::Carpetas; }
    [[nodiscard]] bool zip() const
    {
        return almacen() == Almacen::ZipDescomprimido || almacen() == Almacen::ZipAbierto;
    }
    // Kinds 0 and 2 unpack their archives before the start (not their program-alone twins).
    [[nodiscard]] bool desempaqueta() const
    {
        return !programaSolo() && (almacen() == Almacen::Archivos || almacen() == Almacen::ZipDescomprimido);
    }
    // How the game of the emulator named `emulador` is passed: NeoRage, of kind 3, takes the
    // archive's path rather than the set's name.
    [[nodiscard]] PasoJuego pasoJuego(const QString &emulador) const;

    friend bool operator==(TipoEmulador a, TipoEmulador b) { return a.digito_ == b.digito_; }

private:
    QChar digito_;
};

// Whether a game is an archive, asked in one place. Zip goes by the name's last three
// characters, "zip" in any case, as the catalogues always had it; 7z by the ending ".7z".
enum class Archivo { Ninguno, Zip, SieteZip };
[[nodiscard]] Archivo archivoJuego(const QString &nombre);
// The ending that a zip kind's record key drops and its information line puts back: ".7Z" for a
// 7z archive, ".ZIP" for any other name.
[[nodiscard]] QString extensionArchivo(const QString &nombre);
// The storage tag of the information line: " [ZIP]", " [7Z]", or " [NOR]" for a plain file.
[[nodiscard]] QString etiquetaArchivo(const QString &nombre);
// The patterns a kind lists: the system's, with "*.7Z" after "*.ZIP" for the kinds that unpack.
[[nodiscard]] QStringList patronesListado(const QStringList &patrones, TipoEmulador tipo);

}  // namespace kv
