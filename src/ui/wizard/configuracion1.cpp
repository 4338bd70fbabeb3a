/*
 * A wizard's first step: one list of the systems in the master database and, beside it, a list of
 * the chosen system's emulators, with small buttons that add or remove either, change a system's
 * extensions or web address, or change an emulator's web address. Each change goes through
 * trasOperacion, and only when it reports success are the lists refilled and the affected names
 * selected again. Llena_Configuracion1 reloads base_ and, when asked, rebuilds both lists;
 * Lista1Activa keeps clicLista1 from running while Lista1 is being cleared and filled. ejecutar
 * shows this step and opens step 2 for the chosen pair, coming back here whenever step 2 is left.
 */
#include "ui/wizard/configuracion1.h"

#include "core/catalogue/configurar.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/fichas.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Small square button on the row under the list captions: 300 x 285 twips at top 450 makes 20 x 19
// logical pixels at y 30, with `left` giving its x.
QPushButton *botonPequeno(QWidget *parent, const QString &name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(twips(left, 450, 300, 285));
    QFont font = fuenteEtiqueta();
    font.setBold(true);
    button->setFont(font);
    return button;
}

// Fills a list box as it sorts: ignoring case, equal names in the order given.
void llenarLista(QListWidget *list, QList<EntradaCombo> entradas)
{
    // A stable sort keeps equal names in input order. For example, "nes" then "NES" compare equal
    // ignoring case and stay in that order.
    std::stable_sort(entradas.begin(), entradas.end(), [](const EntradaCombo &a, const EntradaCombo &b) {
        return a.nombre.compare(b.nombre, Qt::CaseInsensitive) < 0;
    });
    for (const EntradaCombo &e : entradas) {
        auto *item = new QListWidgetItem(e.nombre, list);
        // The value, not the row, identifies the entry, since sorting changes the order. For
        // systems it is the database index; for emulators it is the zero-based slot.
        item->setData(Qt::UserRole, e.valor);
    }
}

}  // namespace

Configuracion1::Configuracion1(Modulo &modulo, QWidget *parent) : DialogoMosaico(parent), modulo_(modulo)
{
    // 6000 twips by kAltoAsistente make a fixed 400 x 384 logical pixels.
    setFixedSize(twips(6000), twips(kAltoAsistente));
    crearControles();
    // Connecting before the first fill is harmless: clicLista1 returns while Lista1Activa is not
    // 1, and Llena_Configuracion1 calls it itself once the list is full.
    conectar();
    Textos();
    Llena_Configuracion1(false);
}

