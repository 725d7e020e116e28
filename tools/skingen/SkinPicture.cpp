#include "SkinPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCell = 32;
constexpr int kPictureHeight = 140;

// The window colours, swatch 1 to 15.
constexpr QRgb kSwatches[15] = {0x0054A6, 0x9DC5EE, 0x000080, 0xFFFF00, 0x45A1E6,
                                0x000040, 0xE6E6E6, 0x000000, 0xFFFFFF, 0xB3B3B3,
                                0x00306A, 0x9DC5EE, 0xFFFF7A, 0x0062B6, 0x658FF1};

struct ButtonLook {
    QColor face;
    QColor rim;
    QColor ink;
    QPointF glyphOffset;
};

// Normal, hover and pressed: the tile lights up under the mouse and sinks when pressed.
const ButtonLook kLooks[3] = {
    {QColor(0x2A78C8), QColor(0x7DB4EC), QColor(0xFFFFFF), {6, 6}},
    {QColor(0x4B9BEA), QColor(0xFFFFFF), QColor(0xFFFFFF), {6, 6}},
    {QColor(0x0B3C74), QColor(0x7DB4EC), QColor(0xFFFF7A), {6.8, 6.8}},
};

void DrawTile(QPainter& p, const QRectF& tile, const ButtonLook& look) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look.rim, 1));
    p.setBrush(look.face);
    p.drawRoundedRect(tile, 5, 5);
}

void DrawButtonCell(QPainter& p, int column, int state, Glyph glyph) {
    const ButtonLook& look = kLooks[state];
    p.save();
    p.translate(column * kCell, state * kCell);
    DrawTile(p, QRectF(2.5, 2.5, 27, 27), look);
    p.translate(look.glyphOffset);
    DrawGlyph(p, glyph, look.ink, look.face);
    p.restore();
}

void DrawSwatches(QPainter& p) {
    for (int n = 1; n <= 15; ++n)
        p.fillRect(16 * (n - 1), 96, 16, 4, QColor(kSwatches[n - 1]));
}

// A wide flat button face; its caption is a label of the window placed over it.
void DrawWidePiece(QPainter& p, int x, const ButtonLook& look) {
    p.save();
    p.translate(x, 100);
    DrawTile(p, QRectF(0.5, 0.5, 181, 30), look);
    p.restore();
}

void DrawAnimalIcon(QPainter& p) {
    p.save();
    p.translate(364, 100);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0B3C74));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.translate(6, 6);
    DrawGlyph(p, Glyph::Animal, QColor(0xFFFF7A), QColor(0x0B3C74));
    p.restore();
}

// The window border: 6-pixel edges around a 20 x 20 middle. Its pixel (1, 1) is the band colour, which
// the launcher also uses behind the rows of running tools.
void DrawBorderTile(QPainter& p) {
    p.save();
    p.translate(396, 100);
    const QColor rings[6] = {QColor(0x001A40), QColor(0x2A6FBF), QColor(0x2A6FBF),
                             QColor(0x2A6FBF), QColor(0x6AAEF0), QColor(0x001A40)};
    for (int i = 0; i < 6; ++i)
        p.fillRect(i, i, 32 - 2 * i, 32 - 2 * i, rings[i]);
    p.fillRect(6, 6, 20, 20, QColor(0x00306A));
    // A light rivet in each corner.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(28, 2), QPoint(2, 28), QPoint(28, 28)})
        p.fillRect(corner.x(), corner.y(), 2, 2, QColor(0x9DC5EE));
    p.restore();
}

} // namespace

QImage DrawSkinPicture(const QList<Glyph>& columns) {
    QImage picture(kCell * columns.size(), kPictureHeight, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    for (int c = 0; c < columns.size(); ++c) {
        for (int state = 0; state < 3; ++state)
            DrawButtonCell(p, c, state, columns[c]);
    }
    DrawSwatches(p);
    DrawWidePiece(p, 0, kLooks[0]);
    DrawWidePiece(p, 182, kLooks[2]);
    DrawAnimalIcon(p);
    DrawBorderTile(p);
    return picture;
}

QList<Glyph> KestrelogColumns() {
    return {Glyph::OpenFolder,
            Glyph::Play,
            Glyph::Pause,
            Glyph::ArrowRight,
            Glyph::ArrowLeft,
            Glyph::Stop,
            Glyph::KeyCaps,
            Glyph::BlankSheet,
            Glyph::Floppy,
            Glyph::Cross,
            Glyph::Animal,
            Glyph::FolderTree,
            Glyph::PlayWithDots,
            Glyph::DoubleArrowLeft,
            Glyph::Stopwatch,
            Glyph::CheckList,
            Glyph::Animal,
            Glyph::QuestionMark,
            Glyph::Underscore,
            Glyph::Grid,
            Glyph::DoubleArrowRight,
            Glyph::TwoPages,
            Glyph::Compass,
            Glyph::Empty,
            Glyph::NotePad,
            Glyph::DenseGrid,
            Glyph::CoarseGrid};
}

QList<Glyph> TabulorColumns() {
    // The same buttons as far as column 22, where Tabulor shows the source-viewer button.
    QList<Glyph> columns = KestrelogColumns().first(23);
    columns[22] = Glyph::Magnifier;
    return columns;
}
