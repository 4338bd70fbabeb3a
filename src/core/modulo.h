#pragma once

#include "core/catalogue/catalogo.h"
#include "core/roms/baseroms.h"
#include "core/seleccion/seleccion.h"
#include "core/settings/configuracion.h"
#include "core/settings/textos.h"

#include <QString>

namespace kv {

// The program-wide state: one instance, owned by main and handed to the windows by reference.
struct Modulo {
    QString carpetaPrograma;
    Configuracion configuracion;
    TextosIdioma textos;
    Catalogo catalogo;
    BaseRoms baseRoms;
    Seleccion seleccion;

    // The game list and the screenshots.
    kv::TipoEmulador TipoEmulador;
    int NumeroRoms = 0;
    int NumeroDirectorios = 0;
    int FactorZoom = 2;
    int PrimeraSeleccion = 1;

    // The base name of the program started last, to find the window it leaves when it ends.
    QString NombrePrograma;

    // Results of the message box; Cancelado also of the browse dialog.
    QString RespuestaCaja;
    int Cancelado = 0;

    // Results of the browse dialog: the folder it showed and the file chosen in it.
    QString RutaElegida;
    QString ArchivoElegido;
};

}  // namespace kv
