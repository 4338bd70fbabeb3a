// The game list and the information line.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/roms/infolinea.h"
#include "ui/dialogs/aumento.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The progress labels need not repaint more often than a screen refreshes.
constexpr qint64 kIntervaloProgresoMs = 16;

// What each list entry keeps beside its text.
constexpr int kRolArchivo = Qt::UserRole;
constexpr int kRolNombre = Qt::UserRole + 1;
constexpr int kRolNativo = Qt::UserRole + 2;

}  // namespace

void Portada::Llena_Lista()
{
    Modulo &m = modulo_;
    m.baseRoms.vaciar();
    if (Combo2->currentText().isEmpty())
        return;

    bloquearAcciones(true);
    Lista1->clear();

    ResultadoLista resultado;
    if (const Result<QStringList> roms = leerArchivoRoms(m.carpetaPrograma); roms.ok()) {
        m.baseRoms.CargarSeccion(roms.value(), Combo1->currentText());
        m.NumeroDirectorios = 0;
        mostrarNegro();
        resultado = escanearJuegos();
        mostrarJuegos(resultado);
    }

    colorearTexto(TXT_Info, Qt::black);
    bloquearAcciones(false);
    m.NumeroRoms = resultado.NumeroRoms;
    if (m.NumeroRoms == 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
}

void Portada::bloquearAcciones(bool bloquear)
{
    for (QWidget *w : controlesDeAccion())
        w->setEnabled(!bloquear);
    // The screenshot takes no click meanwhile but keeps its colours, which a disabled picture
    // loses: the television does not turn grey while a long list fills.
    Graf_Imagen->setAttribute(Qt::WA_TransparentForMouseEvents, bloquear);
    if (bloquear)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

ResultadoLista Portada::escanearJuegos()
{
    Modulo &m = modulo_;
    const int s = sistemaSeleccionado();
    const Emulador emulador = m.catalogo.emulador(s, emuladorSeleccionado());
    m.TipoEmulador = emulador.tipo;
    PeticionLista peticion{emulador.tipo, emulador.ROM, m.catalogo.patrones(s), {}};
    for (const QString &filtro : m.configuracion.FiltrosDirectorios.mid(0, 11))
        peticion.filtros.append(filtro.toUpper());

    const QString palabra = m.textos[Texto::TXT_Directorios];
    const QLocale locale = QLocale::system();
    const auto mostrar = [&](const ProgresoLista &p) {
        TXT_Info->setText(p.entrada);
        TXT_InfoRoms->setText(emulador.tipo.carpeta() ? textoInfoDirectorios(p, palabra)
                                                      : textoInfoRoms(p, locale));
    };
    colorearTexto(TXT_Info, QColor(kRojoOscuro));
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoLista resultado = escanearRoms(peticion, m.baseRoms, [&](const ProgresoLista &p) {
        if (reloj.elapsed() < kIntervaloProgresoMs)
            return;
        reloj.restart();
        mostrar(p);
        QCoreApplication::processEvents();
    });
    if (!resultado.entradas.isEmpty())
        mostrar(resultado.ultimo);
    else if (emulador.tipo.carpeta())
        TXT_InfoRoms->setText(textoInfoDirectorios(resultado.ultimo, palabra));
    return resultado;
}

void Portada::mostrarJuegos(const ResultadoLista &resultado)
{
    // The list keeps its entries in alphabetical order ignoring case.
    QList<EntradaJuego> entradas = resultado.entradas;
    std::stable_sort(entradas.begin(), entradas.end(), [](const EntradaJuego &a, const EntradaJuego &b) {
        return a.texto.compare(b.texto, Qt::CaseInsensitive) < 0;
    });
    for (const EntradaJuego &e : entradas) {
        auto *item = new QListWidgetItem(e.texto);
        item->setData(kRolArchivo, e.archivo);
        item->setData(kRolNombre, e.nombre);
        if (!e.nativo.isEmpty())
            item->setData(kRolNativo, e.nativo);
        Lista1->addItem(item);
    }
    modulo_.NumeroDirectorios = resultado.NumeroDirectorios;
    if (Lista1->count() > 0)
        seleccionarEntrada(modulo_.seleccion.entradaTrasRecarga());
}

std::optional<EntradaJuego> Portada::juegoSeleccionado() const
{
    const QListWidgetItem *item = Lista1->currentItem();
    if (!item)
        return std::nullopt;
    return EntradaJuego{item->text(), item->data(kRolArchivo).toString(), item->data(kRolNombre).toString(),
                        item->data(kRolNativo).toByteArray()};
}

void Portada::seleccionarEntrada(const std::optional<QString> &archivo)
{
    int fila = 0;
    if (archivo) {
        // By the file, not the text: two games may show the same description.
        fila = -1;
        for (int i = 0; i < Lista1->count() && fila < 0; ++i) {
            if (Lista1->item(i)->data(kRolArchivo).toString() == *archivo)
                fila = i;
        }
    }
    Lista1->setCurrentRow(fila);
}

void Portada::LLena_INFO()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (!juego || !emulador)
        return;
    m.TipoEmulador = emulador->tipo;
    if (const std::optional<QString> linea =
            LineaInfo(*juego, emulador->tipo, emulador->ROM, QLocale::system()))
        TXT_Info->setText(*linea);
}

}  // namespace kv
