#pragma once

#include "support/ventanas.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a box showed: its title, its text and, for a message box, its details.
struct Seen {
    QString title, text, detail;
    bool shown = false;
};

// The main window over systems Arcade (MAME, one folder per game) and NES (FCEUX with plain
// files, Mednafen with zip archives), for the actions on games, the viewer and the tools.
// FCEUX's folder holds what its viewers show. The desktop's programs are stand-ins in bin/,
// first on the PATH, that log how they were started; the trash is the one of a home inside the
// program folder. start(): Arcade is system 0, NES 1; FCEUX is NES's emulator 0, Mednafen 1.
class Acting : public PruebaPortada {
protected:
    // The descriptions Kaveli.rom starts with.
    static const QStringList kRom;

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] QString path(const QString &name) const { return folder.file(name); }
    void put(const QString &name, const QByteArray &bytes = "x") const;
    // A stand-in program that logs how it was started.
    void program(const QString &name) const;
    // A stand-in that fails at once, the way xdg-open does when the handler it finds is missing.
    void failing(const QString &name, const QByteArray &words) const;

    // Runs `act`, reading every box it opens and answering it: a Caja with its accept picture
    // (after typing `typed`, when given) or its back arrow, a box with details with its picture.
    // Boxes opened one after another are all answered; the last one read is returned.
    Seen answering(const std::function<void()> &act, bool accept = true,
                   const std::optional<QString> &typed = std::nullopt);

    // The lines the stand-in programs logged: "NAME|FOLDER|ARGUMENTS", waiting a little for
    // the ones started without waiting.
    [[nodiscard]] QStringList started(qsizetype expected) const;

    void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::NoButton);
    [[nodiscard]] QPoint rowCentre(int row) const;

private:
    QByteArray oldPath_ = qgetenv("PATH");
    QByteArray oldHome_ = qgetenv("HOME");
};
