#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "ui/dialogs/aumento.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kEstiloListas =
    u"QComboBox { background: #0c0a1c; color: #ecedff; border: none; padding-left: 3px; }"
    "QComboBox::drop-down { border: none; width: 14px; }"
    "QComboBox::down-arrow { image: url(:/skin/combo_flecha.svg); width: 9px; height: 6px; }"
    "QComboBox QAbstractItemView { background: #15122e; color: #ecedff;"
    " selection-background-color: #ffb03a; selection-color: #14102a; }"
    "QListWidget { background: #0b0a1a; color: #ecedff; border: none; }"
    "QListWidget::item:selected { background: #ffb03a; color: #14102a; }"
    "QCheckBox::indicator { width: 14px; height: 14px; }"
    "QCheckBox::indicator:unchecked { image: url(:/skin/check0.svg); }"
    "QCheckBox::indicator:checked { image: url(:/skin/check1.svg); }"_s;

QLabel *imagen(QWidget *parent, const char *name, const QString &picture, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    const QSize size = tamanoSkin(picture);
    label->setGeometry(x, y, size.width(), size.height());
    label->setPixmap(pixmapSkin(picture, size, parent->devicePixelRatioF()));
    return label;
}

QWidget *zona(QWidget *parent, const char *name, const QRect &rect)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

}  // namespace

Portada::Portada(Modulo &modulo) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), modulo_(modulo)
{
    setObjectName(u"Portada"_s);
    setWindowTitle(u"Kavelinto v1.4"_s);
    setFixedSize(tamanoSkin(u"portada"_s));
    setStyleSheet(kEstiloListas);

    auto *titulo = new QLabel(this);
    titulo->setObjectName(u"Titulo1"_s);
    titulo->setGeometry(0, 0, 371, 36);
    titulo->setPixmap(pixmapSkin(u"titulo"_s, titulo->size(), devicePixelRatioF()));
    Titulo1 = titulo;
    Flecha2 = boton("Flecha2", u"flecha"_s, 375, 2);

    crearListas();
    crearTelevision();
    crearBotones();
    crearVisor();
    aumento = new Aumento(this);

    // Enter in these controls starts the selected game.
    for (QWidget *w : {Titulo1, Graf_TV, static_cast<QWidget *>(Lista1), static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Combo2)})
        w->installEventFilter(this);
    connect(JugarB1, &BotonImagen::soltado, this, [this] {
        QCoreApplication::processEvents();
        Jugar();
    });
}

void Portada::closeEvent(QCloseEvent *event)
{
    // The exit arrow is the only way out, so that the selection is always saved.
    if (saliendo_)
        event->accept();
    else
        event->ignore();
}

void Portada::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Jugar();
    else
        QWidget::keyPressEvent(event);
}

Portada::~Portada() = default;

BotonImagen *Portada::boton(const char *name, const QString &picture, int x, int y)
{
    auto *b = new BotonImagen(picture + u"_n"_s, picture + u"_p"_s, this);
    b->setObjectName(QString::fromLatin1(name));
    b->move(x, y);
    return b;
}

void Portada::crearListas()
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setGeometry(8, 42, 90, 20);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->setGeometry(8, 66, 90, 20);
    Menos2a = boton("Menos2a", u"menos"_s, 100, 42);
    Menos2b = boton("Menos2b", u"menos"_s, 100, 66);
    WEB1 = new EnlaceImagen(u"web1"_s, u"ROMS"_s, this);
    WEB1->setObjectName(u"WEB1"_s);
    WEB1->move(122, 42);
    WEB2 = new EnlaceImagen(u"web2"_s, u"WEB"_s, this);
    WEB2->setObjectName(u"WEB2"_s);
    WEB2->move(122, 66);

    TXT_InfoRoms = etiquetaBoton(this, u"TXT_InfoRoms"_s, {8, 90, 168, 14}, QString());
    TXT_InfoRoms->setWordWrap(false);
    TXT_InfoRoms->setAlignment(Qt::AlignCenter);

    Lista1 = new QListWidget(this);
    Lista1->setObjectName(u"Lista1"_s);
    Lista1->setGeometry(8, 108, 168, 136);
    Lista1->setUniformItemSizes(true);
    Lista1->setFont(fuenteEtiqueta());
    Lista1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lista1->setContextMenuPolicy(Qt::PreventContextMenu);

    MenuLista = new QMenu(this);
    Menu_Describir = MenuLista->addAction(QString());
    Menu_Borrar = MenuLista->addAction(QString());
    Menu_Parametros = MenuLista->addAction(QString());

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Portada::clicSistema);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Portada::clicEmulador);
    connect(Lista1, &QListWidget::currentRowChanged, this, &Portada::LLena_INFO);
}

