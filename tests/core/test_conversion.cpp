/*
 * Tests screenshot conversion: capturasPCX lists a folder's PCX names, and convertirCapturas runs
 * an external converter on each name. The converter reports progress per name and counts
 * conversions and failures, keeping the reason of the first failure; informeConversion turns that
 * result into the message. The fixture gives each test its own folder and the Espera settings
 * passed to every run.
 */
#include "core/launch/conversion.h"
#include "core/settings/textos.h"
#include "support/pcx.h"
#include "support/programfolder.h"

#include <QDir>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The converter path is a macro defined when the tests are built.
const QString kConverter = QStringLiteral(CVTGIF15_PATH);

class Conversion : public ::testing::Test {
protected:
    ProgramFolder folder;
    kv::Espera espera{
        .oculta = true, .mensajeFinDOS = u"Finalizado"_s, .nombrePrograma = u"CVTGIF15"_s, .pasada = {}};

    // Hidden entries are listed too, sorted by name, so the scratch files that begin with a dot
    // show up.
    QStringList entries() const
    {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

}  // namespace

TEST_F(Conversion, WrittenGifsReplaceTheirPcxAndFailuresStay)
{
    folder.writeBytes(u"shot1.pcx"_s, pcxPicture(16, 8));
    folder.writeBytes(u"SHOT2.PCX"_s, pcxPicture(9, 5));
    folder.writeBytes(u"bad.pcx"_s, "not a picture");
    folder.writeBytes(u"old.gif"_s, "x");
    QDir(folder.path()).mkdir(u"DIR.PCX"_s);

    // Extensions match in either case, a folder named DIR.PCX is listed with the files, and GIF
    // files are left out.
    const QStringList nombres = kv::capturasPCX(folder.path() + u'/');
    EXPECT_EQ(nombres, (QStringList{u"DIR.PCX"_s, u"SHOT2.PCX"_s, u"bad.pcx"_s, u"shot1.pcx"_s}));
    QList<std::pair<int, int>> progress;
    const kv::ResultadoConversion r =
        kv::convertirCapturas(kConverter, folder.path() + u'/', nombres, espera, [&](int done, int total) {
            progress.append({done, total});
        });
    // Only the two real pictures convert; bad.pcx and the DIR.PCX folder fail.
    EXPECT_EQ(r.convertidas, 2);
    EXPECT_EQ(r.fallidas, 2);
    EXPECT_EQ(r.motivo, kv::MotivoFallo::Ilegible);  // the first to fail is the folder
    // The callback runs once per name, failures included, with the count done and the total.
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    // Each converted PCX is replaced by a GIF whose extension keeps its case: SHOT2.PCX becomes
    // SHOT2.GIF and shot1.pcx becomes shot1.gif. The failures and old.gif stay as they were.
    EXPECT_EQ(entries(),
              (QStringList{u"DIR.PCX"_s, u"SHOT2.GIF"_s, u"bad.pcx"_s, u"old.gif"_s, u"shot1.gif"_s}));
}

TEST_F(Conversion, NothingIsDeletedWithoutItsGif)
{
    folder.writeBytes(u"a.pcx"_s, pcxPicture(4, 4));
    // A converter that reports success but writes nothing, and one that is not there.
    for (const QString &converter : {u"/bin/true"_s, folder.file(u"missing"_s)}) {
        const kv::ResultadoConversion r =
            kv::convertirCapturas(converter, folder.path(), {u"a.pcx"_s}, espera, {});
        EXPECT_EQ(r.convertidas, 0);
        EXPECT_EQ(r.fallidas, 1);
        EXPECT_EQ(r.motivo, kv::MotivoFallo::FalloConvertidor);
        EXPECT_TRUE(folder.exists(u"a.pcx"_s));
    }
    // The real converter given a damaged file also reports FalloConvertidor.
    folder.writeBytes(u"b.pcx"_s, "damaged");
    EXPECT_EQ(kv::convertirCapturas(kConverter, folder.path(), {u"b.pcx"_s}, espera, {}).motivo,
              kv::MotivoFallo::FalloConvertidor);
}

TEST_F(Conversion, AFolderThatCannotBeWrittenIsTheReason)
{
    // Root ignores the missing write permission, so this case cannot be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    folder.writeBytes(u"a.pcx"_s, pcxPicture(4, 4));
    folder.writeBytes(u"b.pcx"_s, pcxPicture(4, 4));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const kv::ResultadoConversion r =
        kv::convertirCapturas(kConverter, folder.path(), {u"a.pcx"_s, u"b.pcx"_s}, espera, {});
    // Permissions are put back before any check.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(r.convertidas, 0);
    EXPECT_EQ(r.fallidas, 2);
    EXPECT_EQ(r.motivo, kv::MotivoFallo::NoEscribible);
    EXPECT_EQ(entries(), (QStringList{u"a.pcx"_s, u"b.pcx"_s}));
}

TEST_F(Conversion, AKilledRunsScratchFilesGoAtTheNextRun)
{
    // Only the two names of the form dot, name, ".gif" in any case, then a six-character suffix,
    // are removed. A three-letter suffix, a name without the leading dot, and a ".png" name all
    // stay.
    for (const QString &name : {u".shot.GIF.a1B2c3"_s, u".b.gif.XyZ789"_s, u".notes.gif.bak"_s,
                                u"keep.gif.abcdef"_s, u".shot.png.a1B2c3"_s})
        folder.writeBytes(name, "x");
    (void)kv::convertirCapturas(kConverter, folder.path(), {}, espera, {});
    EXPECT_EQ(entries(), (QStringList{u".notes.gif.bak"_s, u".shot.png.a1B2c3"_s, u"keep.gif.abcdef"_s}));
}

TEST_F(Conversion, FoldersWithoutPcxGiveNothing)
{
    folder.writeBytes(u"a.gif"_s, "x");
    folder.writeBytes(u"pcx.txt"_s, "x");
    EXPECT_TRUE(kv::capturasPCX(folder.path()).isEmpty());
    EXPECT_TRUE(kv::capturasPCX(folder.file(u"missing"_s)).isEmpty());
    // An emulator with no screenshot folder: not the current folder, which may hold PCX files.
    const QString current = QDir::currentPath();
    QDir::setCurrent(folder.path());
    folder.writeBytes(u"here.pcx"_s, "x");
    // An empty path gives nothing, even though the current folder holds a PCX file.
    EXPECT_TRUE(kv::capturasPCX(QString()).isEmpty());
    QDir::setCurrent(current);
}

TEST(ConversionReport, OneManyAndFailures)
{
    kv::TextosIdioma t;
    t.set(kv::Texto::Msg_IMGTrans1I, u"Converted"_s);
    t.set(kv::Texto::Msg_IMGTrans1D, u"screenshot."_s);
    t.set(kv::Texto::Msg_IMGTransMI, u"Converted"_s);
    t.set(kv::Texto::Msg_IMGTransMD, u"screenshots."_s);
    t.set(kv::Texto::Msg_IMGFallidas, u"Failed:"_s);
    t.set(kv::Texto::Msg_IMGIlegible, u"Unreadable."_s);
    t.set(kv::Texto::Msg_IMGNoEscribe, u"Not writable."_s);
    t.set(kv::Texto::Msg_IMGFalloConv, u"Converter failed."_s);
    using M = kv::MotivoFallo;
    // The singular text is used only for exactly one conversion, so zero takes the plural. The
    // "Failed" line and the reason line appear only when failures are above zero.
    EXPECT_EQ(kv::informeConversion(t, {1, 0, M::Ninguno}), u"Converted 1 screenshot."_s);
    EXPECT_EQ(kv::informeConversion(t, {2, 0, M::Ninguno}), u"Converted 2 screenshots."_s);
    EXPECT_EQ(kv::informeConversion(t, {0, 3, M::NoEscribible}),
              u"Converted 0 screenshots.\nFailed: 3\nNot writable."_s);
    EXPECT_EQ(kv::informeConversion(t, {7, 5, M::Ilegible}),
              u"Converted 7 screenshots.\nFailed: 5\nUnreadable."_s);
    EXPECT_EQ(kv::informeConversion(t, {1, 1, M::FalloConvertidor}),
              u"Converted 1 screenshot.\nFailed: 1\nConverter failed."_s);
}
