#include "ui/dialogs/examinar.h"

#include "core/base/browse.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Every level of the open folder's path is indented by this many pixels more than the one
// above; the level rides with the entry.
constexpr int kSangria = 8;
// Item data role holding an entry's level; Qt::UserRole itself holds the entry's full path.
constexpr int kRolNivel = Qt::UserRole + 1;

// Draws each folder indented by its level. The indent is not part of the entry's text, so
// typing a folder's name finds it.
class Sangria final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Shifting only the option's rect moves the icon, the text and the highlight together, so a
    // level-2 entry starts 16 pixels in while the item's text stays the bare name.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(index.data(kRolNivel).toInt() * kSangria, 0, 0, 0);
    }
};

// Shared setup for both lists: one font, uniform row heights for fast layout, no horizontal scroll
// bar, and long names elided at the right.
QListWidget *lista(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setFont(fuenteEtiqueta());
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    return list;
}

}  // namespace

// conectar runs before the first abrir so that the row change abrir makes already fills
// TXT_Eleccion, and lugares_ is filled first because abrir looks the open folder up in it to move
// the places box.
Examinar::Examinar(Modulo &modulo, QWidget *parent) : DialogoMosaico(parent), modulo_(modulo)
{
    setWindowTitle(modulo_.textos[Texto::TXT_Examinar]);
    setFixedSize(twips(3975), twips(3330));
    crearControles();
    conectar();
    lugares_ = systemPlaces();
    Discos->addItems(lugares_);
    abrir(startFolder(QString(), modulo_.carpetaPrograma));
    Directorios->setFocus();
}

void Examinar::crearControles()
{
    Discos = new QComboBox(this);
    Discos->setObjectName(u"Discos"_s);
    Discos->setGeometry(twips(120, 120, 1815, 315));
    Discos->setFont(fuenteEtiqueta());
    Directorios = lista(this, u"Directorios"_s, twips(120, 600, 1815, 1635));
    // Parented to the list, so the delegate is deleted along with it.
    Directorios->setItemDelegate(new Sangria(Directorios));
    // The folder OK takes, so that a highlighted folder and the open one are never confused.
    TXT_Eleccion = new EtiquetaElidida(this);
    TXT_Eleccion->setObjectName(u"TXT_Eleccion"_s);
    TXT_Eleccion->setGeometry(twips(120, 2265, 1815, 240));
    TXT_Eleccion->setFont(fuenteEtiqueta());
    colorearTexto(TXT_Eleccion, QColor(kVerdeClaro));
    Archivos = lista(this, u"Archivos"_s, twips(2040, 120, 1815, 3015));
    Aceptar2 = botonImagen(this, u"Aceptar2"_s, u"aceptar"_s, twips(120), twips(2640));
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(720), twips(2640));
    TXT_Aceptar =
        etiquetaBoton(this, u"TXT_Aceptar"_s, twips(90, 3080, 615, 210), modulo_.textos[Texto::TXT_Aceptar]);
    TXT_Volver =
        etiquetaBoton(this, u"TXT_Volver"_s, twips(720, 3075, 720, 210), modulo_.textos[Texto::TXT_Volver]);
    // Tab goes places, folders, files, OK, back, matching the layout left to right.
    setTabOrder(Discos, Directorios);
    setTabOrder(Directorios, Archivos);
    setTabOrder(Archivos, Aceptar2);
    setTabOrder(Aceptar2, Flecha2);
}

void Examinar::conectar()
{
    connect(Discos, &QComboBox::activated, this, &Examinar::elegirLugar);
    // Every row, ancestor or sub-folder, carries its full path, so activating any of them reopens
    // both lists there.
    connect(Directorios, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem *item) { abrir(item->data(Qt::UserRole).toString()); });
    connect(Directorios, &QListWidget::currentRowChanged, this,
            [this] { TXT_Eleccion->setText(carpetaQueToma()); });
    // Enter takes the file it is on, which the keyboard may have reached without selecting it.
    connect(Archivos, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // ClearAndSelect leaves exactly this file selected, which is what aceptar reads through
        // selectedItems.
        Archivos->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        aceptar();
    });
    connect(Aceptar2, &BotonImagen::soltado, this, &Examinar::aceptar);
    // Going back rejects without touching eleccion_, so the caller sees no choice.
    connect(Flecha2, &BotonImagen::soltado, this, &Examinar::reject);
}

void Examinar::empezarEn(const QString &carpeta)
{
    abrir(startFolder(carpeta, modulo_.carpetaPrograma));
}

// The flag is set before the caption is refreshed, so the caption already follows the highlighted
// sub-folder. Only the width shrinks, leaving the places and folder column; the height is kept.
void Examinar::soloCarpetas()
{
    soloCarpetas_ = true;
    TXT_Eleccion->setText(carpetaQueToma());
    Archivos->hide();
    setFixedSize(twips(2160), height());
}

