#pragma once

#include <QImage>

// The two program icons, drawn at any size.
QImage DrawKestrelogIcon(int size);
QImage DrawTabulorIcon(int size);
