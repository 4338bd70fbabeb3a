/*
 * Tests kv::TextosIdioma, the interface texts keyed by kv::Texto, which leer fills from the lines
 * of a language file. It also tests cargarIdioma and cambiarIdioma, which load such a file from a
 * folder at start-up and on a language switch. entry() builds a line in the file's layout: the key
 * padded with dots to 18 characters, then = and the quoted text. Texts a file does not set keep
 * what they held before: empty for some keys, a built-in Spanish text for others.
 */
#include "core/settings/textos.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::Texto;

namespace {

// For example, TXT_Volver and Back give TXT_Volver........="Back".
QString entry(const QString &key, const QString &text)
{
    return key.leftJustified(18, u'.') + u"=\""_s + text + u'"';
}

}  // namespace

// Keys missing from the file are left as they were. TXT_Grabar and Msg_NoEXE0 stay empty, while
// TXT_Describir, TXT_AcercaDe and Menu_Parametros keep their Spanish defaults.
TEST(LanguageTexts, OneEntrySetsItsKeyAndNothingElse)
{
    kv::TextosIdioma t;
    ASSERT_TRUE(t.leer({u"' English"_s, entry(u"TXT_Volver"_s, u"Back"_s)}).ok());
    EXPECT_EQ(t[Texto::TXT_Volver], u"Back"_s);
    EXPECT_TRUE(t[Texto::TXT_Grabar].isEmpty());
    EXPECT_TRUE(t[Texto::Msg_NoEXE0].isEmpty());
    EXPECT_EQ(t[Texto::TXT_Describir], u"Describir"_s);
    EXPECT_EQ(t[Texto::TXT_AcercaDe], u"Acerca..."_s);
    EXPECT_EQ(t[Texto::Menu_Parametros], u"&Añadir parámetros específicos"_s);
}

// The text runs from the 21st character, after the 18-character key field and two separator
// characters, to just before the last character, whatever those characters are. Unknown keys, and
// keys written in another case, are skipped without failing.
TEST(LanguageTexts, TheSplitRules)
{
    kv::TextosIdioma t;
    ASSERT_TRUE(
        t
            .leer({
                entry(u"Msg_BorrarSis1"_s, u"¿Borrar el sistema "_s),  // the trailing blank stays
                u"TXT_Grabar........=\"\""_s,                          // 21 characters: empty text
                entry(u"TXT_Jugar"_s, u"First"_s), entry(u"TXT_Jugar"_s, u"Second"_s),  // the later one wins
                entry(u"txt_cargar"_s, u"lower case"_s),  // keys are case-sensitive
                entry(u"TXT_NoSuchKey"_s, u"ignored"_s), entry(u"Msg_AñadirEmu0"_s, u"New emulator"_s),
                u"TXT_Ayuda.........##Help#"_s,  // any separators and closer
            })
            .ok());
    EXPECT_EQ(t[Texto::Msg_BorrarSis1] + u"NES?"_s, u"¿Borrar el sistema NES?"_s);
    EXPECT_TRUE(t[Texto::TXT_Grabar].isEmpty());
    EXPECT_EQ(t[Texto::TXT_Jugar], u"Second"_s);
    EXPECT_TRUE(t[Texto::TXT_Cargar].isEmpty());
    EXPECT_EQ(t[Texto::Msg_AñadirEmu0], u"New emulator"_s);
    EXPECT_EQ(t[Texto::TXT_Ayuda], u"Help"_s);
}

// A line shorter than 21 characters, whether empty or only the key and =, fails with InvalidCall.
// Entries read before it stay set. A lone comment line starting with a quote is accepted.
TEST(LanguageTexts, AShortLineFailsWithNumberFive)
{
    for (const QString &bad : {QString(), u"TXT_Volver........="_s}) {
        kv::TextosIdioma t;
        const kv::Status s =
            t.leer({entry(u"TXT_Volver"_s, u"Back"_s), bad, entry(u"TXT_Jugar"_s, u"Play"_s)});
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.failure().number, kv::err::InvalidCall);
        EXPECT_EQ(t[Texto::TXT_Volver], u"Back"_s);
    }
    kv::TextosIdioma t;
    EXPECT_TRUE(t.leer({u"'"_s}).ok());
}

