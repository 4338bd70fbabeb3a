// The files a new program folder gets: each must load as the program reads it.
#include "core/base/textfile.h"
#include "core/catalogue/catalogo.h"
#include "core/catalogue/preajustes.h"
#include "core/roms/baseroms.h"
#include "core/settings/configuracion.h"
#include "core/settings/textos.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kData = QStringLiteral(KAVELINTO_DATA_DIR);

QByteArray bytesOf(const QString &name)
{
    QFile f(kData + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An address is left empty rather than guessed; one that is there is a web address.
bool direccionValida(const QString &valor)
{
    return valor.isEmpty() || valor.startsWith(u"https://"_s) || valor.startsWith(u"http://"_s);
}

}  // namespace

TEST(DataFiles, EveryLineEndsWithCrLf)
{
    for (const QString &name : QDir(kData).entryList(QDir::Files)) {
        const QByteArray b = bytesOf(name);
        ASSERT_TRUE(b.endsWith("\r\n")) << name.toStdString();
        EXPECT_EQ(b.count('\n'), b.count("\r\n")) << name.toStdString();
        EXPECT_EQ(kv::decodeText(b).toUtf8(), b) << name.toStdString() << " is not UTF-8";
    }
}

TEST(DataFiles, SettingsHoldTheFirstRunMarker)
{
    EXPECT_TRUE(kv::esPrimeraEjecucion(kv::readTextLines(kData + u"/Kaveli.cfg"_s).value()).value());
}

TEST(DataFiles, LanguageFilesGiveEveryText)
{
    for (const QString &file : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        kv::TextosIdioma textos;
        for (int i = 0; i < kv::kNumTextos; ++i)
            textos.set(static_cast<kv::Texto>(i), QString());
        ASSERT_TRUE(kv::cargarIdioma(kData, file, textos).ok()) << file.toStdString();
        for (int i = 0; i < kv::kNumTextos; ++i) {
            EXPECT_FALSE(textos[static_cast<kv::Texto>(i)].isEmpty())
                << file.toStdString() << " lacks "
                << kv::nombreClave(static_cast<kv::Texto>(i)).toStdString();
        }
    }
}

// A reworded entry must keep the columns the reader cuts by, or its text silently loses a
// character; the questions that get a name appended directly need their closing blank.
TEST(DataFiles, LanguageEntriesKeepTheirColumnsAndTheBlankBeforeAName)
{
    const QStringList beforeAName{u"Msg_BorrarEmu1...."_s, u"Msg_BorrarSis1...."_s, u"Msg_BorrarROM1...."_s};
    for (const QString &file : {u"KV-ESP.LNG"_s, u"KV-ENG.LNG"_s, u"KV-ITA.LNG"_s}) {
        const QStringList lines = kv::readTextLines(kData + u'/' + file).value();
        for (const QString &line : lines) {
            if (line.startsWith(u'\''))
                continue;
            EXPECT_TRUE(line.mid(18, 2) == u"=\""_s && line.endsWith(u'"') && line.size() > 21)
                << file.toStdString() << ": " << line.toStdString();
            if (beforeAName.contains(line.left(18))) {
                EXPECT_TRUE(line.endsWith(u" \""_s)) << file.toStdString() << ": " << line.toStdString();
            }
        }
    }
}

TEST(DataFiles, TheCatalogueStartsEmpty)
{
    kv::Catalogo c;
    ASSERT_TRUE(c.cargarArchivo(kData, false).ok());
    EXPECT_EQ(c.NumSistemas(), 0);
    EXPECT_TRUE(kv::readTextLines(kData + u"/Kaveli.emu"_s).value().last().startsWith(u'['));
}

TEST(DataFiles, TheMasterDatabaseKnowsTheBuiltInSystemsAndTheRomFileHasTheirSections)
{
    kv::Catalogo c;
    ASSERT_TRUE(c.cargarArchivo(kData, true).ok());
    const QStringList rom = kv::leerArchivoRoms(kData).value();
    ASSERT_EQ(rom.first(), u"Parametros especificos"_s);
    EXPECT_TRUE(rom.last().startsWith(u'['));
    // The built-in systems, whose names the wizard's forms depend on, then the later ones.
    const QStringList required{u"Atari 2600"_s,
                               u"Atari 5200"_s,
                               u"Lynx"_s,
                               u"Colecovision"_s,
                               u"Game Gear"_s,
                               u"Game Boy"_s,
                               u"Mega Drive/Genesis"_s,
                               u"NES"_s,
                               u"Nintendo 64"_s,
                               u"Super Nintendo"_s,
                               u"PC-Engine/TG16"_s,
                               u"Vectrex"_s,
                               u"Amiga"_s,
                               u"Atari ST"_s,
                               u"Amstrad CPC"_s,
                               u"MSX"_s,
                               u"Spectrum"_s,
                               u"Commodore 64"_s,
                               u"Master System"_s,
                               u"Virtual Boy"_s,
                               u"Play Station"_s,
                               u"Amstrad PCW"_s,
                               u"Apple II"_s,
                               u"Macintosh"_s,
                               u"Sinclair QL"_s,
                               u"X68000"_s,
                               u"Atari 7800"_s,
                               u"Arcade"_s,
                               u"Neo-Geo"_s,
                               u"MS-DOS"_s,
                               u"Game Boy Advance"_s,
                               u"Nintendo DS"_s,
                               u"GameCube/Wii"_s,
                               u"PSP"_s,
                               u"PlayStation 2"_s,
                               u"Saturn"_s,
                               u"Dreamcast"_s,
                               u"Sega CD/32X"_s,
                               u"ScummVM"_s,
                               u"WonderSwan"_s,
                               u"Neo Geo Pocket"_s,
                               u"Atari 8-bit"_s};
    for (const QString &name : required)
        EXPECT_GE(c.buscarSistema(name), 0) << name.toStdString();
    for (const kv::Sistema &s : c.sistemas()) {
        const QString &name = s.nombre;
        EXPECT_FALSE(s.emuladores.isEmpty()) << name.toStdString();
        EXPECT_TRUE(direccionValida(s.WEB1)) << name.toStdString();
        EXPECT_FALSE(s.extensiones.isEmpty()) << name.toStdString();
        for (const kv::Emulador &e : s.emuladores)
            EXPECT_TRUE(direccionValida(e.WEB2)) << e.nombre.toStdString();
        const qsizetype header = rom.indexOf(name);
        ASSERT_GE(header, 0) << name.toStdString();
        EXPECT_EQ(rom.at(header + 1), u"'"_s);
    }
}

// Line by line, as the rewrites of the master database rely on it: each block is its system
// line, WEB1, one extension line or more, "'", each emulator followed at once by its WEB2, and
// the separator; the end line closes the file.
TEST(DataFiles, EveryBlockOfTheMasterDatabaseKeepsItsLayout)
{
    const QStringList lines = kv::readTextLines(kData + u"/Kaveli.sye"_s).value();
    const QString separator = u'\'' + QString(70, u'-');
    qsizetype i = 0;
    while (i < lines.size() && lines.at(i).startsWith(u'\''))
        ++i;
    QStringList names;
    while (i < lines.size() && lines.at(i).startsWith(u'-')) {
        const std::string name = lines.at(i).toStdString();
        EXPECT_FALSE(names.contains(lines.at(i), Qt::CaseInsensitive)) << name;
        names << lines.at(i++);
        ASSERT_LT(i, lines.size()) << name;
        EXPECT_TRUE(lines.at(i++).startsWith(u"WEB1="_s)) << name;
        const qsizetype extensions = i;
        while (i < lines.size() && lines.at(i).startsWith(u"*."_s)) {
            EXPECT_EQ(lines.at(i), lines.at(i).toUpper()) << name;
            ++i;
        }
        EXPECT_GT(i, extensions) << name;
        ASSERT_LT(i, lines.size()) << name;
        EXPECT_EQ(lines.at(i++), u"'"_s) << name;
        QStringList emulators;
        while (i + 1 < lines.size() && lines.at(i).startsWith(u'+')) {
            EXPECT_FALSE(emulators.contains(lines.at(i), Qt::CaseInsensitive)) << name;
            emulators << lines.at(i);
            EXPECT_TRUE(lines.at(i + 1).startsWith(u"WEB2="_s)) << lines.at(i).toStdString();
            i += 2;
        }
        EXPECT_FALSE(emulators.isEmpty()) << name;
        ASSERT_LT(i, lines.size()) << name;
        EXPECT_EQ(lines.at(i++), separator) << name;
    }
    ASSERT_EQ(i, lines.size() - 1) << "unexpected line " << lines.value(i).toStdString();
    EXPECT_TRUE(lines.last().startsWith(u'['));
}

// Every preset that comes with the program reads, names a system and emulator of the master
// database, and gives a program name the wizard can look up.
TEST(DataFiles, EveryPresetReadsAndNamesAKnownEmulator)
{
    kv::Catalogo c;
    ASSERT_TRUE(c.cargarArchivo(kData, true).ok());
    const QStringList lines = kv::readTextLines(kData + u"/Kaveli.pre"_s).value();
    int presets = 0;
    for (const QString &line : lines) {
        if (line.startsWith(u'\''))
            continue;
        const std::optional<kv::LineaPreajuste> p = kv::leerLineaPreajuste(line);
        ASSERT_TRUE(p) << line.toStdString();
        ++presets;
        const int s = c.buscarSistema(p->sistema);
        ASSERT_GE(s, 0) << line.toStdString();
        EXPECT_GT(c.buscarEmulador(s, p->emulador), 0) << line.toStdString();
        // A second line for the same pair would never be read.
        EXPECT_EQ(kv::buscarPreajuste(kData, p->sistema, p->emulador), p->preajuste) << line.toStdString();
        // Each names the package a user installs it with, and one given its zipped games by
        // name, not by path, is told where to look for them.
        EXPECT_FALSE(p->preajuste.paquete.isEmpty()) << line.toStdString();
        const bool porNombre = p->preajuste.valores.tipo.almacen() == kv::Almacen::ZipAbierto;
        EXPECT_EQ(!p->preajuste.opcionRoms.isEmpty(), porNombre) << line.toStdString();
    }
    EXPECT_GT(presets, 0);
}
