#include "core/settings/textos.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr int kLongitudClave = 18;
constexpr int kInicioTexto = 20;

constexpr std::array<const char16_t *, kNumTextos> kClaves = {
    u"TXT_Describir",
    u"TXT_Borrar",
    u"TXT_VerAyuda",
    u"TXT_VerConfig",
    u"TXT_Configurar",
    u"TXT_Opciones",
    u"TXT_Utilidades",
    u"TXT_Ayuda",
    u"TXT_AcercaDe",
    u"Menu_Describir",
    u"Menu_Borrar",
    u"Menu_Parametros",
    u"TXT_Volver",
    u"Msg_NoEXE0",
    u"TXT_NingunaROM",
    u"TXT_Cargando",
    u"TXT_BaseDeDatos",
    u"TXT_EmuNoSelec",
    u"TXT_Directorios",
    u"TXT_Jugar",
    u"TXT_Cargar",
    u"TXT_Grabar",
    u"TXT_Aceptar",
    u"TXT_TituloCFG1",
    u"TXT_Escoge",
    u"TXT_Sistemas",
    u"TXT_Emuladores",
    u"TXT_Sevaaañadir",
    u"TXT_Añadir",
    u"TXT_Extensiones",
    u"TXT_Leyenda",
    u"TXT_TituloCFG2",
    u"TXT_Examinar",
    u"TXT_CFGDe",
    u"TXT_CFGGeneral",
    u"TXT_EXE",
    u"TXT_ROM",
    u"TXT_IMG",
    u"TXT_PAR",
    u"TXT_Especial",
    u"TXT_1DIR",
    u"TXT_Comp",
    u"TXT_AutoComp",
    u"TXT_SoloEXE",
    u"TXT_AvisoNuevo",
    u"TXT_AvisoTipo0",
    u"TXT_AvisoTipo1",
    u"TXT_TituloOp1",
    u"TXT_Editor",
    u"TXT_Idioma",
    u"TXT_InfoLNG",
    u"TXT_EditarLNG",
    u"TXT_EditorDOS",
    u"TXT_EditorWIN",
    u"Boton_CFGAv",
    u"TXT_TituloOp2",
    u"TXT_Guardar",
    u"TXT_GuardarAviso",
    u"TXT_Filtros",
    u"TXT_FinDOS",
    u"TXT_FinDOSAviso",
    u"TXT_TituloUtil",
    u"TXT_Convertir",
    u"Msg_BorrarEmu0",
    u"Msg_BorrarEmu1",
    u"Msg_BorrarSis0",
    u"Msg_BorrarSis1",
    u"Msg_AñadirEmu0",
    u"Msg_AñadirEmu1",
    u"Msg_AñadirSis0",
    u"Msg_AñadirSis1",
    u"Msg_NuevaWWW0",
    u"Msg_NuevaWWW1",
    u"Msg_NuevaWWWROMS0",
    u"Msg_NuevaWWWROMS1",
    u"Msg_EmuYaAñadido0",
    u"Msg_EmuYaAñadido1",
    u"Msg_SisYaAñadido0",
    u"Msg_SisYaAñadido1",
    u"Msg_EmuNoWeb0",
    u"Msg_EmuNoWeb1",
    u"Msg_SisNoWeb0",
    u"Msg_SisNoWeb1",
    u"Msg_Parametros0",
    u"Msg_Parametros1",
    u"Msg_ZipSinRoms0",
    u"Msg_ZipSinRoms1",
    u"Msg_NoEXE1",
    u"Msg_NoDIR0",
    u"Msg_NoDIR1",
    u"Msg_Casillas0",
    u"Msg_Casillas1",
    u"Msg_NingunaROM0",
    u"Msg_NingunaROM1",
    u"Msg_CFGGrabada0",
    u"Msg_CFGGrabada1",
    u"Msg_SinCambios0",
    u"Msg_SinCambios1",
    u"Msg_GrabacionOK0",
    u"Msg_GrabacionOK1",
    u"Msg_NingunPCX0",
    u"Msg_NingunPCX1",
    u"Msg_NoEmuLD0",
    u"Msg_NoEmuLD1",
    u"Msg_EXT0",
    u"Msg_EXT1",
    u"Msg_YaAñadido0",
    u"Msg_YaAñadido1",
    u"Msg_Descripcion0",
    u"Msg_Descripcion1",
    u"Msg_ArchGrande0",
    u"Msg_ArchGrande1",
    u"Msg_AyudaNoEnc0",
    u"Msg_AyudaNoEnc1",
    u"Msg_CFGNoEnc0",
    u"Msg_CFGNoEnc1",
    u"Msg_IMGTransXX",
    u"Msg_IMGTrans1I",
    u"Msg_IMGTrans1D",
    u"Msg_IMGTransMI",
    u"Msg_IMGTransMD",
    u"Msg_NoDiscoX0",
    u"Msg_NoDiscoI1",
    u"Msg_NoDiscoD1",
    u"Msg_JuegoOpcion0",
    u"Msg_JuegoOpcion1",
    u"Msg_NoArranca0",
    u"Msg_NoExiste1",
    u"Msg_NoEjecutable1",
    u"Msg_FalloEmu0",
    u"Msg_FalloEmu1",
    u"Msg_NoLegible0",
    u"Msg_NoLegible1",
    u"Msg_IdiomaMalo0",
    u"Msg_IdiomaMalo1",
    u"TXT_Linea",
    u"Msg_NoAbre0",
    u"Msg_NoAbre1",
    u"Msg_IMGIlegible",
    u"Msg_IMGNoEscribe",
    u"Msg_IMGFalloConv",
    u"TXT_NoInstaladoI",
    u"TXT_NoInstaladoD",
    u"Msg_OtraCopia0",
    u"Msg_OtraCopia1",
    u"TXT_Extrayendo",
    u"Msg_NoGrabado0",
    u"Msg_NoGrabado1",
    u"Msg_IMGFallidas",
    u"TXT_AvisoHallado",
    u"Msg_NoGrabadoBD0",
    u"Msg_NoGrabadoBD1",
    u"Msg_BorrarROM0",
    u"Msg_BorrarROM1",
    u"Msg_NoPapelera0",
    u"Msg_NoPapelera1",
    u"Msg_NoCarpeta1",
    u"TXT_AvisoPreajuste",
    u"TXT_SinEmuladores",
    u"Msg_NoGuardable0",
    u"Msg_NoGuardNombre1",
    u"Msg_NoComillas1",
    u"Msg_NomNoValido0",
    u"Msg_SisNoValido1",
    u"Msg_EmuNoValido1",
    u"Msg_NomIlegible1",
    u"Msg_Cortado0",
    u"Msg_CortadoI1",
    u"Msg_CortadoD1",
    u"TXT_Importar",
    u"TXT_DesdeMAME",
    u"TXT_DesdeArchivo",
    u"TXT_Reemplazar",
    u"TXT_Cancelar",
    u"Msg_Importado0",
    u"Msg_ImpNombrados",
    u"Msg_ImpConservado",
    u"Msg_ImpSinFuente",
    u"Msg_ImpOmitidos",
    u"Msg_ImpCancelado0",
    u"Msg_ImpNada1",
    u"Msg_ImpFallo0",
    u"Msg_SinMAME1",
    u"Msg_ImpNoLista",
    u"Msg_ImpMalFormada",
    u"Msg_ImpEntidades",
    u"Msg_ImpCodif",
    u"Msg_ImpLarga",
    u"Msg_ImpGrande",
    u"Msg_ImpVacia",
    u"Msg_ImpCortada",
    u"TXT_TamanoVentana",
    u"TXT_LlenarPantalla",
    u"Msg_ZipAviso",
    u"Msg_ZipDanado",
    u"Msg_ZipNoEsta",
    u"Msg_ZipEscritura",
    u"Msg_ZipRechazado",
    u"Msg_ZipCifrado",
    u"Msg_ZipRuta",
};

