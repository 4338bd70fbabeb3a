#pragma once

#include "core/base/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

// The lists of game names that other programs keep, recognised by their contents:
// - Mame: `mame -listxml` (<mame><machine name isbios isdevice><description>);
// - Dat: a Logiqx XML DAT (No-Intro, Redump, FBNeo, clrmamepro: <datafile><game|machine name>
//   with <description> and <rom name size crc>);
// - GameList: EmulationStation's gamelist.xml (<gameList><game|folder><path><name>);
// - RomList: Attract-Mode's romlist, text lines "name;title;emulator;...", "#" lines are notes.
enum class FormatoNombres { Mame, Dat, GameList, RomList };

struct RomFuente {
    QString nombre;
    qint64 tamano = -1;  // -1: not given
    std::optional<quint32> crc;
};

// One game of a list. `nombre` is the set's name (Mame, Dat), <path> as the list gives it
// (GameList: relative to the ROM folder, or absolute) or the romlist's first field. A set that
// is a BIOS or a device says so in its description, as " (BIOS)" or " (device)" after MAME's
// own text, so that a user who sees it in the list knows it is no game.
struct JuegoFuente {
    QString nombre;
    QString descripcion;
    QList<RomFuente> roms;   // Dat only: MAME's sets are matched by name alone
    bool noEsJuego = false;  // Mame, Dat: a BIOS or a device set
    // GameList only: what EmulationStation keeps of the game, each element's text as it stands
    // (<favorite>, <playcount>, <lastplayed>, <hidden>), empty when it has none.
    struct Partidas {
        QString favorito, veces, ultima, oculto;
    } partidas{};
};

enum class Texto;

// Why a list was refused, for the user: the reason (a text of the language files), the line of
// the list where the reader stopped (0 where none helps) and the list's own words that show it
// (the XML reader's message, the root element, the declared encoding, the line that is no
// romlist line), empty where there are none.
struct RechazoLista {
    Texto motivo;
    qint64 linea = 0;
    QString palabras;
};

// Reads a list pushed to it in pieces, as they come from a file or a running program, and
// hands each game over as soon as it is read: memory stays bounded whatever the input's size.
// XML is read by expat. An XML document that declares entities is refused (their expansion is
// how a small file grows without end); so are a token longer than kMaxToken bytes (a tag, a
// comment, an instruction: nothing of a real list comes near it; the whole DTD counts as one
// token), elements nested deeper than any list does, binary data, an encoding other than UTF-8,
// UTF-16 (with its byte order mark) or an ASCII-based one, an unknown root element and a
// romlist line without ";", and an input longer than kMaxBytes. Time and memory stay linear in
// the input, whatever it holds. Failures: err::TypeMismatch for what is not a list of names
// (malformed, binary, hostile), err::InputPastEnd for an empty or truncated input,
// err::Overflow for a token, a text, a line or a nesting that is too long, or an input too large.
class LectorNombres {
public:
    static constexpr qsizetype kMaxToken = 1 << 20;
    // Four times MAME's -listxml of today: a bigger input is no list but a mistake or an attack.
    static constexpr qint64 kMaxBytes = qint64(1) << 30;
    static constexpr qsizetype kMaxTexto = 64 * 1024;  // a name, a description or a romlist line

    explicit LectorNombres(std::function<void(const JuegoFuente &)> juego);
    ~LectorNombres();
    LectorNombres(const LectorNombres &) = delete;
    LectorNombres &operator=(const LectorNombres &) = delete;

    // The next piece of the input. After a failure every further piece fails the same way.
    [[nodiscard]] Status anadir(QByteArrayView datos);
    // The input has ended: whether it was a whole list.
    [[nodiscard]] Status terminar();
    // Known once the first bytes that tell it have been read.
    [[nodiscard]] std::optional<FormatoNombres> formato() const { return formato_; }
    // After a failure: why, for the user.
    [[nodiscard]] const std::optional<RechazoLista> &rechazo() const { return rechazo_; }

private:
    class Xml;
    class Lineas;

    [[nodiscard]] Status reconocer(QByteArrayView datos);

    std::function<void(const JuegoFuente &)> juego_;
    std::optional<FormatoNombres> formato_;
    qint64 leidos_ = 0;
    QByteArray inicio_;  // the first bytes, while they do not yet tell the format
    std::unique_ptr<Xml> xml_;
    std::unique_ptr<Lineas> lineas_;
    std::optional<Failure> fallo_;
    std::optional<RechazoLista> rechazo_;
};

}  // namespace kv
