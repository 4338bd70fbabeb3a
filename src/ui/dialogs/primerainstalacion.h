#pragma once

#include "core/base/failure.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QRadioButton>

namespace kv {

// The first-run language chooser: writes the first settings file for the language picked
// when its OK picture is pressed, and closes when it is released. There is no other way out.
// It opens with the language `idioma` (0 Spanish, 1 English, 2 Italian) picked and focused;
// Enter and Space press OK wherever the focus is.
class PrimeraInstalacion final : public DialogoSkin {
    Q_OBJECT
public:
    PrimeraInstalacion(const QString &carpetaPrograma, int idioma, QWidget *parent = nullptr);

    // What writing the settings file gave.
    [[nodiscard]] const Status &resultado() const { return resultado_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void escribir();

    QString carpetaPrograma_;
    Status resultado_;

    QRadioButton *Opcion[3] = {};
    BotonImagen *Aceptar2 = nullptr;
};

}  // namespace kv
