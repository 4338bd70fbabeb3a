#pragma once

#include <QWidget>

namespace kv {

// The letter picker of the game controllers, over the television: letters, digits, a space, a
// delete key and a done key, in the skin's colours. The D-pad moves over it (round the edges),
// A presses the key it is on; what it types goes into the list's filter.
class TecladoMando final : public QWidget {
    Q_OBJECT
public:
    explicit TecladoMando(QWidget *portada);

    void mover(int columnas, int filas);
    void pulsar();
    // The key the picker is on: a letter or digit, " ", or empty for delete and done.
    [[nodiscard]] QString tecla() const;

Q_SIGNALS:
    void letra(const QString &texto);
    void borrar();
    void hecho();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int columna_ = 0;
    int fila_ = 0;
};

}  // namespace kv
