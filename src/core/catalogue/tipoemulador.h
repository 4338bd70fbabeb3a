#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace kv {

// The emulator kind: the digit that ends an XDI line. 0 plain files, 1 one folder per game,
// 2 zip archives unpacked before the start, 3 zip archives the emulator opens itself; 5 to 8
// the same four with the program started alone. Other digits are outside the catalogue's
// grammar: they list as plain files and start nothing.
class TipoEmulador {
public:
    TipoEmulador() = default;
    explicit TipoEmulador(QChar digito) : digito_(digito) {}
    // The last character of the XDI line; no digit for an empty line.
    [[nodiscard]] static TipoEmulador deLinea(const QString &lineaXDI)
    {
        return lineaXDI.isEmpty() ? TipoEmulador() : TipoEmulador(lineaXDI.back());
    }

    [[nodiscard]] QChar digito() const { return digito_; }
    [[nodiscard]] bool conocido() const { return juego() >= 0; }
    // 5 to 8: the program starts without a game.
    [[nodiscard]] bool programaSolo() const { return digito_ >= u'5' && digito_ <= u'8'; }
    // How a game is stored, the same for a kind and its program-alone twin.
    [[nodiscard]] bool carpeta() const { return juego() == 1; }
    [[nodiscard]] bool zip() const { return juego() == 2 || juego() == 3; }
    // The kind as 0 to 3 (5 to 8 become 0 to 3), or -1 for a digit the program does not know.
    [[nodiscard]] int juego() const
    {
        const char16_t d = digito_.unicode();
        if (d >= u'0' && d <= u'3')
            return d - u'0';
        if (d >= u'5' && d <= u'8')
            return d - u'5';
        return -1;
    }

    // Kinds 0 and 2 unpack their archives before the start.
    [[nodiscard]] bool desempaqueta() const { return digito_ == u'0' || digito_ == u'2'; }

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
