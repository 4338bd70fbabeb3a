#pragma once

#include <QLabel>
#include <QWidget>

namespace kv {

// The zoom window: shows a screenshot enlarged, filling the window, while the mouse button is
// held on it. It also keeps the blank picture, Negro, that stands wherever no screenshot is shown.
class Aumento final : public QWidget {
    Q_OBJECT
public:
    explicit Aumento(QWidget *parent = nullptr);

    [[nodiscard]] const QPixmap &negro() const { return Negro_; }
    void ponerImagen(const QPixmap &imagen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *Imagen = nullptr;
    QPixmap Negro_;
};

}  // namespace kv
