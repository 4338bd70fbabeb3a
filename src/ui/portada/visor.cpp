#include "ui/portada/visor.h"

#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace kv {

Visor::Visor(QWidget *portada) : QPlainTextEdit(portada)
{
    setObjectName(u"Editor"_s);
    setGeometry(4, 38, 403, 341);
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The designed colours: light grey on dark blue.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(0, 0, 0xC0));
    palette.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);

    Edit2 = botonImagen(portada, u"Edit2"_s, u"edit"_s, 303, 2);
    BlocDeNotas2 = botonImagen(portada, u"BlocDeNotas2"_s, u"bloc"_s, 339, 2);
    FlechaE2 = botonImagen(portada, u"FlechaE2"_s, u"flechae"_s, 375, 2);
}

}  // namespace kv