// The built-in texts of this program's own keys.
constexpr std::pair<Texto, const char16_t *> kTextosPropios[] = {
    {Texto::Msg_JuegoOpcion0, u"Nombre no válido"},
    {Texto::Msg_JuegoOpcion1, u"Empieza por guion y sería una opción: no se inicia."},
    {Texto::Msg_NoArranca0, u"No se puede iniciar"},
    {Texto::Msg_NoExiste1, u"Este programa no existe:"},
    {Texto::Msg_NoEjecutable1, u"Este programa no se puede ejecutar (¿le falta el permiso de ejecución?):"},
    {Texto::Msg_FalloEmu0, u"El emulador ha fallado"},
    {Texto::Msg_FalloEmu1, u"El emulador terminó con el código"},
    {Texto::Msg_NoLegible0, u"No se puede leer"},
    {Texto::Msg_NoLegible1, u"Este archivo existe, pero no se puede leer:"},
    {Texto::Msg_IdiomaMalo0, u"Idioma sin cambiar"},
    {Texto::Msg_IdiomaMalo1,
     u"Este archivo de idioma no se puede cargar; el programa sigue con el idioma que tenía:"},
    {Texto::TXT_Linea, u"línea"},
    {Texto::Msg_NoAbre0, u"No se puede abrir"},
    {Texto::Msg_NoAbre1, u"Ningún programa del escritorio ha podido abrir esto:"},
    {Texto::Msg_IMGIlegible, u"Motivo: una captura PCX no se puede leer."},
    {Texto::Msg_IMGNoEscribe, u"Motivo: en la carpeta de capturas no se puede escribir."},
    {Texto::Msg_IMGFalloConv, u"Motivo: el conversor no ha podido convertir una captura."},
    {Texto::TXT_NoInstaladoI, u"No está instalado: lo proporciona el paquete"},
    {Texto::TXT_NoInstaladoD, u"de Debian"},
    {Texto::Msg_OtraCopia0, u"Kavelinto ya está abierto"},
    {Texto::Msg_OtraCopia1,
     u"Otra copia del programa está usando esta carpeta. Ciérrela antes de abrir otra."},
    {Texto::TXT_Extrayendo, u"DESCOMPRIMIENDO"},
    {Texto::Msg_NoGrabado0, u"No se ha grabado"},
    {Texto::Msg_NoGrabado1, u"No se pudo grabar la configuración; sigue igual."},
    {Texto::Msg_IMGFallidas, u"Capturas que no se han podido convertir (siguen en PCX):"},
    {Texto::TXT_AvisoHallado,
     u"El programa del emulador está instalado en este equipo: ya está escrito arriba."},
    {Texto::Msg_NoGrabadoBD0, u"No se ha grabado"},
    {Texto::Msg_NoGrabadoBD1, u"No se grabaron sistemas ni emuladores."},
    {Texto::Msg_BorrarROM0, u"Borrar la ROM"},
    {Texto::Msg_BorrarROM1, u"¿Enviar a la papelera "},
    {Texto::Msg_NoPapelera0, u"No se ha borrado"},
    {Texto::Msg_NoPapelera1, u"No se ha podido enviar a la papelera; la ROM sigue donde estaba."},
    {Texto::Msg_NoCarpeta1, u"Esta carpeta no existe:"},
    {Texto::TXT_AvisoPreajuste,
     u"Valores iniciales tomados de Kaveli.pre para este emulador: revísalos y graba."},
    {Texto::TXT_SinEmuladores, u"Para empezar, pulsa «Configurar emuladores»."},
    {Texto::Msg_NoGuardable0, u"No se ha guardado"},
    {Texto::Msg_NoGuardNombre1, u"Kaveli.rom no admite este nombre: renómbralo."},
    {Texto::Msg_NoComillas1, u"Sin comillas dobles (\"): usa ' en su lugar."},
    {Texto::Msg_NomNoValido0, u"Nombre no permitido"},
    {Texto::Msg_SisNoValido1, u"Sin \" ni comas; ni ' [ o Parametros al inicio."},
    {Texto::Msg_EmuNoValido1, u"Sin comillas dobles (\") ni comas."},
    {Texto::Msg_NomIlegible1, u"Nombre no UTF-8: renómbralo."},
    {Texto::Msg_Cortado0, u"Texto cortado"},
    {Texto::Msg_CortadoI1, u"Solo caben"},
    {Texto::Msg_CortadoD1, u"caracteres: el resto se ha quedado fuera."},
    {Texto::TXT_Importar, u"Importar nombres de juegos de:"},
    {Texto::TXT_DesdeMAME, u"MAME"},
    {Texto::TXT_DesdeArchivo, u"Archivo..."},
    {Texto::TXT_Reemplazar, u"Reemplazar descripciones existentes"},
    {Texto::TXT_Cancelar, u"Cancelar"},
    {Texto::Msg_Importado0, u"Nombres importados"},
    {Texto::Msg_ImpNombrados, u"Con nombre:"},
    {Texto::Msg_ImpConservado, u"Conservados:"},
    {Texto::Msg_ImpSinFuente, u"No están en la lista:"},
    {Texto::Msg_ImpOmitidos, u"Omitidos:"},
    {Texto::Msg_ImpCancelado0, u"Importación cancelada"},
    {Texto::Msg_ImpNada1, u"No se ha escrito nada."},
    {Texto::Msg_ImpFallo0, u"Nombres no importados"},
    {Texto::Msg_SinMAME1, u"No se encuentra MAME: elige un archivo."},
    {Texto::Msg_ImpNoLista, u"No es una lista de MAME, un DAT, un gamelist.xml ni una romlist."},
    {Texto::Msg_ImpMalFormada, u"El XML no está bien formado:"},
    {Texto::Msg_ImpEntidades, u"Declara entidades XML, que no se leen."},
    {Texto::Msg_ImpCodif, u"Está en una codificación que no se lee:"},
    {Texto::Msg_ImpLarga,
     u"Tiene una línea o un elemento mucho más largo que en cualquier lista de nombres."},
    {Texto::Msg_ImpGrande, u"Pasa de 1 GB, mucho más que cualquier lista de nombres."},
    {Texto::Msg_ImpVacia, u"El archivo está vacío."},
    {Texto::Msg_ImpCortada, u"La lista se acaba antes de su final: el archivo está incompleto."},
    {Texto::TXT_TamanoVentana, u"Tamaño de la ventana (desde el próximo arranque):"},
    {Texto::TXT_LlenarPantalla, u"Llenar la pantalla"},
    {Texto::Msg_ZipAviso,
     u"Se han dejado fuera archivos del comprimido: enlaces o nombres que salen de la carpeta."},
    {Texto::Msg_ZipDanado, u"El comprimido está dañado o no es un archivo zip ni 7z."},
    {Texto::Msg_ZipNoEsta, u"No se encuentra el comprimido."},
    {Texto::Msg_ZipEscritura, u"No se han podido escribir los archivos descomprimidos en la carpeta."},
    {Texto::Msg_ZipRechazado,
     u"No se ha descomprimido: dejaría el disco demasiado lleno o tiene más archivos o "
     u"carpetas que cualquier juego."},
    {Texto::Msg_ZipCifrado,
     u"Un archivo del comprimido está cifrado: Kavelinto no descomprime con contraseña."},
    {Texto::Msg_ZipRuta,
     u"No se ha descomprimido: un archivo está en más carpetas anidadas o tiene un nombre "
     u"más largo de lo que necesita cualquier juego."},
};