// cambiarIdioma returns nothing on success. On failure it returns an IdiomaRechazado with the
// failure, the line counted from 1 (0 when the file is missing) and that line's text. A rejected
// file changes no text at all, a good one overwrites only the keys it sets, and the file name here
// matches in another case.
TEST(LanguageTexts, ASwitchKeepsTheTextsTheNewFileLacksAndRefusesABrokenFile)
{
    ProgramFolder folder;
    folder.write(u"KV-ONE.LNG"_s, {entry(u"TXT_Cargar"_s, u"Load"_s), entry(u"TXT_Jugar"_s, u"Play"_s),
                                   entry(u"TXT_Describir"_s, u"Describe"_s)});
    folder.write(u"KV-TWO.LNG"_s, {entry(u"TXT_Jugar"_s, u"Gioca"_s)});
    folder.write(u"KV-BAD.LNG"_s, {u"' broken"_s, entry(u"TXT_Jugar"_s, u"Spiel"_s), u"TXT_Cargar........="_s,
                                   entry(u"TXT_Volver"_s, u"x"_s)});
    // Loaded at start-up, then switched as the options switch.
    kv::TextosIdioma t;
    ASSERT_TRUE(kv::cargarIdioma(folder.path(), u"KV-ONE.LNG"_s, t).ok());
    ASSERT_FALSE(kv::cambiarIdioma(folder.path(), u"kv-two.lng"_s, t));
    EXPECT_EQ(t[Texto::TXT_Cargar], u"Load"_s);
    EXPECT_EQ(t[Texto::TXT_Describir], u"Describe"_s);
    EXPECT_EQ(t[Texto::TXT_Jugar], u"Gioca"_s);

    const std::optional<kv::IdiomaRechazado> rota = kv::cambiarIdioma(folder.path(), u"KV-BAD.LNG"_s, t);
    ASSERT_TRUE(rota);
    EXPECT_EQ(rota->fallo.number, kv::err::InvalidCall);
    EXPECT_EQ(rota->linea, 3);
    EXPECT_EQ(rota->texto, u"TXT_Cargar........="_s);
    EXPECT_EQ(t[Texto::TXT_Jugar], u"Gioca"_s);  // not even the lines before the broken one

    const std::optional<kv::IdiomaRechazado> falta = kv::cambiarIdioma(folder.path(), u"KV-NONE.LNG"_s, t);
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->fallo.number, kv::err::FileNotFound);
    EXPECT_EQ(falta->linea, 0);
    EXPECT_EQ(t[Texto::TXT_Jugar], u"Gioca"_s);
}

// Windows-1252 bytes in both the key and the text decode, so the key Msg_AñadirSis0 is matched.
TEST(LanguageTexts, FilesWrittenByTheWindowsVersionLoad)
{
    ProgramFolder folder;
    folder.writeBytes(u"KV-OLD.LNG"_s, "' Espa\xF1ol\r\nMsg_A\xF1"
                                       "adirSis0....=\"A\xF1"
                                       "adir sistema\"\r\n");
    kv::TextosIdioma t;
    ASSERT_TRUE(kv::cargarIdioma(folder.path(), u"KV-OLD.LNG"_s, t).ok());
    EXPECT_EQ(t[Texto::Msg_AñadirSis0], u"Añadir sistema"_s);
}

// An empty file name is reported as FileNotFound too.
TEST(LanguageTexts, AMissingFileIsFileNotFound)
{
    ProgramFolder folder;
    kv::TextosIdioma t;
    EXPECT_EQ(kv::cargarIdioma(folder.path(), u"KV-XXX.LNG"_s, t).failure().number, kv::err::FileNotFound);
    EXPECT_EQ(kv::cargarIdioma(folder.path(), QString(), t).failure().number, kv::err::FileNotFound);
}
