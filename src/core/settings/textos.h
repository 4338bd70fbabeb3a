#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>

namespace kv {

// The keys of the language files, named as the files spell them, in one list from which the
// enum and the spelled names both come, so that the two cannot drift apart. The first twelve are
// the main window's captions that the language load sets directly; the designed keys come
// first, then this program's own (from Msg_JuegoOpcion0), which a language file may lack and
// which then keep their built-in Spanish text.
// clang-format off
#define KV_CLAVES_TEXTO(X) \
    X(TXT_Describir)       \
    X(TXT_Borrar)          \
    X(TXT_VerAyuda)        \
    X(TXT_VerConfig)       \
    X(TXT_Configurar)      \
    X(TXT_Opciones)        \
    X(TXT_Utilidades)      \
    X(TXT_Ayuda)           \
    X(TXT_AcercaDe)        \
    X(Menu_Describir)      \
    X(Menu_Borrar)         \
    X(Menu_Parametros)     \
    X(TXT_Volver)          \
    X(Msg_NoEXE0)          \
    X(TXT_NingunaROM)      \
    X(TXT_Cargando)        \
    X(TXT_BaseDeDatos)     \
    X(TXT_EmuNoSelec)      \
    X(TXT_Directorios)     \
    X(TXT_Jugar)           \
    X(TXT_Cargar)          \
    X(TXT_Grabar)          \
    X(TXT_Aceptar)         \
    X(TXT_TituloCFG1)      \
    X(TXT_Escoge)          \
    X(TXT_Sistemas)        \
    X(TXT_Emuladores)      \
    X(TXT_Sevaaañadir)     \
    X(TXT_Añadir)          \
    X(TXT_Extensiones)     \
    X(TXT_Leyenda)         \
    X(TXT_TituloCFG2)      \
    X(TXT_Examinar)        \
    X(TXT_CFGDe)           \
    X(TXT_CFGGeneral)      \
    X(TXT_EXE)             \
    X(TXT_ROM)             \
    X(TXT_IMG)             \
    X(TXT_PAR)             \
    X(TXT_Especial)        \
    X(TXT_1DIR)            \
    X(TXT_Comp)            \
    X(TXT_AutoComp)        \
    X(TXT_SoloEXE)         \
    X(TXT_AvisoNuevo)      \
    X(TXT_AvisoTipo0)      \
    X(TXT_AvisoTipo1)      \
    X(TXT_TituloOp1)       \
    X(TXT_Editor)          \
    X(TXT_Idioma)          \
    X(TXT_InfoLNG)         \
    X(TXT_EditarLNG)       \
    X(TXT_EditorDOS)       \
    X(TXT_EditorWIN)       \
    X(Boton_CFGAv)         \
    X(TXT_TituloOp2)       \
    X(TXT_Guardar)         \
    X(TXT_GuardarAviso)    \
    X(TXT_Filtros)         \
    X(TXT_FinDOS)          \
    X(TXT_FinDOSAviso)     \
    X(TXT_TituloUtil)      \
    X(TXT_Convertir)       \
    X(Msg_BorrarEmu0)      \
    X(Msg_BorrarEmu1)      \
    X(Msg_BorrarSis0)      \
    X(Msg_BorrarSis1)      \
    X(Msg_AñadirEmu0)      \
    X(Msg_AñadirEmu1)      \
    X(Msg_AñadirSis0)      \
    X(Msg_AñadirSis1)      \
    X(Msg_NuevaWWW0)       \
    X(Msg_NuevaWWW1)       \
    X(Msg_NuevaWWWROMS0)   \
    X(Msg_NuevaWWWROMS1)   \
    X(Msg_EmuYaAñadido0)   \
    X(Msg_EmuYaAñadido1)   \
    X(Msg_SisYaAñadido0)   \
    X(Msg_SisYaAñadido1)   \
    X(Msg_EmuNoWeb0)       \
    X(Msg_EmuNoWeb1)       \
    X(Msg_SisNoWeb0)       \
    X(Msg_SisNoWeb1)       \
    X(Msg_Parametros0)     \
    X(Msg_Parametros1)     \
    X(Msg_ZipSinRoms0)     \
    X(Msg_ZipSinRoms1)     \
    X(Msg_NoEXE1)          \
    X(Msg_NoDIR0)          \
    X(Msg_NoDIR1)          \
    X(Msg_Casillas0)       \
    X(Msg_Casillas1)       \
    X(Msg_NingunaROM0)     \
    X(Msg_NingunaROM1)     \
    X(Msg_CFGGrabada0)     \
    X(Msg_CFGGrabada1)     \
    X(Msg_SinCambios0)     \
    X(Msg_SinCambios1)     \
    X(Msg_GrabacionOK0)    \
    X(Msg_GrabacionOK1)    \
    X(Msg_NingunPCX0)      \
    X(Msg_NingunPCX1)      \
    X(Msg_NoEmuLD0)        \
    X(Msg_NoEmuLD1)        \
    X(Msg_EXT0)            \
    X(Msg_EXT1)            \
    X(Msg_YaAñadido0)      \
    X(Msg_YaAñadido1)      \
    X(Msg_Descripcion0)    \
    X(Msg_Descripcion1)    \
    X(Msg_ArchGrande0)     \
    X(Msg_ArchGrande1)     \
    X(Msg_AyudaNoEnc0)     \
    X(Msg_AyudaNoEnc1)     \
    X(Msg_CFGNoEnc0)       \
    X(Msg_CFGNoEnc1)       \
    X(Msg_IMGTransXX)      \
    X(Msg_IMGTrans1I)      \
    X(Msg_IMGTrans1D)      \
    X(Msg_IMGTransMI)      \
    X(Msg_IMGTransMD)      \
    X(Msg_NoDiscoX0)       \
    X(Msg_NoDiscoI1)       \
    X(Msg_NoDiscoD1)       \
    X(Msg_JuegoOpcion0)    \
    X(Msg_JuegoOpcion1)    \
    X(Msg_NoArranca0)      \
    X(Msg_NoExiste1)       \
    X(Msg_NoEjecutable1)   \
    X(Msg_FalloEmu0)       \
    X(Msg_FalloEmu1)       \
    X(Msg_NoLegible0)      \
    X(Msg_NoLegible1)      \
    X(Msg_IdiomaMalo0)     \
    X(Msg_IdiomaMalo1)     \
    X(TXT_Linea)           \
    X(Msg_NoAbre0)         \
    X(Msg_NoAbre1)         \
    X(Msg_IMGIlegible)     \
    X(Msg_IMGNoEscribe)    \
    X(Msg_IMGFalloConv)    \
    X(TXT_NoInstaladoI)    \
    X(TXT_NoInstaladoD)    \
    X(Msg_OtraCopia0)      \
    X(Msg_OtraCopia1)      \
    X(TXT_Extrayendo)      \
    X(Msg_NoGrabado0)      \
    X(Msg_NoGrabado1)      \
    X(Msg_IMGFallidas)     \
    X(TXT_AvisoHallado)    \
    X(Msg_NoGrabadoBD0)    \
    X(Msg_NoGrabadoBD1)    \
    X(Msg_BorrarROM0)      \
    X(Msg_BorrarROM1)      \
    X(Msg_NoPapelera0)     \
    X(Msg_NoPapelera1)     \
    X(Msg_NoCarpeta1)      \
    X(TXT_AvisoPreajuste)  \
    X(TXT_SinEmuladores)   \
    X(Msg_NoGuardable0)    \
    X(Msg_NoGuardNombre1)  \
    X(Msg_NoComillas1)     \
    X(Msg_NomNoValido0)    \
    X(Msg_SisNoValido1)    \
    X(Msg_EmuNoValido1)    \
    X(Msg_NomIlegible1)    \
    X(Msg_Cortado0)        \
    X(Msg_CortadoI1)       \
    X(Msg_CortadoD1)       \
    X(TXT_Importar)        \
    X(TXT_DesdeMAME)       \
    X(TXT_DesdeArchivo)    \
    X(TXT_Reemplazar)      \
    X(TXT_Cancelar)        \
    X(TXT_ImpLeidos)       \
    X(Msg_Importado0)      \
    X(Msg_ImpNombrados)    \
    X(Msg_ImpConservado)   \
    X(Msg_ImpSinFuente)    \
    X(Msg_ImpOmitidos)     \
    X(Msg_ImpCancelado0)   \
    X(Msg_ImpNada1)        \
    X(Msg_ImpFallo0)       \
    X(Msg_SinMAME1)        \
    X(Msg_ImpNoLista)      \
    X(Msg_ImpMalFormada)   \
    X(Msg_ImpEntidades)    \
    X(Msg_ImpCodif)        \
    X(Msg_ImpLarga)        \
    X(Msg_ImpGrande)       \
    X(Msg_ImpVacia)        \
    X(Msg_ImpCortada)      \
    X(TXT_TamanoVentana)   \
    X(TXT_LlenarPantalla)  \
    X(Msg_ZipAviso)        \
    X(Msg_ZipDanado)       \
    X(Msg_ZipNoEsta)       \
    X(Msg_ZipEscritura)    \
    X(Msg_ZipRechazado)    \
    X(Msg_ZipCifrado)      \
    X(Msg_ZipRuta)         \
    X(TXT_Partidas)        \
    X(TXT_TiempoJugado)    \
    X(TXT_UltimaPartida)   \
    X(TXT_VistaFavoritos)  \
    X(TXT_VistaRecientes)  \
    X(TXT_VistaMasJugado)  \
    X(TXT_CuentaVista)     \
    X(TXT_VistaVacia)      \
    X(Menu_Favorito)       \
    X(Menu_Ocultar)        \
    X(Menu_Mostrar)        \
    X(Menu_AlAzar)         \
    X(Menu_Vista)          \
    X(Msg_Ocultar0)        \
    X(Msg_Ocultar1)        \
    X(TXT_VerOcultos)      \
    X(Msg_FichasIlegible)  \
    X(Msg_FichasAjenas)    \
    X(Msg_QuitarFichas)    \
    X(TXT_DesdeFrontend)   \
    X(Msg_FichasImp0)      \
    X(Msg_FichasTomadas)   \
    X(Msg_FichasNoEstan)   \
    X(Msg_ImpNoFichas)     \
    X(Msg_OcultarBios0)    \
    X(Msg_OcultarBios1)    \
    X(Menu_Filtro)         \
    X(TXT_FiltroVacio)     \
    X(TXT_DeTotal)
// clang-format on

enum class Texto {
#define KV_ENUMERAR(clave) clave,
    KV_CLAVES_TEXTO(KV_ENUMERAR)
#undef KV_ENUMERAR
};

#define KV_CONTAR(clave) +1
inline constexpr int kNumTextos = 0 KV_CLAVES_TEXTO(KV_CONTAR);
#undef KV_CONTAR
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

// A report's lines, each a text and its count: "Named: 12".
[[nodiscard]] QString textoCuentas(const TextosIdioma &textos,
                                   std::initializer_list<std::pair<Texto, int>> cuentas);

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
