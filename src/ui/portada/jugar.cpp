// Launching the selected game.
#include "ui/portada/portada.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/launch/descompresor.h"
#include "core/launch/lineacomando.h"
#include "core/modulo.h"
#include "core/platform/x11windows.h"
#include "ui/dialogs/caja.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Between two looks at the running program: long enough to leave the processor to the game,
// short enough for the information line and the finished window to follow at once.
constexpr int kPausaEsperaMs = 75;

Reemplazo preguntarReemplazo(QWidget *parent, const QString &archivo)
{
    QMessageBox box(QMessageBox::NoIcon, u"Extraer - El archivo ya existe"_s,
                    u"¿Sobreescribir "_s + archivo + u'?',
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Closing the box any other way replaces the file, as Yes does.
    box.setEscapeButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::No:
        return Reemplazo::No;
    case QMessageBox::Cancel:
        return Reemplazo::Ninguno;
    default:
        return Reemplazo::Si;
    }
}

// Unpacks and shows the failure number, as the launch expects.
void descomprimir(QWidget *parent, const QString &archivo, const QString &destino)
{
    const int resultado = DescomprimirZip(archivo, destino, 1, 0, 0, 1, 0, 0, [parent](const QString &a) {
        return preguntarReemplazo(parent, a);
    });
    if (resultado != unzip::Bien) {
        QMessageBox box(QMessageBox::NoIcon, u"Kavelinto v1.4"_s, QString::number(resultado), QMessageBox::Ok,
                        parent);
        box.exec();
    }
}

}  // namespace

Status Portada::EjecutaYEspera(const Programa &programa)
{
    QCoreApplication::processEvents();
    const QString titulo = modulo_.configuracion.MensajeFinDOS + u" - "_s + modulo_.NombrePrograma;
    return ejecutarYEsperar(programa, false, kPausaEsperaMs, [&] {
        colorearTexto(TXT_Info, Qt::black);
        LLena_INFO();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        cerrarVentanasConTitulo(titulo);
    });
}

void Portada::avisar(Texto titulo, Texto texto)
{
    Caja caja(modulo_, this);
    caja.setWindowTitle(modulo_.textos[titulo]);
    caja.disponer(Caja::Disposicion::AvisoVolver, modulo_.textos[texto], modulo_.textos[Texto::TXT_Aceptar],
                  modulo_.textos[Texto::TXT_Volver]);
    caja.exec();
    QCoreApplication::processEvents();
}

void Portada::Jugar()
{
    Modulo &m = modulo_;
    const QListWidgetItem *item = Lista1->currentItem();
    if (!item || item->text().isEmpty() || Combo2->currentIndex() < 0)
        return;
    const int s = sistemaSeleccionado();
    const int e = emuladorSeleccionado();
    m.TipoEmulador = tipoEmulador(m.catalogo.XDI[s][e]);
    colorearTexto(TXT_Info, QColor(kRojoOscuro));
    TXT_Info->setText(m.textos[Texto::TXT_Cargando].toUpper());
    const QString entrada = item->text();

    // From here a step that fails is passed over and the launch goes on.
    limpiarCarpeta(carpetaExtraccion());

    DatosLanzamiento d;
    d.tipo = m.TipoEmulador;
    d.EXE = valorLinea(m.catalogo.EXE[s][e]);
    m.NombrePrograma = nombreBase(nombreEjecutable(d.EXE));
    const QChar t = d.tipo;
    if (t >= u'5' && t <= u'8') {
        (void)EjecutaYEspera(construirLinea(d).programa);
    } else {
        const qsizetype slot = m.baseRoms.primeroPorDescripcion(entrada);
        d.descrito = slot >= 0;
        d.nombreJuego = (d.descrito ? m.baseRoms.registros().at(slot).Nombre : entrada).toLower();
        d.PAR1 = valorLinea(m.catalogo.PAR1[s][e]);
        d.PAR2 = valorLinea(m.catalogo.PAR2[s][e]);
        d.ROM = valorLinea(m.catalogo.ROM[s][e]);
        d.nombreEmulador = Combo2->currentText();
        if (const Result<QStringList> roms = leerArchivoRoms(m.carpetaPrograma); roms.ok())
            d.parametros = LeerParametros(roms.value(), d.nombreJuego);
        const QString carpeta = carpetaEmulador(d.EXE);
        const auto iniciar = [&] {
            QDir::setCurrent(carpeta);
            (void)EjecutaYEspera(construirLinea(d).programa);
        };

        if (t == u'0' && esJuegoComprimido(d.nombreJuego)) {
            const QString extraccion = carpetaExtraccion();
            if (crearCarpetaPropia(extraccion)) {
                descomprimir(this, resolvePath(d.ROM + d.nombreJuego), extraccion);
                QStringList patrones;
                for (const QString &p : m.catalogo.Extensiones[s])
                    patrones.append(p);
                d.archivoDescomprimido = elegirArchivoDescomprimido(extraccion, patrones);
            }
            if (d.archivoDescomprimido.isEmpty())
                avisar(Texto::Msg_ZipSinRoms0, Texto::Msg_ZipSinRoms1);
            else
                iniciar();
            limpiarCarpeta(extraccion);
        } else if (t == u'2') {
            const QString nombreCarpeta = d.descrito ? d.nombreJuego : nombreBase(d.nombreJuego);
            const QString carpetaJuego = carpeta + nombreCarpeta;
            // The game folder lies inside the emulator folder: a name that would lead elsewhere
            // unpacks nothing. A folder that was there before (the emulator's own "cfg", say) is
            // unpacked into, asking before any file is replaced, but keeps its files afterwards.
            const bool valida = !nombreCarpeta.isEmpty() && !nombreCarpeta.contains(kSep) &&
                                nombreCarpeta != u"." && nombreCarpeta != u"..";
            const bool creada = valida && QDir().mkdir(carpetaJuego);
            if (valida)
                descomprimir(this, resolvePath(d.ROM + nombreCarpeta + u".zip"_s), carpetaJuego);
            iniciar();
            if (creada)
                limpiarCarpeta(carpetaJuego);
        } else if (t >= u'0' && t <= u'3') {
            iniciar();
        }
    }

    colorearTexto(TXT_Info, QApplication::palette().color(QPalette::WindowText));
    const QList<QListWidgetItem *> again = Lista1->findItems(entrada, Qt::MatchExactly);
    Lista1->setCurrentItem(again.isEmpty() ? nullptr : again.first());
    Lista1->setFocus();
    if (!Lista1->currentItem())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
}

}  // namespace kv
