#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kv {

// Builders the options windows share: a caption label in light green, a horizontal
// separator line across the window, and the small "OK" command button.
QLabel *rotulo(QWidget *parent, const QString &name, const QRect &rect,
               Qt::Alignment alineacion = Qt::AlignLeft);
QFrame *separador(QWidget *parent, int top);
QPushButton *botonOK(QWidget *parent, const QString &name, const QRect &rect);

}  // namespace kv
