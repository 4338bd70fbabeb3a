#include "core/seleccion/seleccion.h"

#include "core/settings/textos.h"

namespace kv {

QString Seleccion::claveLista(const QString &sistema, const Emulador &emulador)
{
    return sistema + u'\n' + emulador.tipo.digito() + u'\n' + emulador.lineaROM();
}

void Seleccion::iniciar(const std::optional<QString> &clave)
{
    ModoBaseDatos_ = 0;
    SaliendoDeBaseDatos_ = 0;
    ForzarLista_ = 0;
    SoloTablas_ = 0;
    PosRutaRom_ = clave ? 1 : 0;
    if (clave)
        UltimasRutasRom_[1] = clave->toUpper();
}

void Seleccion::empezarCarga()
{
    ClicSistemaActivo_ = 0;
    ClicEmuladorActivo_ = 0;
}

void Seleccion::terminarCarga()
{
    ClicSistemaActivo_ = 1;
    ClicEmuladorActivo_ = 1;
}

void Seleccion::recordarRuta(const QString &clave)
{
    if (PosRutaRom_ == 2)
        PosRutaRom_ = 0;
    UltimasRutasRom_[++PosRutaRom_] = clave.toUpper();
    if (PosRutaRom_ == 2)
        PosRutaRom_ = 0;
}

void Seleccion::sistemaSinEmulador()
{
    recordarRuta(QString());
}

Seleccion::Relleno Seleccion::emuladorElegido(const QString &clave)
{
    if (ModoBaseDatos_ == 1 || ClicEmuladorActivo_ == 0)
        return Relleno::Ninguno;
    if (ForzarLista_ == 1)
        return Relleno::Forzado;
    recordarRuta(clave);
    return UltimasRutasRom_[1] == UltimasRutasRom_[2] ? Relleno::Mismo : Relleno::Nuevo;
}

std::optional<Texto> Seleccion::rotuloBoton(TipoEmulador tipo)
{
    if (!tipo.conocido())
        return std::nullopt;
    return tipo.programaSolo() ? Texto::TXT_Cargar : Texto::TXT_Jugar;
}

std::optional<QString> Seleccion::entradaTrasRecarga() const
{
    if (SaliendoDeBaseDatos_ == 1)
        return guardada_.archivo;
    return std::nullopt;
}

void Seleccion::entrarBaseDatos(const Guardada &guardada)
{
    guardada_ = guardada;
    ModoBaseDatos_ = 1;
}

Seleccion::Guardada Seleccion::salirBaseDatos()
{
    ModoBaseDatos_ = 0;
    SaliendoDeBaseDatos_ = 1;
    return guardada_;
}

void Seleccion::terminarSalida()
{
    ClicSistemaActivo_ = 1;
    ClicEmuladorActivo_ = 1;
    SaliendoDeBaseDatos_ = 0;
}

}  // namespace kv