constexpr std::array<const char16_t *, kNumTextosDirectos> kTextosDisenados = {
    u"Describir",
    u"Borrar",
    u"Ver ayuda del emu.",
    u"Ver config. del emu.",
    u"Configurar emuladores",
    u"Opciones del programa",
    u"Utilidades",
    u"Ayuda",
    u"Acerca...",
    u"Poner una &descripción",
    u"&Borrar la ROM",
    u"&Añadir parámetros específicos",
};

// Each key's 18-character form ("TXT_Volver........"), for one lookup per line.
const QHash<QString, Texto> &clavesPorForma()
{
    static const QHash<QString, Texto> table = [] {
        QHash<QString, Texto> h;
        for (int i = 0; i < kNumTextos; ++i) {
            const QString clave = QString::fromUtf16(kClaves[static_cast<size_t>(i)]);
            h.insert(clave.leftJustified(kLongitudClave, u'.'), static_cast<Texto>(i));
        }
        return h;
    }();
    return table;
}

}  // namespace

QString nombreClave(Texto t)
{
    return QString::fromUtf16(kClaves[static_cast<size_t>(t)]);
}

TextosIdioma::TextosIdioma()
{
    for (int i = 0; i < kNumTextosDirectos; ++i)
        textos_[static_cast<size_t>(i)] = QString::fromUtf16(kTextosDisenados[static_cast<size_t>(i)]);
    for (const auto &[texto, propio] : kTextosPropios)
        set(texto, QString::fromUtf16(propio));
}

