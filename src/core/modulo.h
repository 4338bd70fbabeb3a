#pragma once

#include "core/catalogue/catalogo.h"
#include "core/roms/baseroms.h"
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
    Seleccion seleccion;

    // What the last list fill found.
    int NumeroRoms = 0;
    int NumeroDirectorios = 0;

    // The base name of the program started last, to find the window it leaves when it ends.
    QString NombrePrograma;
};

}  // namespace kv
