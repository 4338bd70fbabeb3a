#pragma once

#include "catalogue/catalogo.h"
#include "roms/baseroms.h"
#include "settings/configuracion.h"
#include "settings/textos.h"

#include <QString>

namespace kv {

// The program-wide state: one instance, owned by main and handed to the windows by reference.
struct Modulo {
    QString carpetaPrograma;
    Configuracion configuracion;
    TextosIdioma textos;
    Catalogo catalogo;
    BaseRoms baseRoms;

    // Flags of the drop-downs and the list (Llena_Combos, selection, database mode).
    int ClicSistemaActivo = 0;
    int ClicEmuladorActivo = 0;
    int ModoBaseDatos = 0;
    int SoloTablas = 0;
    int SoloTablasBase = 0;
    int SaliendoDeBaseDatos = 0;
    int ForzarLista = 0;
    QString RomGuardada;
    QString UltimasRutasRom[3];  // slots 1 and 2 are used
    int PosRutaRom = 0;

    // The game list and the screenshots.
    QChar TipoEmulador;
    int NumeroRoms = 0;
    int NumeroDirectorios = 0;
    int FactorZoom = 2;
    int PrimeraSeleccion = 1;

    // The base name of the program started last, to find the window it leaves when it ends.
    QString NombrePrograma;

    // Results of the message box.
    QString RespuestaCaja;
    int Cancelado = 0;
};

}  // namespace kv
