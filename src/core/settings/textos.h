#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv {

// The keys of the language files, named as the files spell them.
// The first twelve are the main window's captions that the language load sets directly.
enum class Texto {
    TXT_Describir,
    TXT_Borrar,
    TXT_VerAyuda,
    TXT_VerConfig,
    TXT_Configurar,
    TXT_Opciones,
    TXT_Utilidades,
    TXT_Ayuda,
    TXT_AcercaDe,
    Menu_Describir,
    Menu_Borrar,
    Menu_Parametros,
    TXT_Volver,
    Msg_NoEXE0,
    TXT_NingunaROM,
    TXT_Cargando,
    TXT_BaseDeDatos,
    TXT_EmuNoSelec,
    TXT_Directorios,
    TXT_Jugar,
    TXT_Cargar,
    TXT_Grabar,
    TXT_Aceptar,
    TXT_TituloCFG1,
    TXT_Escoge,
    TXT_Sistemas,
    TXT_Emuladores,
    TXT_Sevaaañadir,
    TXT_Añadir,
    TXT_Extensiones,
    TXT_Leyenda,
    TXT_TituloCFG2,
    TXT_Examinar,
    TXT_CFGDe,
    TXT_CFGGeneral,
    TXT_EXE,
    TXT_ROM,
    TXT_IMG,
    TXT_PAR,
    TXT_Especial,
    TXT_1DIR,
    TXT_Comp,
    TXT_AutoComp,
    TXT_SoloEXE,
    TXT_AvisoNuevo,
    TXT_AvisoTipo0,
    TXT_AvisoTipo1,
    TXT_TituloOp1,
    TXT_Editor,
    TXT_Idioma,
    TXT_InfoLNG,
    TXT_EditarLNG,
    TXT_EditorDOS,
    TXT_EditorWIN,
    Boton_CFGAv,
    TXT_TituloOp2,
    TXT_Guardar,
    TXT_GuardarAviso,
    TXT_Filtros,
    TXT_FinDOS,
    TXT_FinDOSAviso,
    TXT_TituloUtil,
    TXT_Convertir,
    Msg_BorrarEmu0,
    Msg_BorrarEmu1,
    Msg_BorrarSis0,
    Msg_BorrarSis1,
    Msg_AñadirEmu0,
    Msg_AñadirEmu1,
    Msg_AñadirSis0,
    Msg_AñadirSis1,
    Msg_NuevaWWW0,
    Msg_NuevaWWW1,
    Msg_NuevaWWWROMS0,
    Msg_NuevaWWWROMS1,
    Msg_EmuYaAñadido0,
    Msg_EmuYaAñadido1,
    Msg_SisYaAñadido0,
    Msg_SisYaAñadido1,
    Msg_EmuNoWeb0,
    Msg_EmuNoWeb1,
    Msg_SisNoWeb0,
    Msg_SisNoWeb1,
    Msg_Parametros0,
    Msg_Parametros1,
    Msg_ZipSinRoms0,
    Msg_ZipSinRoms1,
    Msg_NoEXE1,
    Msg_NoDIR0,
    Msg_NoDIR1,
    Msg_Casillas0,
    Msg_Casillas1,
    Msg_NingunaROM0,
    Msg_NingunaROM1,
    Msg_CFGGrabada0,
    Msg_CFGGrabada1,
    Msg_SinCambios0,
    Msg_SinCambios1,
    Msg_GrabacionOK0,
    Msg_GrabacionOK1,
    Msg_NingunPCX0,
    Msg_NingunPCX1,
    Msg_NoEmuLD0,
    Msg_NoEmuLD1,
    Msg_EXT0,
    Msg_EXT1,
    Msg_YaAñadido0,
    Msg_YaAñadido1,
    Msg_Descripcion0,
    Msg_Descripcion1,
    Msg_ArchGrande0,
    Msg_ArchGrande1,
    Msg_AyudaNoEnc0,
    Msg_AyudaNoEnc1,
    Msg_CFGNoEnc0,
    Msg_CFGNoEnc1,
    Msg_IMGTransXX,
    Msg_IMGTrans1I,
    Msg_IMGTrans1D,
    Msg_IMGTransMI,
    Msg_IMGTransMD,
    Msg_NoDiscoX0,
    Msg_NoDiscoI1,
    Msg_NoDiscoD1,
    // Texts of this program's own, beyond the designed ones; a language file that lacks them
    // keeps their built-in Spanish text.
    Msg_JuegoOpcion0,
    Msg_JuegoOpcion1,
    Msg_NoArranca0,
    Msg_NoExiste1,
    Msg_NoEjecutable1,
    Msg_FalloEmu0,
    Msg_FalloEmu1,
    Msg_NoLegible0,
    Msg_NoLegible1,
    Msg_IdiomaMalo0,
    Msg_IdiomaMalo1,
    TXT_Linea,
    Msg_NoAbre0,
    Msg_NoAbre1,
    Msg_IMGIlegible,
    Msg_IMGNoEscribe,
    Msg_IMGFalloConv,
    TXT_NoInstaladoI,
    TXT_NoInstaladoD,
    Msg_OtraCopia0,
    Msg_OtraCopia1,
    TXT_Extrayendo,
    Msg_NoGrabado0,
    Msg_NoGrabado1,
    Msg_IMGFallidas,
    TXT_AvisoHallado,
    Msg_NoGrabadoBD0,
    Msg_NoGrabadoBD1,
    Msg_BorrarROM0,
    Msg_BorrarROM1,
    Msg_NoPapelera0,
    Msg_NoPapelera1,
    Msg_NoCarpeta1,
    TXT_AvisoPreajuste,
    TXT_SinEmuladores,
    Msg_NoGuardable0,
    Msg_NoGuardNombre1,
    Msg_NoComillas1,
    Msg_NomNoValido0,
    Msg_SisNoValido1,
    Msg_EmuNoValido1,
    Msg_NomIlegible1,
    Msg_Cortado0,
    Msg_CortadoI1,
    Msg_CortadoD1,
    TXT_Importar,
    TXT_DesdeMAME,
    TXT_DesdeArchivo,
    TXT_Reemplazar,
    TXT_Cancelar,
    Msg_Importado0,
    Msg_ImpNombrados,
    Msg_ImpConservado,
    Msg_ImpSinFuente,
    Msg_ImpOmitidos,
    Msg_ImpCancelado0,
    Msg_ImpNada1,
    Msg_ImpFallo0,
    Msg_SinMAME1,
    Msg_ImpNoLista,
    Msg_ImpMalFormada,
    Msg_ImpEntidades,
    Msg_ImpCodif,
    Msg_ImpLarga,
    Msg_ImpGrande,
    Msg_ImpVacia,
    Msg_ImpCortada,
    TXT_TamanoVentana,
    TXT_LlenarPantalla,
    Msg_ZipAviso,
    Msg_ZipDanado,
    Msg_ZipNoEsta,
    Msg_ZipEscritura,
    Msg_ZipRechazado,
    Msg_ZipCifrado,
    Msg_ZipRuta,
};

