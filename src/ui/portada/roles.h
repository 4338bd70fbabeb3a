#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kv {

// What a control of the main window does beyond its own job: the list fill and a running game
// stop it, the viewer hides it, the database mode stops it. Each control states its roles where
// it is built, in the window or in the child widget that builds it; the window then acts on
// every control of a role at once.
class RolesControles {
public:
    enum Rol { ParaEnEscaneo = 1, OcultoPorVisor = 2, ParaEnBaseDatos = 4 };

    // Gives the control its roles (a sum of Rol) and hands it back.
    template <typename W> W *anotar(W *control, int roles)
    {
        controles_.append({control, roles});
        return control;
    }

    void habilitar(Rol rol, bool habilitados) const
    {
        for (const Anotado &a : controles_) {
            if ((a.roles & rol) && a.control)
                a.control->setEnabled(habilitados);
        }
    }

    [[nodiscard]] QList<QWidget *> con(Rol rol) const
    {
        QList<QWidget *> out;
        for (const Anotado &a : controles_) {
            if ((a.roles & rol) && a.control)
                out.append(a.control);
        }
        return out;
    }

private:
    struct Anotado {
        QPointer<QWidget> control;
        int roles = 0;
    };
    QList<Anotado> controles_;
};

}  // namespace kv
