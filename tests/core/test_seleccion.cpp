#include "core/seleccion/seleccion.h"
#include "core/settings/textos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Relleno = kv::Seleccion::Relleno;

namespace {

// The state after start-up with an emulator whose ROM folder is /roms/nes/.
kv::Seleccion arrancada()
{
    kv::Seleccion s;
    s.empezarCarga();
    s.terminarCarga();
    s.iniciar(u"ROM=/roms/nes/"_s);
    return s;
}

}  // namespace

TEST(Seleccion, AnEmulatorOfTheSameRomFolderKeepsTheList)
{
    kv::Seleccion s = arrancada();
    EXPECT_EQ(s.emuladorElegido(u"rom=/ROMS/nes/"_s), Relleno::Mismo);  // letter case aside
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Nuevo);
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Mismo);
    // A system shown without an emulator forgets the folder: its emulator lists again.
    s.sistemaSinEmulador();
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Nuevo);

    kv::Seleccion sinEmulador;
    sinEmulador.terminarCarga();
    sinEmulador.iniciar(std::nullopt);
    EXPECT_EQ(sinEmulador.emuladorElegido(u"ROM=/roms/nes/"_s), Relleno::Nuevo);
}

TEST(Seleccion, TheListIsKeptOnlyForTheSameSystemKindAndRomFolder)
{
    kv::Emulador nes;
    nes.tipo = kv::TipoEmulador(u'0');
    nes.ROM = u"/roms/shared/"_s;
    kv::Emulador zips = nes;
    zips.tipo = kv::TipoEmulador(u'3');
    kv::Emulador otherCase = nes;
    otherCase.ROM = u"/ROMS/Shared/"_s;
    using kv::Seleccion;
    EXPECT_EQ(Seleccion::claveLista(u"NES"_s, nes).toUpper(),
              Seleccion::claveLista(u"NES"_s, otherCase).toUpper());
    kv::Seleccion s;
    s.terminarCarga();
    s.iniciar(Seleccion::claveLista(u"NES"_s, nes));
    // Another system's patterns and descriptions, or another way of listing, make another list
    // of the same folder.
    EXPECT_EQ(s.emuladorElegido(Seleccion::claveLista(u"Atari 2600"_s, nes)), Relleno::Nuevo);
    EXPECT_EQ(s.emuladorElegido(Seleccion::claveLista(u"Atari 2600"_s, zips)), Relleno::Nuevo);
    EXPECT_EQ(s.emuladorElegido(Seleccion::claveLista(u"atari 2600"_s, zips)), Relleno::Mismo);
}

TEST(Seleccion, ClicksDoNothingWhileTheDropDownsFill)
{
    kv::Seleccion s = arrancada();
    s.empezarCarga();
    EXPECT_FALSE(s.actuaClicSistema());
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Ninguno);
    s.terminarCarga();
    EXPECT_TRUE(s.actuaClicSistema());
    s.forzarLista();
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/nes/"_s), Relleno::Forzado);
}

TEST(Seleccion, LeavingTheDatabaseModeGivesBackWhatWasShown)
{
    kv::Seleccion s = arrancada();
    EXPECT_EQ(s.entradaTrasRecarga(), std::nullopt);
    s.entrarBaseDatos({u"NES"_s, u"FCEUX"_s, u"Mario"_s});
    EXPECT_TRUE(s.modoBaseDatos());
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Ninguno);

    const kv::Seleccion::Guardada g = s.salirBaseDatos();
    EXPECT_EQ(g.sistema, u"NES"_s);
    EXPECT_EQ(g.emulador, u"FCEUX"_s);
    EXPECT_FALSE(s.modoBaseDatos());
    EXPECT_TRUE(s.saliendoDeBaseDatos());
    EXPECT_EQ(s.entradaTrasRecarga(), u"Mario"_s);
    s.reponerEmulador();
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Ninguno);

    s.terminarSalida();
    EXPECT_FALSE(s.saliendoDeBaseDatos());
    EXPECT_EQ(s.entradaTrasRecarga(), std::nullopt);
    EXPECT_EQ(s.emuladorElegido(u"ROM=/roms/arcade/"_s), Relleno::Nuevo);
}

TEST(Seleccion, ThePlayButtonCaptionByKind)
{
    const std::pair<QChar, std::optional<kv::Texto>> rows[] = {
        {u'0', kv::Texto::TXT_Jugar},  {u'3', kv::Texto::TXT_Jugar}, {u'5', kv::Texto::TXT_Cargar},
        {u'8', kv::Texto::TXT_Cargar}, {u'4', std::nullopt},         {u'9', std::nullopt},
        {QChar(), std::nullopt},
    };
    for (const auto &[digit, caption] : rows)
        EXPECT_EQ(kv::Seleccion::rotuloBoton(kv::TipoEmulador(digit)), caption)
            << QString(digit).toStdString();
}