void Configuracion1::crearControles()
{
    TXT_Escoge = rotulo(this, u"TXT_Escoge"_s, twips(120, 90, 5760, 285), Qt::AlignHCenter);
    TXT_Sistemas = rotulo(this, u"TXT_Sistemas"_s, twips(120, 480, 1500, 240));
    Mas1 = botonPequeno(this, u"Mas1"_s, u"+"_s, 1680);
    Menos1 = botonPequeno(this, u"Menos1"_s, u"-"_s, 1995);
    Boton_E = botonPequeno(this, u"Boton_E"_s, u"E"_s, 2310);
    Boton_W1 = botonPequeno(this, u"Boton_W1"_s, u"W"_s, 2625);
    Lista1 = control<QListWidget>(this, u"Lista1"_s, twips(120, 780, 2820, 3300));
    TXT_Emuladores = rotulo(this, u"TXT_Emuladores"_s, twips(3060, 480, 1800, 240));
    Boton_Mas2 = botonPequeno(this, u"Boton_Mas2"_s, u"+"_s, 4950);
    Boton_Menos2 = botonPequeno(this, u"Boton_Menos2"_s, u"-"_s, 5265);
    Boton_W2 = botonPequeno(this, u"Boton_W2"_s, u"W"_s, 5580);
    Lista2 = control<QListWidget>(this, u"Lista2"_s, twips(3060, 780, 2820, 3300));

    TXT_Sevaaañadir = rotulo(this, u"TXT_Sevaaañadir"_s, twips(120, 4170, 5760, 240));
    Texto5 = rotulo(this, u"Texto5"_s, twips(120, 4410, 5760, 285));
    colorearTexto(Texto5, Qt::white);
    separador(this, twips(4770));

    // The legend of the small buttons.
    TXT_Leyenda = rotulo(this, u"TXT_Leyenda"_s, twips(2280, 4860, 3600, 240));
    // Each legend row is a 300-twip label with the button's symbol, followed by its caption 300
    // twips to the right. The lambda returns the caption label so the caller can give it text.
    const auto leyenda = [this](const QString &name, const QString &boton, int left, int top) {
        rotulo(this, name + u"Boton"_s, twips(left, top, 300, 240), Qt::AlignHCenter)->setText(boton);
        return rotulo(this, name, twips(left + 300, top, 1500, 240));
    };
    TXT_Añadir = leyenda(u"TXT_Añadir"_s, u"+"_s, 2280, 5130);
    TXT_Borrar = leyenda(u"TXT_Borrar"_s, u"-"_s, 2280, 5400);
    TXT_Extensiones = leyenda(u"TXT_Extensiones"_s, u"E"_s, 4080, 5130);
    // The "Webs" caption is fixed here, so Textos does not set it.
    leyenda(u"Webs"_s, u"W"_s, 4080, 5400)->setText(u"Webs"_s);

    Aceptar2 = botonImagen(this, u"Aceptar2"_s, u"aceptar"_s, twips(480), twips(4890));
    TXT_Aceptar = etiquetaBoton(this, u"TXT_Aceptar"_s, twips(240, 5370, 960, 210), QString());
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(1440), twips(4890));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(1200, 5370, 960, 210), QString());
    // Tab goes from the lists to the two pictures, then to the small buttons in the order they
    // appear.
    ordenTabulador({Lista1, Lista2, Aceptar2, Flecha2, Mas1, Menos1, Boton_E, Boton_W1, Boton_Mas2,
                    Boton_Menos2, Boton_W2});
    Lista1->setFocus();
}

void Configuracion1::conectar()
{
    connect(Lista1, &QListWidget::currentRowChanged, this, &Configuracion1::clicLista1);
    connect(Lista2, &QListWidget::currentRowChanged, this, &Configuracion1::actualizarTexto5);
    connect(Mas1, &QPushButton::clicked, this, &Configuracion1::nuevoSistema);
    connect(Menos1, &QPushButton::clicked, this, &Configuracion1::quitarSistema);
    connect(Boton_E, &QPushButton::clicked, this, &Configuracion1::cambiarExtensiones);
    connect(Boton_W1, &QPushButton::clicked, this, &Configuracion1::cambiarWEB1);
    connect(Boton_Mas2, &QPushButton::clicked, this, &Configuracion1::nuevoEmulador);
    connect(Boton_Menos2, &QPushButton::clicked, this, &Configuracion1::quitarEmulador);
    connect(Boton_W2, &QPushButton::clicked, this, &Configuracion1::cambiarWEB2);
    connect(Aceptar2, &BotonImagen::soltado, this, &Configuracion1::aceptar);
    connect(Flecha2, &BotonImagen::soltado, this, &QDialog::reject);
}

void Configuracion1::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    setWindowTitle(t[Texto::TXT_TituloCFG1]);
    TXT_Escoge->setText(t[Texto::TXT_Escoge]);
    TXT_Sistemas->setText(t[Texto::TXT_Sistemas]);
    TXT_Emuladores->setText(t[Texto::TXT_Emuladores]);
    TXT_Sevaaañadir->setText(t[Texto::TXT_Sevaaañadir]);
    TXT_Añadir->setText(t[Texto::TXT_Añadir]);
    TXT_Extensiones->setText(t[Texto::TXT_Extensiones]);
    TXT_Leyenda->setText(t[Texto::TXT_Leyenda]);
    TXT_Aceptar->setText(t[Texto::TXT_Aceptar]);
    TXT_Volver->setText(t[Texto::TXT_Volver]);
    TXT_Borrar->setText(t[Texto::TXT_Borrar]);
}

