#pragma once

#include <QString>

namespace kv {

// Whether the ROM folder or the screenshot folder gained or lost a file since they were last
// noted, told by their modification times alone. The main window notes them when it lists and
// asks when it gets the focus back, so that games copied in and screenshots saved meanwhile
// appear, and a long list is not scanned again on every change of focus.
class VigiaCarpetas {
public:
    struct Cambios {
        bool roms = false;
        bool capturas = false;
    };

    // Notes the folders as they are now.
    void anotar(const QString &roms, const QString &capturas);
    // What changed since the last note; the folders are noted again.
    [[nodiscard]] Cambios comprobar(const QString &roms, const QString &capturas);

private:
    qint64 roms_ = 0;
    qint64 capturas_ = 0;
};

}  // namespace kv
