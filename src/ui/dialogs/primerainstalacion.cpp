/*
 * Runs the first-run language dialog over its skin picture. The constructor builds three language
 * buttons and filters their keys, so Space and Enter reach the OK picture as a press and a
 * release, just as a mouse click would. The press runs escribir, which writes the settings file
 * and keeps its status in resultado_; the release then closes the dialog as accepted, so the file
 * is written before the dialog ends.
 */
#include "ui/dialogs/primerainstalacion.h"

#include "core/settings/configuracion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

PrimeraInstalacion::PrimeraInstalacion(const QString &carpetaPrograma, int idioma, QWidget *parent)
    : DialogoSkin(parent, Qt::Dialog | Qt::FramelessWindowHint), carpetaPrograma_(carpetaPrograma)
{
    protegerCierre();
    setWindowTitle(u"Kavelinto"_s);
    setFixedSize(tamanoSkin(u"primera"_s));
    centrarEnPantalla(this);

    QLabel *titulo = etiquetaBoton(this, u"TXT_Idioma"_s, {20, 42, 260, 16}, u"Idioma/Language/Lingua"_s);
    titulo->setWordWrap(false);
    const QString nombres[3] = {u"Español"_s, u"English"_s, u"Italiano"_s};
    for (int i = 0; i < 3; ++i) {
        Opcion[i] = new QRadioButton(nombres[i], this);
        Opcion[i]->setObjectName(u"Opcion"_s + QString::number(i + 1));
        Opcion[i]->setGeometry(96, 70 + 26 * i, 140, 20);
        Opcion[i]->setFont(fuenteEtiqueta());
        colorearTexto(Opcion[i], QColor(kVerdeClaro));
        Opcion[i]->installEventFilter(this);
        // The language with the keyboard turns amber, the skin's mark of the focus.
        Opcion[i]->setStyleSheet(u"QRadioButton:focus { color: #ffb03a; }"_s);
    }
    // Out-of-range input is pulled into 0..2: 5 picks Italian, -1 picks Spanish.
    idioma = std::clamp(idioma, 0, 2);
    Opcion[idioma]->setChecked(true);
    Opcion[idioma]->setFocus();

    Aceptar2 = botonImagen(this, u"Aceptar2"_s, u"aceptar"_s, 134, 153);
    etiquetaBoton(this, u"TXT_OK"_s, {110, 188, 80, 14}, u"OK"_s);

    connect(Aceptar2, &BotonImagen::presionado, this, &PrimeraInstalacion::escribir);
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { terminar(Accepted); });
}

void PrimeraInstalacion::escribir()
{
    // Same order as the buttons' names, so index i writes the line for language i.
    static const QString lineas[3] = {u"-KV-ESP.LNG"_s, u"-KV-ENG.LNG"_s, u"-KV-ITA.LNG"_s};
    // With no button checked, Spanish is written.
    int elegida = 0;
    for (int i = 0; i < 3; ++i) {
        if (Opcion[i]->isChecked())
            elegida = i;
    }
    resultado_ = EscribeConfiguracionInicial(carpetaPrograma_, lineas[elegida]);
}

bool PrimeraInstalacion::eventFilter(QObject *watched, QEvent *event)
{
    // Space would otherwise only pick the focused language, which the arrows already do.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Both the press and the release go to the picture, so it gets the full pair that first
        // writes the file and then closes; returning true keeps the radio button from also acting
        // on the key.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            QCoreApplication::sendEvent(Aceptar2, event);
            return true;
        }
    }
    return DialogoSkin::eventFilter(watched, event);
}

void PrimeraInstalacion::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The skin picture is scaled to the current size and the screen's pixel ratio on every
    // repaint.
    painter.drawPixmap(0, 0, pixmapSkin(u"primera"_s, size(), devicePixelRatioF()));
}

}  // namespace kv