inline constexpr int kNumTextos = 200;
inline constexpr int kNumTextosDirectos = 12;

[[nodiscard]] constexpr bool esTextoDirecto(Texto t)
{
    return static_cast<int>(t) < kNumTextosDirectos;
}

// The key as the language file spells it, without its trailing dots ("Msg_AñadirEmu0").
[[nodiscard]] QString nombreClave(Texto t);

// The program-wide texts, one per key. They start empty, but for the twelve direct captions,
// which start with their designed Spanish texts, and this program's own texts, which start
// with their Spanish ones.
class TextosIdioma {
public:
    TextosIdioma();
    [[nodiscard]] const QString &operator[](Texto t) const { return textos_[static_cast<size_t>(t)]; }
    void set(Texto t, const QString &texto) { textos_[static_cast<size_t>(t)] = texto; }

    // Applies the entries of a language file's lines: comment lines (first character "'")
    // are skipped; an entry gives the text from character 21 up to the last but one to the
    // key whose 18-character form equals its first 18 characters; unknown keys are ignored,
    // later entries win and keys the lines lack keep their text. A line shorter than 21
    // characters fails with err::InvalidCall, leaving the texts read before it applied.
    [[nodiscard]] Status leer(const QStringList &lines);

    // The first line that cannot be split into a key and a text (comment lines aside), as an
    // index into the lines; -1 when every line can.
    [[nodiscard]] static qsizetype primeraLineaRota(const QStringList &lines);

private:
    std::array<QString, kNumTextos> textos_;
};

// Loads the language file `archivoIdioma` of the program folder into `textos`. A missing
// file (or an empty name) fails with err::FileNotFound.
[[nodiscard]] Status cargarIdioma(const QString &carpetaPrograma, const QString &archivoIdioma,
                                  TextosIdioma &textos);

// Why a language file was refused: the failure, and for a line that cannot be split its
// number (from 1) and its text; the number is 0 when the file could not be read at all.
struct IdiomaRechazado {
    Failure fallo;
    qsizetype linea = 0;
    QString texto;
};

// Switches `textos` to another language file, as the options do while the program runs: the
// file's entries go over the texts in use, so a key that it lacks keeps the previous file's
// text. A file that cannot be read, or that holds a line that cannot be split, changes nothing
// and is refused.
[[nodiscard]] std::optional<IdiomaRechazado>
cambiarIdioma(const QString &carpetaPrograma, const QString &archivoIdioma, TextosIdioma &textos);

}  // namespace kv
