#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// The picture both programs take their look from. Its layout is fixed, so that a user's picture of the
// same layout can replace the built-in one:
//  - button cells of 32 x 32: column c at x = 32 c, state row r (0 normal, 1 hover, 2 pressed) at y = 32 r;
//  - a row of 16-pixel colour swatches at y = 96..99, swatch n (1..15) read at (16 n - 8, 98);
//  - larger pieces from y = 100, copied by position (border tile, icons, wide buttons).
class Skin {
public:
    enum class BuiltIn { Kestrelog, Tabulor };

    static constexpr int kCellSize = 32;
    static constexpr int kStateCount = 3;
    static constexpr int kSwatchCount = 15;
    static constexpr int kSwatchY = 98;
    // Pieces every built-in picture holds.
    static constexpr QRect kWidePiece{0, 100, 182, 31};
    static constexpr QRect kWidePiecePressed{182, 100, 182, 31};
    static constexpr QRect kAnimalIcon{364, 100, 32, 32};
    static constexpr QRect kBorderTile{396, 100, 32, 32};

    explicit Skin(BuiltIn builtIn);

    // Replaces the built-in picture by the picture file skinFile names. An empty path, a missing file or
    // one that is no readable picture keeps the built-in picture, without a message.
    void LoadSkin(const QString& skinFile);

    // The colour of swatch n; white where the picture has no such pixel.
    QColor SkinColor(int n) const;

    static QRect CellRect(int column, int state);
    // The rectangle cut out of the picture; parts outside the picture come out transparent.
    QImage Piece(const QRect& rect) const;
    QImage Cell(int column, int state) const { return Piece(CellRect(column, state)); }

    const QImage& picture() const { return m_picture; }

private:
    QImage m_picture;
};
