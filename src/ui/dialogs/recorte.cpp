#include "ui/dialogs/recorte.h"

#include "core/settings/textos.h"
#include "ui/dialogs/caja.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// One box. A paste or a drop is noted when it arrives, with the room the box had then; the box's
// next edit, which that paste or drop makes, tells whether it was cut.
class VigiaRecorte final : public QObject {
public:
    VigiaRecorte(QLineEdit *casilla, const TextosIdioma &textos)
        : QObject(casilla), casilla_(casilla), textos_(textos)
    {
        casilla->installEventFilter(this);
        connect(casilla, &QLineEdit::textEdited, this, &VigiaRecorte::editado);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Llegada {
        qsizetype largo;  // what the paste or drop brings
        qsizetype sitio;  // what the box could still take
    };

    [[nodiscard]] std::optional<Llegada> llegada(QEvent *event) const;
    void editado();

    QLineEdit *casilla_;
    const TextosIdioma &textos_;
    std::optional<Llegada> pendiente_;
};

std::optional<VigiaRecorte::Llegada> VigiaRecorte::llegada(QEvent *event) const
{
    // A paste replaces the selection; a drop goes in beside it.
    const qsizetype libre = casilla_->maxLength() - casilla_->text().size();
    const qsizetype conSeleccion = libre + casilla_->selectedText().size();
    const QClipboard *portapapeles = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return Llegada{portapapeles->text().size(), conSeleccion};
        break;
    case QEvent::ContextMenu:  // its Paste item
        return Llegada{portapapeles->text().size(), conSeleccion};
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
            portapapeles->supportsSelection())
            return Llegada{portapapeles->text(QClipboard::Selection).size(), conSeleccion};
        break;
    case QEvent::Drop:
        // Text moved inside the box brings nothing new.
        if (const auto *drop = static_cast<QDropEvent *>(event);
            drop->source() != casilla_ && drop->mimeData())
            return Llegada{drop->mimeData()->text().size(), libre};
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool VigiaRecorte::eventFilter(QObject *watched, QEvent *event)
{
    // A key or a click in the box means that what was noted before was never pasted.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        pendiente_.reset();
    if (const std::optional<Llegada> nueva = llegada(event))
        pendiente_ = nueva;
    return QObject::eventFilter(watched, event);
}

void VigiaRecorte::editado()
{
    const std::optional<Llegada> llegada = std::exchange(pendiente_, std::nullopt);
    if (!llegada || llegada->largo <= llegada->sitio || casilla_->text().size() < casilla_->maxLength())
        return;
    // Told once the box has finished its edit.
    QTimer::singleShot(0, this, [this] {
        (void)preguntar(casilla_->window(), textos_, Caja::Disposicion::AvisoVolver, Texto::Msg_Cortado0,
                        textoRecorte(textos_, casilla_->maxLength()));
    });
}

}  // namespace

void avisarRecortes(QWidget *ventana, const TextosIdioma &textos)
{
    for (QLineEdit *casilla : ventana->findChildren<QLineEdit *>())
        new VigiaRecorte(casilla, textos);
}

QString textoRecorte(const TextosIdioma &textos, int maximo)
{
    return textos[Texto::Msg_CortadoI1] + u' ' + QString::number(maximo) + u' ' +
           textos[Texto::Msg_CortadoD1];
}

}  // namespace kv
