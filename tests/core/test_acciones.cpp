#include "core/roms/acciones.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(GameActions, EachEntryActsOnItsOwnFileAndRecord)
{
    // Two entries that show the same description: each keeps the file and record it was made from.
    const kv::EntradaJuego cohete{u"Same"_s, u"cohete.zip"_s, u"COHETE"_s, {}};
    const kv::EntradaJuego torre{u"Same"_s, u"Torre.ZIP"_s, u"TORRE"_s, {}};
    const kv::EntradaJuego plano{u"plain.nes"_s, u"plain.nes"_s, {}, {}};
    EXPECT_EQ(kv::claveParametros(cohete), u"COHETE"_s);
    EXPECT_EQ(kv::claveParametros(torre), u"TORRE"_s);
    EXPECT_EQ(kv::claveParametros(plano), u"plain.nes"_s);

    const struct {
        kv::EntradaJuego juego;
        QString carpeta;
        std::optional<QByteArray> ruta;
    } rows[] = {
        {torre, u"/roms/"_s, "/roms/Torre.ZIP"},
        {plano, u"/roms"_s, "/roms/plain.nes"},
        // The name's own bytes where they are no text.
        {{u"Pok\uFFFDmon.nes"_s, u"Pok\uFFFDmon.nes"_s, {}, "Pok\xe9mon.nes"},
         u"/roms/"_s,
         "/roms/Pok\xe9mon.nes"},
        // Nothing that leaves the ROM folder, whatever a record says.
        {{u"Evil"_s, u".."_s, u".."_s, {}}, u"/roms/"_s, std::nullopt},
        {{u"Evil"_s, u"."_s, {}, {}}, u"/roms/"_s, std::nullopt},
        {{u"Evil"_s, u"../OUTSIDE/PRIVATE.TXT"_s, {}, {}}, u"/roms/"_s, std::nullopt},
        {{u"Evil"_s, QString(), {}, {}}, u"/roms/"_s, std::nullopt},
        {plano, QString(), std::nullopt},
    };
    for (const auto &r : rows)
        EXPECT_EQ(kv::rutaJuego(r.juego, r.carpeta), r.ruta) << r.juego.archivo.toStdString();
}