void Configuracion1::Llena_Configuracion1(bool soloTablas)
{
    if (!soloTablas) {
        // Lowered before clearing, because clear() and the refill emit currentRowChanged, and
        // clicLista1 must not refill Lista2 from a half-built Lista1.
        Lista1Activa = 0;
        Lista1->clear();
        Lista2->clear();
    }
    // A master database that cannot be read leaves the lists empty: nothing to choose.
    base_ = Catalogo();
    (void)base_.cargarArchivo(modulo_.carpetaPrograma, true);
    // With soloTablas, only base_ is reloaded and both lists and their selections stay as they
    // are. The callers that use it change extensions or web addresses, never names.
    if (soloTablas)
        return;
    QList<EntradaCombo> sistemas;
    for (int s = 0; s < base_.NumSistemas(); ++s)
        sistemas.append({base_.sistema(s).nombre, s});
    llenarLista(Lista1, sistemas);
    // -1 leaves no system selected when the database has none, so clicLista1 then leaves Lista2
    // empty.
    Lista1->setCurrentRow(Lista1->count() > 0 ? 0 : -1);
    Lista1Activa = 1;
    // Called directly, because the currentRowChanged from setCurrentRow arrived while the guard
    // was still down.
    clicLista1();
}

int Configuracion1::sistemaElegido() const
{
    return Lista1->currentItem() ? Lista1->currentItem()->data(Qt::UserRole).toInt() : -1;
}

int Configuracion1::emuladorElegido() const
{
    // Returns the emulator's one-based slot, as base_.emulador takes it. The item stores e - 1, so
    // the third emulator (stored 2) gives 3. Returns -1 when nothing is chosen.
    return Lista2->currentItem() ? Lista2->currentItem()->data(Qt::UserRole).toInt() + 1 : -1;
}

void Configuracion1::clicLista1()
{
    if (Lista1Activa != 1)
        return;
    Lista2->clear();
    const int s = sistemaElegido();
    if (s >= 0) {
        QList<EntradaCombo> emuladores;
        // Emulators are numbered from 1 in the database.
        for (int e = 1; e <= base_.numEmuladores(s); ++e)
            emuladores.append({base_.emulador(s, e).nombre, e - 1});
        llenarLista(Lista2, emuladores);
    }
    if (Lista2->count() > 0)
        Lista2->setCurrentRow(0);
    actualizarTexto5();
}

void Configuracion1::actualizarTexto5()
{
    const QString sistema = Lista1->currentItem() ? Lista1->currentItem()->text() : QString();
    const QString emulador = Lista2->currentItem() ? Lista2->currentItem()->text() : QString();
    // An empty side shows as nothing, so with no selection the text is just " -> ".
    Texto5->setText(sistema + u" -> "_s + emulador);
}

void Configuracion1::seleccionar(QListWidget *list, const QString &texto)
{
    // An exact, case-sensitive match. When nothing matches, the current item stays as it was.
    const QList<QListWidgetItem *> items = list->findItems(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!items.isEmpty())
        list->setCurrentItem(items.first());
}

std::optional<QString> Configuracion1::preguntarTexto(Texto titulo, Texto texto, const QString &valor)
{
    return preguntar(this, modulo_.textos, Caja::Disposicion::Entrada, titulo, modulo_.textos[texto], valor);
}

bool Configuracion1::confirmar(Texto titulo, const QString &texto)
{
    const TextosIdioma &t = modulo_.textos;
    // A declined or closed box gives no value. Any answer the box returns counts as consent.
    return preguntar(this, {Caja::Disposicion::Pregunta,
                            t[titulo],
                            texto,
                            t[Texto::TXT_Aceptar],
                            t[Texto::TXT_Volver],
                            {},
                            1730})
        .has_value();
}

void Configuracion1::aviso(Texto titulo, Texto texto)
{
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, titulo, modulo_.textos[texto]);
}

