// The drop-downs, the game list and the information line.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/roms/infolinea.h"
#include "core/roms/listaroms.h"
#include "ui/dialogs/aumento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The progress labels need not repaint more often than a screen refreshes.
constexpr qint64 kIntervaloProgresoMs = 16;

void llenarCombo(QComboBox *combo, const QList<EntradaCombo> &entradas)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const EntradaCombo &e : entradas)
        combo->addItem(e.nombre, e.valor);
    combo->setCurrentIndex(-1);
}

}  // namespace

int Portada::sistemaSeleccionado() const
{
    return Combo1->currentIndex() < 0 ? -1 : Combo1->currentData().toInt();
}

int Portada::emuladorSeleccionado() const
{
    return Combo2->currentIndex() < 0 ? -1 : Combo2->currentData().toInt() + 1;
}

void Portada::Llena_Combos()
{
    Modulo &m = modulo_;
    const bool completo = m.SoloTablas == 0;
    if (completo) {
        llenarCombo(Combo1, {});
        llenarCombo(Combo2, {});
        m.ClicSistemaActivo = 0;
        m.ClicEmuladorActivo = 0;
    }
    // A failure leaves what was loaded before it and fills no drop-down, without a message.
    if (!m.catalogo.cargarArchivo(m.carpetaPrograma, m.ModoBaseDatos == 1).ok() || !completo ||
        m.catalogo.NumSistemas == 0)
        return;

    llenarCombo(Combo1, entradasSistemas(m.catalogo));
    // A position the drop-down lacks (a stale settings file) selects the first system and
    // no emulator.
    const Result<int> ultimoSistema = valorNumerico(m.configuracion.UltimoSistema);
    const int sistema = ultimoSistema.ok() ? ultimoSistema.value() : 0;
    Combo1->setCurrentIndex(sistema >= 0 && sistema < Combo1->count() ? sistema : 0);
    LlenaEmuladores();
    const Result<int> ultimoEmulador = valorNumerico(m.configuracion.UltimoEmulador);
    const int emulador = ultimoEmulador.ok() ? ultimoEmulador.value() : kSinEmuladorSeleccionado;
    if (emulador != kSinEmuladorSeleccionado && emulador >= 0 && emulador < Combo2->count())
        Combo2->setCurrentIndex(emulador);
    m.ClicSistemaActivo = 1;
    m.ClicEmuladorActivo = 1;
}

void Portada::LlenaEmuladores()
{
    llenarCombo(Combo2, entradasEmuladores(modulo_.catalogo, sistemaSeleccionado()));
}