qsizetype TextosIdioma::primeraLineaRota(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(u'\'') && lines.at(i).size() <= kInicioTexto)
            return i;
    }
    return -1;
}

Status TextosIdioma::leer(const QStringList &lines)
{
    const QHash<QString, Texto> &claves = clavesPorForma();
    const qsizetype rota = primeraLineaRota(lines);
    for (const QString &line : rota < 0 ? lines : lines.mid(0, rota)) {
        if (line.startsWith(u'\''))
            continue;
        const auto it = claves.constFind(line.left(kLongitudClave));
        if (it != claves.constEnd())
            set(it.value(), line.mid(kInicioTexto, line.size() - kInicioTexto - 1));
    }
    if (rota >= 0)
        return Failure{err::InvalidCall, u"language line too short: "_s + lines.at(rota)};
    return Status::success();
}

namespace {

Result<QStringList> leerArchivoIdioma(const QString &carpetaPrograma, const QString &archivoIdioma)
{
    if (archivoIdioma.isEmpty())
        return Failure{err::FileNotFound, u"no language file named"_s};
    return readTextLines(resolvePath(carpetaPrograma + kSep + archivoIdioma));
}

}  // namespace

Status cargarIdioma(const QString &carpetaPrograma, const QString &archivoIdioma, TextosIdioma &textos)
{
    const Result<QStringList> lines = leerArchivoIdioma(carpetaPrograma, archivoIdioma);
    if (!lines.ok())
        return lines.failure();
    return textos.leer(lines.value());
}

std::optional<IdiomaRechazado> cambiarIdioma(const QString &carpetaPrograma, const QString &archivoIdioma,
                                             TextosIdioma &textos)
{
    const Result<QStringList> lines = leerArchivoIdioma(carpetaPrograma, archivoIdioma);
    if (!lines.ok())
        return IdiomaRechazado{lines.failure(), 0, {}};
    if (const qsizetype rota = TextosIdioma::primeraLineaRota(lines.value()); rota >= 0)
        return IdiomaRechazado{Failure{err::InvalidCall, archivoIdioma}, rota + 1, lines.value().at(rota)};
    // Every line splits, so the whole file applies.
    (void)textos.leer(lines.value());
    return std::nullopt;
}

}  // namespace kv