void Portada::crearTelevision()
{
    Graf_TV = zona(this, "Graf_TV", {182, 38, 225, 206});

    TXT_Info = new QLabel(Graf_TV);
    TXT_Info->setTextFormat(Qt::PlainText);
    TXT_Info->setObjectName(u"TXT_Info"_s);
    TXT_Info->setGeometry(8, 5, 209, 16);
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Info->setFont(bold);
    TXT_Info->setAlignment(Qt::AlignCenter);

    Graf_Imagen = new QLabel(Graf_TV);
    Graf_Imagen->setObjectName(u"Graf_Imagen"_s);
    Graf_Imagen->setGeometry(16, 28, 192, 144);
    Graf_Imagen->setScaledContents(true);

    X2 = zona(Graf_TV, "X2", {20, 180, 22, 12});
    X3 = zona(Graf_TV, "X3", {46, 180, 22, 12});
    X4 = zona(Graf_TV, "X4", {72, 180, 22, 12});
    X5 = zona(Graf_TV, "X5", {98, 180, 22, 12});
    OFF = zona(Graf_TV, "OFF", {176, 179, 30, 14});
    Boton = imagen(Graf_TV, "Boton", u"zoomsel"_s, 20, 180);
    BotonARR = imagen(Graf_TV, "BotonARR", u"arr"_s, 20, 194);
    BotonABJ = imagen(this, "BotonABJ", u"abj"_s, 202, 200);
}

