#pragma once

#include <QByteArray>

// A valid 8-bit paletted PCX picture of the given size (a grey pattern), as emulators save
// their screenshots; for the converter's callers.
QByteArray pcxPicture(int width, int height);
