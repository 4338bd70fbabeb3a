#include "core/roms/fichas.h"
#include "core/roms/fichasajenas.h"
#include "core/settings/textos.h"
#include "support/programfolder.h"
#include "support/reescritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::FichaJuego;
using kv::Fichas;
using kv::Vista;

namespace {

const QDateTime kLunes(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC);

FichaJuego ficha(bool favorito, bool oculto = false, qint64 segundos = 0, int horasAntes = -1)
{
    FichaJuego f;
    f.favorito = favorito;
    f.oculto = oculto;
    f.segundos = segundos;
    f.veces = segundos > 0 ? 1 : 0;
    if (horasAntes >= 0)
        f.ultima = kLunes.addSecs(-3600LL * horasAntes);
    return f;
}

QList<kv::EntradaJuego> lista(const QStringList &archivos)
{
    QList<kv::EntradaJuego> out;
    for (const QString &a : archivos)
        out.append({a.toUpper(), a, {}, {}});
    return out;
}

TEST(GameRecords, EveryFieldComesBackFromTheFileAndOddNamesStayWhole)
{
    Fichas escritas;
    // Names as a ROM folder may list them: a tab, a backslash, a line break, a leading quote.
    const QStringList nombres{u"mario.nes"_s, u"a\tb.nes"_s, u"c:\\d.nes"_s,
                              u"e\nf.nes"_s,  u"'g.nes"_s,   u"Pokémon.gb"_s};
    FichaJuego f = ficha(true, true);
    kv::anotarPartida(f, 61'600, kLunes);
    for (const QString &n : nombres)
        escritas.ficha(u"NES, \"US\""_s, n) = f;
    escritas.ficha(u"JUEGO\tX"_s, u"x"_s) = ficha(false, false, 5, 1);
    escritas.ponerVista(u"NES, \"US\""_s, Vista::MasJugados);
    escritas.ponerVerOcultos(true);

    Fichas leidas;
    leidas.leer(escritas.contenido());
    EXPECT_EQ(leidas.lineasAjenas(), 0);
    EXPECT_TRUE(leidas.verOcultos());
    EXPECT_EQ(leidas.vista(u"NES, \"US\""_s), Vista::MasJugados);
    EXPECT_EQ(leidas.vista(u"SNES"_s), Vista::Todos);
    ASSERT_EQ(leidas.de(u"NES, \"US\""_s).size(), nombres.size());
    for (const QString &n : nombres)
        EXPECT_EQ(leidas.de(u"NES, \"US\""_s).value(n), f) << n.toStdString();
    EXPECT_EQ(leidas.de(u"JUEGO\tX"_s).value(u"x"_s), escritas.de(u"JUEGO\tX"_s).value(u"x"_s));
    EXPECT_EQ(f.veces, 1);
    EXPECT_EQ(f.segundos, 62) << "rounded to the nearest second";
    // One record a line: no name broke a line in two.
    EXPECT_EQ(escritas.contenido().count("\r\n"), 3 + 1 + int(nombres.size()) + 1);
}

TEST(GameRecords, LinesNotUnderstoodAreKeptAndNothingElseIsLost)
{
    const QStringList lineas{u"'a comment"_s,
                             u"JUEGO\tNES\tmario.nes\tF\t2\t120\t2026-12-14T03:00:00Z"_s,
                             u"JUEGO\tNES\tzelda.nes\tFX\t1\t1\t"_s,       // an unknown mark
                             u"JUEGO\tNES\tmetroid.nes\t\t-1\t1\t"_s,      // a negative count
                             u"JUEGO\tNES\tkid.nes\t\t1\t1\tyesterday"_s,  // no date
                             u"JUEGO\tNES\ttetris.nes\tF\t0\t0"_s,         // a field short
                             u"VISTA\tNES\tSOMETIMES"_s,
                             u"FROM A NEWER VERSION\t1"_s,
                             u"JUEGO\tNES\tplain.nes\t\t0\t0\t"_s};  // nothing kept: dropped
    Fichas f;
    f.leer(crlf(lineas));
    EXPECT_EQ(f.lineasAjenas(), 6);
    EXPECT_EQ(f.de(u"NES"_s).size(), 1);
    EXPECT_TRUE(f.de(u"NES"_s).value(u"mario.nes"_s).favorito);
    EXPECT_EQ(f.vista(u"NES"_s), Vista::Todos);
    const QStringList escritas = QString::fromUtf8(f.contenido()).split(u"\r\n"_s);
    for (const QString &l : lineas.mid(2, 6))
        EXPECT_TRUE(escritas.contains(l)) << l.toStdString();
    EXPECT_FALSE(escritas.join(u'\n').contains(u"plain.nes"_s));
}

TEST(GameRecords, TheFileOfTheProgramFolder)
{
    ProgramFolder carpeta;
    Fichas f;
    ASSERT_TRUE(f.cargar(carpeta.path()).ok()) << "no file yet is an empty one";
    f.ficha(u"NES"_s, u"mario.nes"_s).favorito = true;
    ASSERT_TRUE(f.grabar().ok());
    EXPECT_FALSE(carpeta.exists(u"Kaveli.tmp"_s));

    Fichas otra;
    ASSERT_TRUE(otra.cargar(carpeta.path()).ok());
    EXPECT_TRUE(otra.de(u"NES"_s).value(u"mario.nes"_s).favorito);
}

// Killed while it saves, the file holds the records before or after, never a mix. Long names make
// a file of some 400 KB, whose writing takes most of a save, so that kills land inside it.
TEST(GameRecords, AKillDuringASaveLeavesTheOldOrTheNewRecordsWhole)
{
    ProgramFolder carpeta;
    std::array<Fichas, 2> fichas;
    std::array<QByteArray, 2> contenidos;
    for (int turno = 0; turno < 2; ++turno) {
        ASSERT_TRUE(fichas[turno].cargar(carpeta.path()).ok());
        for (int i = 0; i < 4000 - turno * 100; ++i)
            fichas[turno]
                .ficha(u"Arcade"_s, u"%1 - a game whose name runs long, as a full set's can.zip"_s.arg(i))
                .favorito = turno == 1 || i % 2 == 0;
        contenidos[turno] = fichas[turno].contenido();
    }
    expectKilledRewritesWhole(carpeta, Fichas::kArchivo, contenidos,
                              [&](int turno) { return fichas[turno].grabar().ok(); });
}

TEST(GameRecords, AFileThatCannotBeReadIsNeverWrittenOver)
{
    ProgramFolder carpeta;
    // A folder in the file's place cannot be read: this run's records must not replace it.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(Fichas::kArchivo));
    Fichas f;
    EXPECT_FALSE(f.cargar(carpeta.path()).ok());
    f.ficha(u"NES"_s, u"mario.nes"_s).favorito = true;
    EXPECT_FALSE(f.grabar().ok());
    EXPECT_TRUE(QFileInfo(carpeta.file(Fichas::kArchivo)).isDir());
}

TEST(GameRecords, ARemovedSystemLosesItsRecordsAndItsView)
{
    Fichas f;
    f.ficha(u"NES"_s, u"a.nes"_s).favorito = true;
    f.ficha(u"SNES"_s, u"b.sfc"_s).oculto = true;
    f.ponerVista(u"NES"_s, Vista::Favoritos);
    EXPECT_TRUE(f.tieneSistema(u"NES"_s));
    f.quitarSistema(u"NES"_s);
    EXPECT_FALSE(f.tieneSistema(u"NES"_s));
    EXPECT_EQ(f.vista(u"NES"_s), Vista::Todos);
    EXPECT_TRUE(f.tieneSistema(u"SNES"_s));
}

TEST(GameViews, EachViewShowsItsGamesInItsOrder)
{
    const QList<kv::EntradaJuego> entradas = lista({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    kv::FichasSistema fichas{
        {u"b"_s, ficha(true, false, 30, 5)},  // played long ago, longest
        {u"c"_s, ficha(false, false, 10, 1)},
        {u"d"_s, ficha(true, true, 50, 0)},  // hidden: the latest and the longest
        {u"e"_s, ficha(true)},
        {u"f"_s, ficha(false, false, 10, 1)},  // the same time and day as c
    };
    struct Caso {
        Vista vista;
        bool verOcultos;
        QList<int> filas;
    };
    const Caso casos[] = {
        {Vista::Todos, false, {0, 1, 2, 4, 5}}, {Vista::Todos, true, {0, 1, 2, 3, 4, 5}},
        {Vista::Favoritos, false, {1, 4}},      {Vista::Favoritos, true, {1, 3, 4}},
        {Vista::Recientes, false, {2, 5, 1}},   {Vista::Recientes, true, {3, 2, 5, 1}},
        {Vista::MasJugados, false, {1, 2, 5}},  {Vista::MasJugados, true, {3, 1, 2, 5}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(kv::filasDeVista(entradas, fichas, c.vista, c.verOcultos), c.filas)
            << int(c.vista) << ' ' << c.verOcultos;
    EXPECT_EQ(kv::filasDeVista(entradas, {}, Vista::Todos, false), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(kv::filasDeVista(entradas, {}, Vista::Favoritos, false).isEmpty());
    EXPECT_EQ(kv::siguienteVista(Vista::MasJugados), Vista::Todos);
}

TEST(GameViews, ARandomGameIsNeverTheOneSelected)
{
    for (int actual = 0; actual < 3; ++actual) {
        for (int sorteo = 0; sorteo < 2; ++sorteo) {
            const int fila = kv::filaAlAzar(3, actual, [&](int n) {
                EXPECT_EQ(n, 2);
                return sorteo;
            });
            EXPECT_NE(fila, actual);
            EXPECT_TRUE(fila >= 0 && fila < 3);
        }
    }
    EXPECT_EQ(kv::filaAlAzar(1, 0, [](int) { return 0; }), 0);
    EXPECT_EQ(kv::filaAlAzar(0, -1, [](int) { return 0; }), -1);
    EXPECT_EQ(kv::filaAlAzar(4, -1, [](int n) { return n - 1; }), 3) << "nothing selected: any row";
}

TEST(GameViews, WhatWasPlayedIsToldAndNothingForAGameNeverPlayed)
{
    kv::TextosIdioma textos;
    textos.set(kv::Texto::TXT_Partidas, u"Games played: %1"_s);
    textos.set(kv::Texto::TXT_TiempoJugado, u"Time played: %1"_s);
    textos.set(kv::Texto::TXT_UltimaPartida, u"Last played: %1"_s);
    FichaJuego f;
    EXPECT_TRUE(kv::textoPartidas(f, textos, QLocale::c()).isEmpty());
    kv::anotarPartida(f, 3'725'000, kLunes);
    kv::anotarPartida(f, 1'000, kLunes);
    const QStringList lineas = kv::textoPartidas(f, textos, QLocale::c()).split(u'\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], u"Games played: 2"_s);
    EXPECT_EQ(lineas[1], u"Time played: 1:02:06"_s);
    EXPECT_TRUE(lineas[2].startsWith(u"Last played: "_s));
}

}  // namespace

namespace {

// Another front-end's file, as its documented layout writes it.
struct PeerFile {
    QString name;
    QByteArray bytes;
};

const QStringList kFolder{u"Super Mario Bros.nes"_s, u"bios.nes"_s, u"Zelda.nes"_s, u"pack.zip"_s,
                          u"other.nes"_s};

const PeerFile kGameList{u"gamelist.xml"_s, R"(<?xml version="1.0"?>
<gameList>
  <game>
    <path>./Super Mario Bros.nes</path>
    <name>Super Mario Bros.</name>
    <favorite>true</favorite>
    <playcount>7</playcount>
    <lastplayed>20231012T203015</lastplayed>
  </game>
  <game><path>./bios.nes</path><name>BIOS</name><hidden>true</hidden></game>
  <game><path>./gone.nes</path><favorite>true</favorite></game>
  <game><path>./other.nes</path><favorite>false</favorite></game>
</gameList>
)"};

const PeerFile kFavoritesLpl{u"content_favorites.lpl"_s, R"({
  "version": "1.5",
  "default_core_path": "",
  "default_core_name": "",
  "items": [
    {"path": "/home/u/roms/nes/zelda.nes", "label": "Zelda", "core_path": "/usr/lib/libretro/fceumm_libretro.so",
     "core_name": "FCEUmm", "crc32": "DETECT", "db_name": "Nintendo - Nintendo Entertainment System.lpl"},
    {"path": "/home/u/roms/nes/pack.zip#Metroid.nes", "label": "Metroid", "core_path": "DETECT",
     "core_name": "DETECT", "crc32": "DETECT", "db_name": ""}
  ]
})"};

const PeerFile kHistoryLpl{u"content_history.lpl"_s, R"({"version": "1.5", "items": [
    {"path": "/media/old drive/nes/Zelda.nes", "label": "", "core_path": "x", "core_name": "x"},
    {"path": "C:\\roms\\Super Mario Bros.nes", "label": "", "core_path": "x", "core_name": "x"}]})"};

const PeerFile kTag{u"Favourites.tag"_s, "Super Mario Bros\r\nzelda\r\nmissing\r\n"};

kv::Fichas imported(const PeerFile &peer, kv::InformeFichas &informe)
{
    ProgramFolder carpeta;
    carpeta.writeBytes(peer.name, peer.bytes);
    std::optional<kv::RechazoLista> rechazo;
    const auto leidas = kv::leerFichasAjenas(carpeta.file(peer.name), rechazo);
    EXPECT_TRUE(leidas.ok()) << peer.name.toStdString() << ' '
                             << (leidas.ok() ? "" : leidas.failure().detail.toStdString());
    kv::Fichas fichas;
    fichas.ficha(u"NES"_s, u"other.nes"_s).favorito = true;  // ours, never taken away
    if (leidas.ok())
        informe = kv::juntarFichas(leidas.value(), kFolder, u"NES"_s, fichas);
    return fichas;
}

TEST(PeerRecords, EachFrontEndsFileMarksTheGamesOfTheFolderByFileName)
{
    struct Caso {
        PeerFile peer;
        QStringList favoritos, ocultos, jugados;
        int tomadas, conservadas, noEncontradas;
    };
    const Caso casos[] = {
        {kGameList, {u"Super Mario Bros.nes"_s}, {u"bios.nes"_s}, {u"Super Mario Bros.nes"_s}, 2, 1, 1},
        // Capitals aside, and an archive's member names the archive.
        {kFavoritesLpl, {u"Zelda.nes"_s, u"pack.zip"_s}, {}, {}, 2, 0, 0},
        // Paths of another drive or system: the file name is what counts.
        {kHistoryLpl, {}, {}, {u"Zelda.nes"_s, u"Super Mario Bros.nes"_s}, 2, 0, 0},
        // Attract-Mode names games without their extension.
        {kTag, {u"Super Mario Bros.nes"_s, u"Zelda.nes"_s}, {}, {}, 2, 0, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.peer.name.toStdString());
        kv::InformeFichas informe;
        const kv::Fichas fichas = imported(c.peer, informe);
        const kv::FichasSistema &nes = fichas.de(u"NES"_s);
        for (const QString &archivo : kFolder) {
            const FichaJuego f = nes.value(archivo);
            EXPECT_EQ(f.favorito, c.favoritos.contains(archivo) || archivo == u"other.nes"_s)
                << archivo.toStdString();
            EXPECT_EQ(f.oculto, c.ocultos.contains(archivo)) << archivo.toStdString();
            EXPECT_EQ(f.ultima.isValid(), c.jugados.contains(archivo)) << archivo.toStdString();
        }
        EXPECT_EQ(informe.tomadas, c.tomadas);
        EXPECT_EQ(informe.conservadas, c.conservadas);
        EXPECT_EQ(informe.noEncontradas, c.noEncontradas);
    }
}

TEST(PeerRecords, PlayCountsAndTheHistorysOrderAreKept)
{
    kv::InformeFichas informe;
    const kv::Fichas es = imported(kGameList, informe);
    const FichaJuego mario = es.de(u"NES"_s).value(u"Super Mario Bros.nes"_s);
    EXPECT_EQ(mario.veces, 7);
    EXPECT_EQ(mario.ultima, QDateTime(QDate(2023, 10, 12), QTime(20, 30, 15)).toUTC());

    const kv::Fichas historia = imported(kHistoryLpl, informe);
    const kv::FichasSistema &nes = historia.de(u"NES"_s);
    EXPECT_GT(nes.value(u"Zelda.nes"_s).ultima, nes.value(u"Super Mario Bros.nes"_s).ultima)
        << "the latest first";
    EXPECT_EQ(nes.value(u"Zelda.nes"_s).veces, 1);
}

TEST(PeerRecords, FilesThatAreNoneOfThemAreRefusedAndSaySo)
{
    const PeerFile refused[] = {
        {u"Nintendo - NES.lpl"_s, R"({"version": "1.5", "items": []})"},  // a system's games
        {u"content_favorites.lpl"_s, "{ not json"},
        {u"mame.xml"_s, R"(<?xml version="1.0"?><mame><machine name="pacman"/></mame>)"},
        {u"notes.txt"_s, "pacman\n"},
    };
    for (const PeerFile &peer : refused) {
        SCOPED_TRACE(peer.name.toStdString());
        ProgramFolder carpeta;
        carpeta.writeBytes(peer.name, peer.bytes);
        std::optional<kv::RechazoLista> rechazo;
        const auto leidas = kv::leerFichasAjenas(carpeta.file(peer.name), rechazo);
        ASSERT_FALSE(leidas.ok());
        EXPECT_EQ(leidas.failure().number, kv::err::TypeMismatch);
        ASSERT_TRUE(rechazo.has_value());
        EXPECT_EQ(rechazo->motivo, kv::Texto::Msg_ImpNoFichas);
    }
}

}  // namespace
