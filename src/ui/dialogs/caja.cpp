#include "ui/dialogs/caja.h"

#include "core/settings/textos.h"
#include "ui/dialogs/cajadetalle.h"
#include "ui/dialogs/recorte.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QLabel *texto(QWidget *parent, const char *name, const QRect &rect, const QFont &font, QRgb colour)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colorearTexto(label, QColor(colour));
    return label;
}

// The height the label's text takes, wrapped at the label's width.
int alturaTexto(const QLabel *label, const QString &texto)
{
    const QRect caja(QPoint(0, 0), QSize(label->contentsRect().width(), QWIDGETSIZE_MAX));
    return QFontMetrics(label->font())
        .boundingRect(caja, static_cast<int>(label->alignment()) | Qt::TextWordWrap, texto)
        .height();
}

// The room between a text's last line and the picture under it.
constexpr int kHolgura = 3;

}  // namespace

Caja::Caja(const Pregunta &pregunta, QWidget *parent) : DialogoMosaico(parent, Cierre::SinBoton)
{
    // The box is left only through its pictures or Enter in the entry box.
    protegerCierre();
    setWindowTitle(pregunta.titulo);
    setFixedSize(twips(2505), twips(1650));
    crearControles();
    disponer(pregunta);
}

void Caja::crearControles()
{
    Texto1 = texto(this, "Texto1", twips(120, 120, 2205, 435), fuenteEtiqueta(), qRgb(255, 255, 255));
    // As wide as the box leaves it: the designed 2415 twips ran 2 pixels past its edge.
    Texto2 = texto(this, "Texto2", twips(120, 120, 2385, 855), fuenteAviso(), kRosaAviso);

    Casilla = new QLineEdit(this);
    Casilla->setObjectName(u"Casilla"_s);
    Casilla->setGeometry(twips(120, 600, 2295, 285));
    Casilla->installEventFilter(this);

    Aceptar2 = botonImagen(this, u"Aceptar2"_s, u"aceptar"_s, twips(120), twips(960));
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(720), twips(960));
    TXT_Aceptar = etiquetaBoton(this, u"TXT_Aceptar"_s, twips(75, 1395, 615, 210), u"Aceptar"_s);
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(720, 1395, 720, 210), u"Volver"_s);

    ordenTabulador({Casilla, Aceptar2, Flecha2});

    connect(Aceptar2, &BotonImagen::soltado, this, &Caja::aceptar);
    connect(Flecha2, &BotonImagen::soltado, this, &Caja::volver);
    connect(Casilla, &QLineEdit::returnPressed, this, &Caja::aceptar);
}

void Caja::disponer(const Pregunta &pregunta)
{
    const Disposicion disposicion = pregunta.disposicion;
    const QString &texto = pregunta.texto;
    const bool aviso = disposicion == Disposicion::AvisoVolver || disposicion == Disposicion::AvisoAceptar;
    (aviso ? Texto2 : Texto1)->setText(texto);
    Texto1->setVisible(!aviso);
    Texto2->setVisible(aviso);
    if (pregunta.textoBlanco)
        colorearTexto(Texto2, Qt::white);
    TXT_Aceptar->setText(pregunta.aceptar);
    TXT_Volver->setText(pregunta.volver);
    Casilla->setVisible(disposicion == Disposicion::Entrada);
    Casilla->setText(pregunta.valor);

    int altura = 1650;
    int crece = 0;  // pixels a report or a long notice needs beyond the designed body
    switch (disposicion) {
    case Disposicion::Entrada:
        break;
    case Disposicion::Pregunta:
    case Disposicion::Informe:
        altura = disposicion == Disposicion::Pregunta ? pregunta.alturaPregunta : 1700;
        // A report of several lines (what was converted, what failed and why) pushes its
        // button down, so that every line can be read.
        if (disposicion == Disposicion::Informe)
            crece = std::max(0, alturaTexto(Texto1, texto) - Texto1->contentsRect().height());
        Texto1->resize(Texto1->width(), Texto1->height() + crece);
        Aceptar2->move(Aceptar2->x(), twips(600) + crece);
        TXT_Aceptar->move(TXT_Aceptar->x(), twips(1100) + crece);
        Flecha2->move(Flecha2->x(), twips(600) + crece);
        TXT_Volver->move(TXT_Volver->x(), twips(1100) + crece);
        Flecha2->setVisible(disposicion == Disposicion::Pregunta);
        TXT_Volver->setVisible(disposicion == Disposicion::Pregunta);
        break;
    case Disposicion::AvisoVolver:
        altura = 1900;
        Aceptar2->hide();
        TXT_Aceptar->hide();
        Flecha2->setGeometry(twips(120, pregunta.volverMasAbajo ? 830 : 800, 795, 480));
        TXT_Volver->setGeometry(pregunta.volverMasAbajo ? twips(220, 1300, 585, 150)
                                                        : twips(220, 1270, 585, 210));
        break;
    case Disposicion::AvisoAceptar:
        altura = 1900;
        Flecha2->hide();
        TXT_Volver->hide();
        Aceptar2->setGeometry(twips(120, 800, 495, 480));
        TXT_Aceptar->setGeometry(twips(80, 1270, 585, 210));
        break;
    }
    if (aviso) {
        // A notice of three lines would run under its picture, through the focus frame: the
        // picture and its caption go down below the text.
        QWidget *boton = disposicion == Disposicion::AvisoVolver ? Flecha2 : Aceptar2;
        QWidget *rotulo = disposicion == Disposicion::AvisoVolver ? TXT_Volver : TXT_Aceptar;
        const int abajo = Texto2->y() + alturaTexto(Texto2, texto);
        crece = std::max(0, abajo + kHolgura - boton->y());
        Texto2->resize(Texto2->width(), std::max(Texto2->height(), abajo - Texto2->y()));
        boton->move(boton->x(), boton->y() + crece);
        rotulo->move(rotulo->x(), rotulo->y() + crece);
    }
    setFixedSize(width(), twips(altura) + crece);
    // The keyboard starts where the answer is: the entry, else the box's first button.
    if (disposicion == Disposicion::Entrada)
        Casilla->setFocus();
    else if (disposicion == Disposicion::AvisoVolver)
        Flecha2->setFocus();
    else
        Aceptar2->setFocus();
}