bool Configuracion1::trasOperacion(const Result<ResultadoBase> &resultado,
                                   std::optional<std::pair<Texto, Texto>> rechazo,
                                   std::optional<Texto> nombreNoValido)
{
    // A failure that could not be written is always reported and never counts as done. Callers
    // refill the lists only when this returns true.
    if (!resultado.ok()) {
        avisoNoGrabado(modulo_.textos, this, Texto::Msg_NoGrabadoBD0, Texto::Msg_NoGrabadoBD1,
                       resultado.failure());
        return false;
    }
    switch (resultado.value().operacion) {
    case Operacion::Rechazada:
        if (rechazo)
            aviso(rechazo->first, rechazo->second);
        return false;
    case Operacion::NombreNoValido:
        if (nombreNoValido)
            aviso(Texto::Msg_NomNoValido0, *nombreNoValido);
        return false;
    // Nothing changed, so there is nothing to report or refill.
    case Operacion::SinCambios:
        return false;
    case Operacion::Hecha:
        break;
    }
    // When the operation rewrote the program's own catalogue, it is reloaded too, so that it
    // agrees with the files.
    if (resultado.value().catalogoReescrito)
        (void)modulo_.catalogo.cargarArchivo(modulo_.carpetaPrograma, false);
    return true;
}

void Configuracion1::nuevoSistema()
{
    const std::optional<QString> nombre = preguntarTexto(Texto::Msg_AñadirSis0, Texto::Msg_AñadirSis1);
    // A cancelled box and an empty name both end here without touching the database.
    if (!nombre || nombre->isEmpty())
        return;
    const Result<ResultadoBase> hecho = NuevoSistema(modulo_.carpetaPrograma, base_, *nombre);
    if (trasOperacion(hecho, std::pair{Texto::Msg_SisYaAñadido0, Texto::Msg_SisYaAñadido1},
                      Texto::Msg_SisNoValido1)) {
        Llena_Configuracion1(false);
        // Selects the name the operation reports, which the refill has put back into Lista1.
        seleccionar(Lista1, hecho.value().nombre);
    }
}

void Configuracion1::quitarSistema()
{
    if (!Lista1->currentItem())
        return;
    const QString sistema = Lista1->currentItem()->text();
    if (!confirmar(Texto::Msg_BorrarSis0, modulo_.textos[Texto::Msg_BorrarSis1] + sistema + u'?'))
        return;
    // Removing works on modulo_.catalogo, not on base_. The system's name comes from the item text
    // and was read before the box opened.
    if (trasOperacion(QuitaSistema(modulo_.carpetaPrograma, modulo_.catalogo, sistema),
                      std::pair{Texto::Msg_YaAñadido0, Texto::Msg_YaAñadido1})) {
        // Only after the system is gone from the database are its entries in the game lists
        // removed.
        quitarFichasSistema(this, modulo_, sistema);
        Llena_Configuracion1(false);
    }
}

void Configuracion1::nuevoEmulador()
{
    if (!Lista1->currentItem())
        return;
    // The system name is read before the refill, because Llena_Configuracion1 clears Lista1 and
    // selects its first row.
    const QString sistema = Lista1->currentItem()->text();
    const std::optional<QString> nombre = preguntarTexto(Texto::Msg_AñadirEmu0, Texto::Msg_AñadirEmu1);
    if (!nombre || nombre->isEmpty())
        return;
    const Result<ResultadoBase> hecho = NuevoEmulador(modulo_.carpetaPrograma, base_, sistema, *nombre);
    if (trasOperacion(hecho, std::pair{Texto::Msg_EmuYaAñadido0, Texto::Msg_EmuYaAñadido1},
                      Texto::Msg_EmuNoValido1)) {
        Llena_Configuracion1(false);
        // The system must be selected first: that fires clicLista1, which rebuilds Lista2, and
        // only then can the new emulator be found there.
        seleccionar(Lista1, sistema);
        seleccionar(Lista2, hecho.value().nombre);
    }
}

void Configuracion1::quitarEmulador()
{
    if (!Lista1->currentItem() || !Lista2->currentItem())
        return;
    const QString sistema = Lista1->currentItem()->text();
    const QString emulador = Lista2->currentItem()->text();
    if (!confirmar(Texto::Msg_BorrarEmu0, modulo_.textos[Texto::Msg_BorrarEmu1] + emulador + u'?'))
        return;
    if (trasOperacion(QuitaEmulador(modulo_.carpetaPrograma, modulo_.catalogo, sistema, emulador),
                      std::pair{Texto::Msg_YaAñadido0, Texto::Msg_YaAñadido1})) {
        Llena_Configuracion1(false);
        // Selecting the system again refills Lista2 without the removed emulator and selects its
        // first entry.
        seleccionar(Lista1, sistema);
    }
}

