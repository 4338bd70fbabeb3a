#include "core/settings/textos.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr int kLongitudClave = 18;
constexpr int kInicioTexto = 20;

#define KV_NOMBRAR(clave) u"" #clave,
constexpr std::array<const char16_t *, kNumTextos> kClaves = {KV_CLAVES_TEXTO(KV_NOMBRAR)};
#undef KV_NOMBRAR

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
    {Texto::TXT_ImpLeidos, u"Leídos:"},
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
    {Texto::TXT_Partidas, u"Partidas: %1"},
    {Texto::TXT_TiempoJugado, u"Tiempo de juego: %1"},
    {Texto::TXT_UltimaPartida, u"Última partida: %1"},
    {Texto::TXT_VistaFavoritos, u"Favoritos"},
    {Texto::TXT_VistaRecientes, u"Recientes"},
    {Texto::TXT_VistaMasJugado, u"Más jugados"},
    {Texto::TXT_CuentaVista, u"%1: %2 de %3"},
    {Texto::TXT_VistaVacia, u"Ningún juego en esta vista"},
    {Texto::Menu_Favorito, u"&Favorito"},
    {Texto::Menu_Ocultar, u"&Ocultar el juego..."},
    {Texto::Menu_Mostrar, u"&Mostrar de nuevo el juego"},
    {Texto::Menu_AlAzar, u"Un juego al &azar"},
    {Texto::Menu_Vista, u"&Vista siguiente"},
    {Texto::Msg_Ocultar0, u"Ocultar un juego"},
    {Texto::Msg_Ocultar1, u"¿Ocultar en todas las vistas "},
    {Texto::TXT_VerOcultos, u"Mostrar los juegos ocultos"},
    {Texto::Msg_FichasIlegible,
     u"No se puede leer Kaveli.jug: los favoritos y las partidas de esta sesión no se guardarán."},
    {Texto::Msg_FichasAjenas, u"Hay líneas de Kaveli.jug que no se entienden: se conservan tal como están."},
    {Texto::Msg_QuitarFichas, u"¿Conservar sus favoritos y partidas, por si vuelve?"},
    {Texto::TXT_DesdeFrontend, u"Favoritos y partidas..."},
    {Texto::Msg_FichasImp0, u"Favoritos y partidas importados"},
    {Texto::Msg_FichasTomadas, u"Tomados:"},
    {Texto::Msg_FichasNoEstan, u"No están en la carpeta:"},
    {Texto::Msg_ImpNoFichas, u"No es un gamelist.xml, una lista de favoritos o de historial de RetroArch ni "
                             u"un archivo .tag de Attract-Mode:"},
    {Texto::Msg_OcultarBios0, u"Ocultar BIOS y dispositivos"},
    {Texto::Msg_OcultarBios1,
     u"¿Ocultar en todas las vistas los %1 juegos que la lista da como BIOS o dispositivos?"},
    {Texto::Menu_Filtro, u"&Filtrar la lista..."},
    {Texto::TXT_FiltroVacio, u"Ningún juego tiene estas palabras"},
    {Texto::TXT_DeTotal, u"%1 de %2"},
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

QString textoCuentas(const TextosIdioma &textos, std::initializer_list<std::pair<Texto, int>> cuentas)
{
    QStringList lineas;
    for (const auto &[clave, cuenta] : cuentas)
        lineas.append(textos[clave] + u' ' + QString::number(cuenta));
    return lineas.join(u'\n');
}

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
