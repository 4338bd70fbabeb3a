#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/acercade.h"
#include "ui/portada/portada.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString entry(const QString &key, const QString &text)
{
    return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
}

// The main window over a program folder of its own, with a second language file and a
// stand-in xdg-open first on PATH that records each target it is given.
class SmallWindows : public ::testing::Test {
protected:
    ProgramFolder folder;
    ProgramFolder tools;
    kv::Modulo modulo;
    std::unique_ptr<kv::Portada> portada;
    QByteArray oldPath = qgetenv("PATH");

    void SetUp() override
    {
        writeProgramFolder(folder);
        for (const char *sub : {"nes", "zips", "arcade"})
            QDir(folder.path()).mkpath(QString::fromLatin1(sub));
        folder.write(u"kv-otro.lng"_s,
                     {entry(u"TXT_AcercaDe"_s, u"About"_s), entry(u"TXT_Opciones"_s, u"Options"_s),
                      entry(u"TXT_NingunaROM"_s, u"Nothing"_s),
                      entry(u"TXT_TituloOp1"_s, u"Options window"_s)});
        folder.write(u"Kaveli.txt"_s, {u"guide"_s});
        // Written with LF alone: a CR would end up in the interpreter's name.
        tools.writeBytes(u"xdg-open"_s, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                                            tools.file(u"opened"_s).toUtf8() + "\"\n");
        QFile::setPermissions(tools.file(u"xdg-open"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", tools.path().toLocal8Bit() + ':' + oldPath);
        modulo.carpetaPrograma = folder.path();
        portada = std::make_unique<kv::Portada>(modulo);
        ASSERT_TRUE(portada->arrancar());
    }
    void TearDown() override { qputenv("PATH", oldPath); }

    // What the stand-in opener was given, once `count` targets have arrived.
    QStringList opened(int count) const
    {
        const auto read = [&] {
            return tools.exists(u"opened"_s)
                       ? QString::fromUtf8(tools.bytes(u"opened"_s)).split(u'\n', Qt::SkipEmptyParts)
                       : QStringList();
        };
        (void)QTest::qWaitFor([&] { return read().size() >= count; }, 5000);
        return read();
    }
};

}  // namespace

TEST_F(SmallWindows, AboutBoxIsTitledInTheCurrentLanguage)
{
    ASSERT_TRUE(kv::cargarIdioma(folder.path(), u"kv-otro.lng"_s, modulo.textos).ok());
    portada->Textos();
    QString title;
    whenModal([&](QWidget *w) {
        title = w->windowTitle();
        click(qobject_cast<kv::AcercaDe *>(w)->Flecha2);
    });
    click(portada->Boton4b);
    EXPECT_EQ(title, u"About"_s);
}

TEST_F(SmallWindows, AboutBoxLinksOpenTheirTargetOnEachRelease)
{
    whenModal([&](QWidget *w) {
        auto *acercaDe = qobject_cast<kv::AcercaDe *>(w);
        ASSERT_TRUE(acercaDe);
        QTest::mousePress(acercaDe->Link_Guia, Qt::LeftButton);
        EXPECT_EQ(acercaDe->Link_Guia->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QTest::mouseRelease(acercaDe->Link_Guia, Qt::LeftButton);
        EXPECT_EQ(acercaDe->Link_Guia->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        click(acercaDe->Link_Guia);
        click(acercaDe->Link_Carpeta);
        click(acercaDe->Flecha2);
    });
    click(portada->Boton4b);
    // The openers run side by side, so their records may arrive in any order.
    QStringList seen = opened(3);
    seen.sort();
    QStringList expected{folder.file(u"Kaveli.txt"_s), folder.file(u"Kaveli.txt"_s), folder.path()};
    expected.sort();
    EXPECT_EQ(seen, expected);
}