void Configuracion1::cambiarExtensiones()
{
    const int s = sistemaElegido();
    if (s < 0)
        return;
    const QString actual = textoExtensiones(base_, s);
    const std::optional<QString> texto = preguntarTexto(Texto::Msg_EXT0, Texto::Msg_EXT1, actual);
    // A cancelled box or unchanged text skips the write.
    if (!texto || *texto == actual)
        return;
    const auto hecho = CambiaExtensiones(modulo_.carpetaPrograma, base_, modulo_.catalogo,
                                         Lista1->currentItem()->text(), *texto);
    if (trasOperacion(hecho))
        Llena_Configuracion1(true);
}

void Configuracion1::cambiarWEB1()
{
    const int s = sistemaElegido();
    if (s < 0)
        return;
    const QString actual = base_.sistema(s).WEB1;
    const std::optional<QString> direccion =
        preguntarTexto(Texto::Msg_NuevaWWWROMS0, Texto::Msg_NuevaWWWROMS1, actual);
    if (!direccion || *direccion == actual)
        return;
    const auto hecho = CambiaWEB1(modulo_.carpetaPrograma, base_, modulo_.catalogo,
                                  Lista1->currentItem()->text(), *direccion);
    if (trasOperacion(hecho))
        Llena_Configuracion1(true);
}

void Configuracion1::cambiarWEB2()
{
    const int s = sistemaElegido();
    // The slot is one-based, matching base_.emulador below. Both a system and an emulator must be
    // chosen.
    const int slot = emuladorElegido();
    if (s < 0 || slot < 0)
        return;
    const QString actual = base_.emulador(s, slot).WEB2;
    const std::optional<QString> direccion =
        preguntarTexto(Texto::Msg_NuevaWWW0, Texto::Msg_NuevaWWW1, actual);
    if (!direccion || *direccion == actual)
        return;
    const auto hecho = CambiaWEB2(modulo_.carpetaPrograma, base_, modulo_.catalogo,
                                  Lista1->currentItem()->text(), Lista2->currentItem()->text(), *direccion);
    if (trasOperacion(hecho))
        Llena_Configuracion1(true);
}

std::optional<ResultadoPaso2> Configuracion1::ejecutar()
{
    // Step 1 is out of sight while step 2 is open; going back there runs it again as it was.
    while (exec() == QDialog::Accepted) {
        // Both items exist here: aceptar accepts only when Lista2 has a current item, and Lista2
        // is filled only for a chosen system.
        const QString sistema = Lista1->currentItem()->text();
        const QString emulador = Lista2->currentItem()->text();
        // Step 2 gets this step's parent, not this dialog, so it stands where step 1 stood while
        // step 1 is hidden. The back caption comes from this step's current language.
        Configuracion2 paso2(modulo_, sistema, emulador, base_.patrones(sistemaElegido()),
                             claseSistema(sistema), TXT_Volver->text(), parentWidget());
        // An accepted step 2 that gives no result counts as going back, and the loop shows step 1
        // again.
        if (paso2.exec() == QDialog::Accepted && paso2.resultado())
            return paso2.resultado();
    }
    return std::nullopt;
}

void Configuracion1::keyPressEvent(QKeyEvent *event)
{
    // Enter goes on to step 2 as the accept picture does; on a small button it presses that
    // button, as Space does.
    if (esIntro(event) && !qobject_cast<QPushButton *>(focusWidget())) {
        event->accept();
        aceptar();
        return;
    }
    DialogoMosaico::keyPressEvent(event);
}

void Configuracion1::aceptar()
{
    // Without an emulator there is no pair to configure. The notice keeps the dialog open.
    if (!Lista2->currentItem()) {
        aviso(Texto::Msg_NoEmuLD0, Texto::Msg_NoEmuLD1);
        return;
    }
    accept();
}

}  // namespace kv