void Portada::Llena_Lista()
{
    Modulo &m = modulo_;
    m.baseRoms.vaciar();
    if (Combo2->currentText().isEmpty())
        return;

    const QList<QWidget *> controles = controlesDeAccion();
    for (QWidget *w : controles)
        w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Lista1->clear();

    ResultadoLista resultado;
    const Result<QStringList> roms = leerArchivoRoms(m.carpetaPrograma);
    if (roms.ok()) {
        m.baseRoms.CargarSeccion(roms.value(), Combo1->currentText());
        m.NumeroDirectorios = 0;
        mostrarNegro();

        const int s = sistemaSeleccionado();
        const int e = emuladorSeleccionado();
        m.TipoEmulador = tipoEmulador(m.catalogo.XDI[s][e]);
        PeticionLista peticion{m.TipoEmulador, valorLinea(m.catalogo.ROM[s][e]), {}, {}};
        for (const QString &patron : m.catalogo.Extensiones[s])
            peticion.patrones.append(patron);
        for (const QString &filtro : m.configuracion.FiltrosDirectorios.mid(0, 11))
            peticion.filtros.append(filtro.toUpper());

        const bool carpetas = grupoTipo(m.TipoEmulador) == GrupoTipo::Carpetas;
        const QString palabra = m.textos[Texto::TXT_Directorios];
        const QLocale locale = QLocale::system();
        const auto mostrar = [&](const ProgresoLista &p) {
            TXT_Info->setText(p.entrada);
            TXT_InfoRoms->setText(carpetas ? textoInfoDirectorios(p, palabra) : textoInfoRoms(p, locale));
        };
        colorearTexto(TXT_Info, QColor(kRojoOscuro));
        QElapsedTimer reloj;
        reloj.start();
        resultado = escanearRoms(peticion, m.baseRoms, [&](const ProgresoLista &p) {
            if (reloj.elapsed() < kIntervaloProgresoMs)
                return;
            reloj.restart();
            mostrar(p);
            QCoreApplication::processEvents();
        });
        if (!resultado.entradas.isEmpty())
            mostrar(resultado.ultimo);
        else if (carpetas)
            TXT_InfoRoms->setText(textoInfoDirectorios(resultado.ultimo, palabra));

        // The list keeps its entries in alphabetical order ignoring case.
        QStringList entradas = resultado.entradas;
        std::stable_sort(entradas.begin(), entradas.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        Lista1->addItems(entradas);
        m.NumeroDirectorios = resultado.NumeroDirectorios;

        if (Lista1->count() > 0) {
            int fila = 0;
            if (m.SaliendoDeBaseDatos == 1) {
                const QList<QListWidgetItem *> guardada = Lista1->findItems(m.RomGuardada, Qt::MatchExactly);
                fila = guardada.isEmpty() ? -1 : Lista1->row(guardada.first());
            }
            Lista1->setCurrentRow(fila);
        }
    }

    colorearTexto(TXT_Info, Qt::black);
    for (QWidget *w : controles)
        w->setEnabled(true);
    QApplication::restoreOverrideCursor();
    m.NumeroRoms = resultado.NumeroRoms;
    if (m.NumeroRoms == 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
}

void Portada::LLena_INFO()
{
    Modulo &m = modulo_;
    const QListWidgetItem *item = Lista1->currentItem();
    const int s = sistemaSeleccionado();
    const int e = emuladorSeleccionado();
    if (!item || s < 0 || e < 0)
        return;
    m.TipoEmulador = tipoEmulador(m.catalogo.XDI[s][e]);
    const std::optional<QString> linea = LineaInfo(item->text(), m.baseRoms, m.TipoEmulador,
                                                   valorLinea(m.catalogo.ROM[s][e]), QLocale::system());
    if (linea)
        TXT_Info->setText(*linea);
}

void Portada::clicSistema()
{
    Modulo &m = modulo_;
    if (m.ClicSistemaActivo != 1 || Combo1->currentIndex() < 0)
        return;
    if (m.ModoBaseDatos == 0 && !Lista1->currentItem())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
    llenarCombo(Combo2, {});
    QCoreApplication::processEvents();
    LlenaEmuladores();
    if (Combo2->count() == Catalogo::kSlots - 1)
        return;
    if (Combo2->count() == 1)
        Combo2->setCurrentIndex(0);
    if (Combo2->currentIndex() < 0) {
        Lista1->clear();
        if (m.SaliendoDeBaseDatos == 0)
            TXT_InfoRoms->setText(m.textos[Texto::TXT_EmuNoSelec]);
        TXT_Boton->setText(u"-----"_s);
        if (m.ModoBaseDatos == 0)
            TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
        mostrarNegro();
        // An empty ROM line, so that choosing the earlier emulator again lists its games.
        if (m.PosRutaRom == 2)
            m.PosRutaRom = 0;
        m.UltimasRutasRom[++m.PosRutaRom].clear();
        if (m.PosRutaRom == 2)
            m.PosRutaRom = 0;
    }
    if (Combo1->currentIndex() < 0 && Combo2->currentIndex() < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    Combo1->setFocus();
}

void Portada::clicEmulador()
{
    Modulo &m = modulo_;
    const bool hayEmulador = Combo2->currentIndex() >= 0;
    if (hayEmulador)
        m.TipoEmulador = tipoEmulador(m.catalogo.XDI[sistemaSeleccionado()][emuladorSeleccionado()]);
    if (Combo1->currentIndex() < 0 || !hayEmulador) {
        TXT_Boton->setText(u"-----"_s);
    } else if (!Check1->isChecked()) {
        const QChar t = m.TipoEmulador;
        if (t >= u'5' && t <= u'8')
            TXT_Boton->setText(m.textos[Texto::TXT_Cargar]);
        else if (t >= u'0' && t <= u'3')
            TXT_Boton->setText(m.textos[Texto::TXT_Jugar]);
    }
    if (m.ModoBaseDatos == 1) {
        TXT_InfoRoms->setText(!hayEmulador && Lista1->currentItem() ? m.textos[Texto::TXT_EmuNoSelec]
                                                                    : u"..."_s);
        return;
    }
    if (m.ClicEmuladorActivo == 0 || !hayEmulador)
        return;
    if (m.ForzarLista == 1) {
        QCoreApplication::processEvents();
        Llena_Lista();
        return;
    }
    m.UltimasRutasRom[++m.PosRutaRom] =
        m.catalogo.ROM[sistemaSeleccionado()][emuladorSeleccionado()].toUpper();
    if (m.PosRutaRom == 2)
        m.PosRutaRom = 0;
    if (m.UltimasRutasRom[1] == m.UltimasRutasRom[2]) {
        // The same ROM folder as the emulator chosen before: the list stays.
        if (!Lista1->currentItem())
            TXT_InfoRoms->setText(kInfoRomsVacio);
        return;
    }
    QCoreApplication::processEvents();
    Llena_Lista();
    Combo2->setFocus();
    if (m.NumeroRoms == 0)
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
}

}  // namespace kv
