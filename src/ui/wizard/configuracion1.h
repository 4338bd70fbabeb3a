#pragma once

#include "core/catalogue/basesistemas.h"
#include "core/catalogue/catalogo.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"
#include "ui/wizard/configuracion2.h"

#include <QListWidget>

#include <optional>

namespace kv {

struct Modulo;
enum class Texto;

// The wizard's first step: the systems and emulators of the master database, where the user
// picks the pair to configure and keeps the database itself. Its back arrow closes it; its
// accept button leads to the second step, whose back arrow returns here with the lists as
// they were.
class Configuracion1 final : public DialogoMosaico {
    Q_OBJECT
public:
    Configuracion1(Modulo &modulo, QWidget *parent);

    // Runs both steps; what the second one saved, or nothing when the user went back.
    [[nodiscard]] std::optional<ResultadoPaso2> ejecutar();

    // The captions; the delete legend is the main window's own caption of that name.
    void Textos();

    // Loads the master database; unless only the tables are wanted, fills the lists anew with
    // the first system selected.
    void Llena_Configuracion1(bool soloTablas);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void crearControles();
    void conectar();
    void clicLista1();
    void actualizarTexto5();
    [[nodiscard]] int sistemaElegido() const;
    [[nodiscard]] int emuladorElegido() const;
    void seleccionar(QListWidget *lista, const QString &texto);

    // The small buttons.
    void nuevoSistema();
    void quitarSistema();
    void nuevoEmulador();
    void quitarEmulador();
    void cambiarExtensiones();
    void cambiarWEB1();
    void cambiarWEB2();
    // An input box prefilled with `valor`; nothing when the user went back.
    [[nodiscard]] std::optional<QString> preguntarTexto(Texto titulo, Texto texto, const QString &valor = {});
    [[nodiscard]] bool confirmar(Texto titulo, const QString &texto);
    void aviso(Texto titulo, Texto texto);
    // Shows a failure, the refusal or why the name is not allowed, reloads the catalogue an
    // operation rewrote; true when it was carried out.
    bool trasOperacion(const Result<ResultadoBase> &resultado,
                       std::optional<std::pair<Texto, Texto>> rechazo = std::nullopt,
                       std::optional<Texto> nombreNoValido = std::nullopt);

    void aceptar();

    Modulo &modulo_;
    Catalogo base_;  // BaseSistemas: the master database as last loaded
    int Lista1Activa = 0;

    QLabel *TXT_Escoge = nullptr;
    QLabel *TXT_Sistemas = nullptr;
    QLabel *TXT_Emuladores = nullptr;
    QListWidget *Lista1 = nullptr;
    QListWidget *Lista2 = nullptr;
    QPushButton *Mas1 = nullptr;
    QPushButton *Menos1 = nullptr;
    QPushButton *Boton_E = nullptr;
    QPushButton *Boton_W1 = nullptr;
    QPushButton *Boton_Mas2 = nullptr;
    QPushButton *Boton_Menos2 = nullptr;
    QPushButton *Boton_W2 = nullptr;
    QLabel *TXT_Sevaaañadir = nullptr;
    QLabel *Texto5 = nullptr;
    QLabel *TXT_Leyenda = nullptr;
    QLabel *TXT_Añadir = nullptr;
    QLabel *TXT_Borrar = nullptr;
    QLabel *TXT_Extensiones = nullptr;
    BotonImagen *Aceptar2 = nullptr;
    QLabel *TXT_Aceptar = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;
};

}  // namespace kv
