#include "core/seleccion/busqueda.h"

#include <QStringListModel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringListModel kJuegos({u"Bomberman"_s, u"Contra"_s, u"Mega Man 2"_s, u"Metroid"_s,
                                u"Super Mario Bros"_s});

}  // namespace

TEST(TypeToFind, ABeginningWinsOverAnEarlierMatchInside)
{
    struct Caso {
        QString texto;
        int fila;
    };
    const Caso casos[] = {
        {u"m"_s, 2},    // "Mega Man 2" begins with it, although "Bomberman" contains it earlier
        {u"MAN"_s, 0},  // nothing begins with it: the first that contains it, case aside
        {u"met"_s, 3},    {u"mario"_s, 4},  // inside the name
        {u"zelda"_s, -1}, {QString(), -1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(kv::buscarEntrada(kJuegos, c.texto), c.fila) << c.texto.toStdString();
}

TEST(TypeToFind, TypingBuildsTheTextAndBackspaceTakesItBack)
{
    qint64 ahora = 1000;
    kv::BusquedaTecleada busqueda([&] { return ahora; });
    EXPECT_EQ(busqueda.teclear(u"m"_s, kJuegos), 2);
    EXPECT_EQ(busqueda.teclear(u"E"_s, kJuegos), 2);
    EXPECT_EQ(busqueda.teclear(u"t"_s, kJuegos), 3);
    EXPECT_EQ(busqueda.texto(), u"mEt"_s);
    EXPECT_EQ(busqueda.borrar(kJuegos), 2);
    EXPECT_EQ(busqueda.texto(), u"mE"_s);
    EXPECT_EQ(busqueda.borrar(kJuegos), 2);
    EXPECT_EQ(busqueda.borrar(kJuegos), -1);  // nothing left to look for
    EXPECT_EQ(busqueda.texto(), QString());
    EXPECT_EQ(busqueda.borrar(kJuegos), -1);  // and nothing to take back
    EXPECT_EQ(busqueda.teclear(u"c"_s, kJuegos), 1);
    busqueda.limpiar();  // Escape
    EXPECT_EQ(busqueda.teclear(u"s"_s, kJuegos), 4);
}

TEST(TypeToFind, APauseStartsANewText)
{
    qint64 ahora = 0;
    kv::BusquedaTecleada busqueda([&] { return ahora; });
    EXPECT_EQ(busqueda.teclear(u"c"_s, kJuegos), 1);
    ahora += kv::BusquedaTecleada::kPausaMs;  // just within the pause: the text goes on
    EXPECT_EQ(busqueda.teclear(u"o"_s, kJuegos), 1);
    EXPECT_EQ(busqueda.texto(), u"co"_s);
    ahora += kv::BusquedaTecleada::kPausaMs + 1;
    EXPECT_EQ(busqueda.texto(), QString());
    EXPECT_EQ(busqueda.teclear(u"b"_s, kJuegos), 0);  // "b", not "cob"
    ahora += kv::BusquedaTecleada::kPausaMs + 1;
    EXPECT_EQ(busqueda.borrar(kJuegos), -1);  // a stale text is not edited
}
