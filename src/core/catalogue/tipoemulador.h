#pragma once

#include <QChar>
#include <QString>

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

    friend bool operator==(TipoEmulador a, TipoEmulador b) { return a.digito_ == b.digito_; }

private:
    QChar digito_;
};

}  // namespace kv