void Portada::crearBotones()
{
    BotonA2 = boton("BotonA2", u"describir"_s, 22, 251);
    TXT_Describir = etiquetaBoton(this, u"TXT_Describir"_s, {6, 284, 64, 26}, QString());
    BotonB2 = boton("BotonB2", u"borrar"_s, 86, 251);
    TXT_Borrar = etiquetaBoton(this, u"TXT_Borrar"_s, {70, 284, 64, 26}, QString());
    Check1 = new QCheckBox(this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setGeometry(151, 258, 14, 14);
    Check1->setCheckable(false);  // the database mode is not there yet
    etiquetaBoton(this, u"TXT_dB"_s, {138, 284, 40, 14}, u"DB"_s);

    BotonC2 = boton("BotonC2", u"verayuda"_s, 198, 251);
    TXT_VerAyuda = etiquetaBoton(this, u"TXT_VerAyuda"_s, {182, 284, 64, 26}, QString());
    BotonD2 = boton("BotonD2", u"verconfig"_s, 262, 251);
    TXT_VerConfig = etiquetaBoton(this, u"TXT_VerConfig"_s, {246, 284, 64, 26}, QString());
    E1 = boton("E1", u"carpeta"_s, 316, 254);
    D1 = boton("D1", u"terminal"_s, 316, 280);
    JugarB1 = boton("JugarB1", u"jugar"_s, 350, 250);
    TXT_Boton = etiquetaBoton(this, u"TXT_Boton"_s, {338, 292, 68, 16}, QString());
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Boton->setFont(bold);

    Boton1b = boton("Boton1b", u"boton1"_s, 28, 318);
    TXT_Configurar = etiquetaBoton(this, u"TXT_Configurar"_s, {6, 351, 76, 26}, QString());
    Boton2b = boton("Boton2b", u"boton2"_s, 104, 318);
    TXT_Opciones = etiquetaBoton(this, u"TXT_Opciones"_s, {82, 351, 76, 26}, QString());
    Boton3b = boton("Boton3b", u"boton3"_s, 176, 318);
    TXT_Utilidades = etiquetaBoton(this, u"TXT_Utilidades"_s, {162, 351, 61, 26}, QString());
    Boton4b = boton("Boton4b", u"boton4"_s, 237, 318);
    TXT_AcercaDe = etiquetaBoton(this, u"TXT_AcercaDe"_s, {223, 351, 61, 26}, QString());
    Boton5b = boton("Boton5b", u"boton5"_s, 301, 318);
    TXT_Ayuda = etiquetaBoton(this, u"TXT_Ayuda"_s, {288, 351, 58, 26}, QString());
    Boton6b = boton("Boton6b", u"boton6"_s, 359, 318);
    etiquetaBoton(this, u"TXT_FAQ"_s, {346, 351, 59, 26}, u"FAQ"_s);

    // Pressing these buttons hands the keyboard to the game list, so Enter still launches.
    for (BotonImagen *b : {Boton1b, Boton2b, Boton3b, Boton4b, Boton5b, Boton6b, BotonA2, BotonB2, BotonC2,
                           BotonD2, JugarB1}) {
        connect(b, &BotonImagen::presionado, Lista1, [this] { Lista1->setFocus(); });
    }
    connect(Menos2b, &BotonImagen::presionado, Combo2, [this] { Combo2->setFocus(); });
    connect(Flecha2, &BotonImagen::presionado, Lista1, [this] {
        Lista1->setEnabled(true);
        Lista1->setFocus();
    });
    connect(Flecha2, &BotonImagen::soltado, this, &Portada::GrabaUltimaSeleccion);
}

void Portada::crearVisor()
{
    Editor = new QPlainTextEdit(this);
    Editor->setObjectName(u"Editor"_s);
    Editor->setGeometry(4, 38, 403, 341);
    Editor->setReadOnly(true);
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The designed colours: light grey on dark blue.
    QPalette palette = Editor->palette();
    palette.setColor(QPalette::Base, QColor(0, 0, 0xC0));
    palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
    Editor->setPalette(palette);
    Edit2 = boton("Edit2", u"edit"_s, 303, 2);
    BlocDeNotas2 = boton("BlocDeNotas2", u"bloc"_s, 339, 2);
    FlechaE2 = boton("FlechaE2", u"flechae"_s, 375, 2);
}

QList<QWidget *> Portada::controlesDeAccion() const
{
    return {Lista1,  BotonA2, BotonB2,     Combo1,  Combo2,  WEB1,    WEB2,    BotonC2, BotonD2, JugarB1,
            X2,      X3,      X4,          X5,      OFF,     Boton1b, Boton2b, Boton3b, Boton4b, Boton5b,
            Boton6b, Flecha2, Graf_Imagen, Menos2a, Menos2b, Check1,  E1,      D1};
}

void Portada::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmapSkin(u"portada"_s, size(), devicePixelRatioF()));
}

bool Portada::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        Jugar();
        return true;
    }
    if (watched != Titulo1)
        return QWidget::eventFilter(watched, event);
    // Dragging the title picture moves the window, as a title bar would; the right button
    // does not.
    auto *mouse = dynamic_cast<QMouseEvent *>(event);  // null for the other events of the picture
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::RightButton)
            return true;
        arrastre_.reset();
        if (!windowHandle() || !windowHandle()->startSystemMove())
            arrastre_ = mouse->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (arrastre_ && (mouse->buttons() & ~Qt::RightButton))
            move(mouse->globalPosition().toPoint() - *arrastre_);
        return true;
    case QEvent::MouseButtonRelease:
        arrastre_.reset();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

}  // namespace kv
