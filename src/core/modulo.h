#pragma once

#include "core/catalogue/catalogo.h"
#include "core/roms/baseroms.h"
#include "core/roms/fichas.h"
#include "core/seleccion/seleccion.h"
#include "core/settings/configuracion.h"
#include "core/settings/tamanoventana.h"
#include "core/settings/textos.h"

#include <QString>

namespace kv {

// The program-wide state: one instance, owned by main and handed to the windows by reference.
struct Modulo {
    QString carpetaPrograma;
    Configuracion configuracion;
    TamanoVentana tamanoVentana;  // as the program was started: it changes at the next start
    TextosIdioma textos;
    Catalogo catalogo;
    BaseRoms baseRoms;
    Fichas fichas;  // favourites, hidden games, games played, the list's views
    Seleccion seleccion;
};

}  // namespace kv
