#include "ui/options/utilidades.h"

#include "core/launch/conversion.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/controles.h"

using namespace Qt::StringLiterals;

namespace kv {

Utilidades::Utilidades(Modulo &modulo, std::optional<QString> carpetaCapturas, QWidget *parent)
    : DialogoMosaico(parent), modulo_(modulo), carpeta_(std::move(carpetaCapturas))
{
    setFixedSize(twips(2130), twips(2040));
    crearControles();
    conectar();
    const TextosIdioma &t = modulo_.textos;
    setWindowTitle(t[Texto::TXT_TituloUtil]);
    TXT_Convertir->setText(t[Texto::TXT_Convertir]);
    TXT_Volver->setText(t[Texto::TXT_Volver]);
}

void Utilidades::crearControles()
{
    TXT_Convertir = rotulo(this, u"TXT_Convertir"_s, twips(120, 60, 1890, 585));
    colorearTexto(TXT_Convertir, QColor(255, 192, 128));
    Boton1 = botonOK(this, u"Boton1"_s, twips(780, 660, 570, 285));
    TXT_Progreso = rotulo(this, u"TXT_Progreso"_s, twips(120, 960, 1890, 195), Qt::AlignHCenter);
    separador(this, twips(1170));
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(825), twips(1230));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(585, 1740, 960, 210), QString());
}

void Utilidades::conectar()
{
    connect(Boton1, &QPushButton::clicked, this, &Utilidades::convertir);
    connect(Flecha2, &BotonImagen::soltado, this, &Utilidades::accept);
}

// Neither the window manager nor Escape may close the window under a running conversion.
void Utilidades::done(int resultado)
{
    if (!convirtiendo_)
        DialogoMosaico::done(resultado);
}

void Utilidades::convertir()
{
    if (!carpeta_)
        return;
    const QStringList nombres = capturasPCX(*carpeta_);
    if (nombres.isEmpty()) {
        avisarNingunPCX();
        return;
    }
    bloquear(true);
    modulo_.NombrePrograma = u"CVTGIF15"_s;
    const Espera espera{.oculta = true,
                        .mensajeFinDOS = modulo_.configuracion.MensajeFinDOS,
                        .nombrePrograma = modulo_.NombrePrograma,
                        .pasada = {}};
    const ResultadoConversion resultado = convertirCapturas(
        modulo_.carpetaPrograma + u"/cvtgif15"_s, *carpeta_, nombres, espera, [this](int hechas, int total) {
            TXT_Progreso->setText(QString::number(hechas) + u" / "_s + QString::number(total));
        });
    bloquear(false);
    Q_EMIT convertidas();
    informar(resultado);
}

void Utilidades::bloquear(bool convirtiendo)
{
    convirtiendo_ = convirtiendo;
    setCursor(convirtiendo ? Qt::WaitCursor : Qt::ArrowCursor);
    Boton1->setEnabled(!convirtiendo);
    Flecha2->setEnabled(!convirtiendo);
    TXT_Progreso->clear();
}

void Utilidades::avisarNingunPCX()
{
    const TextosIdioma &t = modulo_.textos;
    Caja::Pregunta aviso{Caja::Disposicion::AvisoVolver, t[Texto::Msg_NingunPCX0], t[Texto::Msg_NingunPCX1],
                         t[Texto::TXT_Aceptar], t[Texto::TXT_Volver]};
    aviso.volverMasAbajo = true;
    (void)preguntar(this, aviso);
}

void Utilidades::informar(const ResultadoConversion &resultado)
{
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::Informe, Texto::Msg_IMGTransXX,
                    informeConversion(modulo_.textos, resultado));
}

}  // namespace kv