void Caja::aceptar()
{
    respuesta_ = Casilla->text();
    terminar(Accepted);
}

void Caja::volver()
{
    respuesta_.reset();
    terminar(Rejected);
}

bool Caja::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Casilla && event->type() == QEvent::FocusIn) {
        // Select the whole text once the focus has settled, so typing replaces it; a click
        // would otherwise place the caret and clear the selection.
        QTimer::singleShot(0, Casilla, [this] { Casilla->selectAll(); });
    }
    return DialogoMosaico::eventFilter(watched, event);
}

std::optional<QString> preguntar(QWidget *parent, const Caja::Pregunta &pregunta)
{
    Caja caja(pregunta, parent);
    caja.exec();
    return caja.respuesta();
}

std::optional<QString> preguntar(QWidget *parent, const TextosIdioma &textos, Caja::Disposicion disposicion,
                                 Texto titulo, const QString &texto, const QString &valor)
{
    Caja caja(
        {disposicion, textos[titulo], texto, textos[Texto::TXT_Aceptar], textos[Texto::TXT_Volver], valor},
        parent);
    avisarRecortes(&caja, textos);
    caja.exec();
    return caja.respuesta();
}

void mostrarMensaje(const TextosIdioma &textos, QWidget *parent, const QString &titulo, const QString &texto,
                    const QString &detalle)
{
    CajaDetalle caja({titulo, texto, detalle, textos[Texto::TXT_Aceptar]}, parent);
    caja.exec();
}

void noArranca(const TextosIdioma &textos, QWidget *parent, const Failure &fallo)
{
    const auto [titulo, texto] = [&] {
        switch (fallo.number) {
        case err::ProgramFailed:
            return std::pair{Texto::Msg_NoAbre0, Texto::Msg_NoAbre1};
        case err::PathAccess:
            return std::pair{Texto::Msg_NoArranca0, Texto::Msg_NoCarpeta1};
        case err::PermissionDenied:
            return std::pair{Texto::Msg_NoArranca0, Texto::Msg_NoEjecutable1};
        default:
            return std::pair{Texto::Msg_NoArranca0, Texto::Msg_NoExiste1};
        }
    }();
    mostrarMensaje(textos, parent, textos[titulo], textos[texto], fallo.detail);
}

void avisoNoGrabado(const TextosIdioma &textos, QWidget *parent, Texto titulo, Texto texto,
                    const Failure &fallo)
{
    (void)preguntar(parent, textos, Caja::Disposicion::AvisoVolver, titulo,
                    textos[texto] + u" (ERR "_s + QString::number(fallo.number) + u')');
}

}  // namespace kv