// Reopening the same folder refills the file list, now from every file instead of only programs.
void Examinar::todosLosArchivos()
{
    todos_ = true;
    abrir(carpeta_);
}

// camino runs from the top level down to carpeta itself. With three entries (root, a, a/b), rows 0
// to 2 get the open-folder icon at levels 0 to 2, sub-folders follow at level 3, and row 2 becomes
// current.
void Examinar::abrir(const QString &carpeta)
{
    carpeta_ = carpeta;
    const QStringList camino = ancestors(carpeta);
    ancestros_ = static_cast<int>(camino.size());
    const FolderContents contenido = folderContents(carpeta);
    const QIcon abierta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon cerrada = style()->standardIcon(QStyle::SP_DirClosedIcon);

    Directorios->clear();
    for (qsizetype nivel = 0; nivel < camino.size(); ++nivel) {
        const QString &ruta = camino[nivel];
        // The top level shows its whole path, since it has no last segment of its own; deeper
        // levels show only the part after the last slash.
        const QString nombre = nivel == 0 ? ruta : ruta.mid(ruta.lastIndexOf(u'/') + 1);
        auto *item = new QListWidgetItem(abierta, nombre, Directorios);
        item->setData(Qt::UserRole, ruta);
        item->setData(kRolNivel, static_cast<int>(nivel));
        item->setToolTip(ruta);
    }
    for (const QString &nombre : contenido.folders) {
        auto *item = new QListWidgetItem(cerrada, nombre, Directorios);
        item->setData(Qt::UserRole, joinPath(carpeta, nombre));
        item->setData(kRolNivel, static_cast<int>(camino.size()));
    }
    Directorios->setCurrentRow(static_cast<int>(camino.size() - 1));

    Archivos->clear();
    Archivos->addItems(todos_ ? contenido.files : contenido.programs);

    const QSignalBlocker bloqueo(Discos);
    // The places box moves only when the open folder is itself one of the places; otherwise it
    // keeps its last entry. The blocker keeps this sync from emitting the box's signals.
    if (const qsizetype lugar = placeOf(lugares_, carpeta); lugar >= 0)
        Discos->setCurrentIndex(static_cast<int>(lugar));
}

void Examinar::elegirLugar(int indice)
{
    const QString lugar = Discos->itemText(indice);
    // An unreadable place is only announced, and the open folder and both lists stay as they were.
    if (placeReadable(lugar))
        abrir(lugar);
    else
        avisarLugarIlegible(lugar);
}

void Examinar::avisarLugarIlegible(const QString &lugar)
{
    const TextosIdioma &t = modulo_.textos;
    (void)preguntar(this, t, Caja::Disposicion::AvisoAceptar, Texto::Msg_NoDiscoX0,
                    t[Texto::Msg_NoDiscoI1] + u' ' + lugar.toUpper() + u' ' + t[Texto::Msg_NoDiscoD1]);
}

// A sub-folder is taken only in the folder layout and only when the highlight sits at or below row
// ancestros_. With ancestros_ 3, a highlight on row 4 gives that sub-folder; a highlight on row 1,
// or none, gives the open folder.
QString Examinar::carpetaQueToma() const
{
    const QListWidgetItem *marcada = Directorios->currentItem();
    if (soloCarpetas_ && marcada && Directorios->row(marcada) >= ancestros_)
        return marcada->data(Qt::UserRole).toString();
    return carpeta_;
}

void Examinar::aceptar()
{
    // Only the first selected file counts; an empty selection leaves archivo empty.
    const QList<QListWidgetItem *> elegidos = Archivos->selectedItems();
    eleccion_ = Eleccion{carpetaQueToma(), elegidos.isEmpty() ? QString() : elegidos.first()->text()};
    accept();
}

std::optional<QString> examinar(Modulo &modulo, QWidget *parent, ModoExaminar modo, const QString &inicio)
{
    Examinar dialogo(modulo, parent);
    // Carpeta starts in inicio itself, the other modes in the folder part of inicio.
    dialogo.empezarEn(modo == ModoExaminar::Carpeta ? inicio : folderOfPath(inicio));
    if (modo == ModoExaminar::Carpeta)
        dialogo.soloCarpetas();
    if (modo == ModoExaminar::Lista)
        dialogo.todosLosArchivos();
    // Leaving without acceptance, or accepting without a stored choice, both give nothing.
    if (dialogo.exec() != QDialog::Accepted || !dialogo.eleccion())
        return std::nullopt;
    const Examinar::Eleccion &e = *dialogo.eleccion();
    switch (modo) {
    case ModoExaminar::Archivo:
        return joinPath(e.carpeta, e.archivo);
    case ModoExaminar::Lista:
        return e.archivo.isEmpty() ? std::nullopt : std::optional(joinPath(e.carpeta, e.archivo));
    case ModoExaminar::Carpeta:
        break;
    }
    return e.carpeta;
}

}  // namespace kv
