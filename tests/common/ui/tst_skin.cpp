/*
 * Checks the skin picture the UI draws from and the widgets that show it. The picture is cut into
 * 32-pixel cells addressed by column and state, and colour swatches are read from a strip of it. A
 * user picture file replaces the built-in one only when it loads. Image buttons redraw only when
 * their state changes, pieces are skipped when the same rectangle is asked for again, and window
 * icons are set per window. Mouse, enter and leave events go straight to widgets through
 * QApplication::sendEvent, so each test runs synchronously without a real pointer.
 */
#include "ImageButton.h"
#include "Skin.h"
#include "SkinImage.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sends a mouse event synchronously, with the global position mapped from the local point so code
// reading either coordinate sees the same spot. `button` is the button that changed and `held` the
// buttons still down after the event, so a release passes LeftButton with NoButton held.
void sendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at = {10, 10}) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A move with no button held, which is what hover tracking reacts to.
void moveOver(QWidget& w, QPoint at = {10, 10}) {
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
}

// Delivers an enter event at local (1,1), which lies inside any widget at least 2 pixels square.
void enter(QWidget& w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&w, &e);
}

// A plain Leave event, which carries no position.
void leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

} // namespace

// QTemporaryDir removes its folder only when the test object is destroyed, so a file written by
// one test is still there for later tests in the same run.
class TestSkin : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void builtInPicturesHaveTheLayout() {
        const Skin kestrelog(Skin::BuiltIn::Kestrelog);
        const Skin tabulor(Skin::BuiltIn::Tabulor);
        QCOMPARE(kestrelog.picture().size(), QSize(864, 140));
        QCOMPARE(tabulor.picture().size(), QSize(736, 140));
        // Every button cell of every state holds a drawing: no column is left blank by mistake.
        for (const Skin* skin : {&kestrelog, &tabulor}) {
            // 864/32 gives 27 columns for one picture and 736/32 gives 23 for the other, so both
            // widths divide evenly into cells.
            const int columns = skin->picture().width() / Skin::kCellSize;
            for (int c = 0; c < columns; ++c) {
                for (int state = 0; state < Skin::kStateCount; ++state) {
                    const QImage cell = skin->Cell(c, state);
                    // Pixel (16,16) is the centre of a 32-pixel cell, and full opacity there marks
                    // a drawn cell.
                    QVERIFY2(cell.pixelColor(16, 16).alpha() == 255,
                             qPrintable(u"cell %1/%2"_qs.arg(c).arg(state)));
                }
                // Adjacent states of a column must differ, so hover and pressed look different
                // from normal.
                QVERIFY(skin->Cell(c, 0) != skin->Cell(c, 1));
                QVERIFY(skin->Cell(c, 1) != skin->Cell(c, 2));
            }
            // The border tile must be opaque at (1,1), and the wide piece's pressed version must
            // differ from its normal one.
            QVERIFY(skin->Piece(Skin::kBorderTile).pixelColor(1, 1).alpha() == 255);
            QVERIFY(skin->Piece(Skin::kWidePiece) != skin->Piece(Skin::kWidePiecePressed));
        }
    }

    // The swatch colours, red-green-blue as written (0x0054A6 is red 0x00, green 0x54, blue 0xA6).
    void swatchColours_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<uint>("rgb");
        const uint table[15] = {0x0054A6, 0x9DC5EE, 0x000080, 0xFFFF00, 0x45A1E6,
                                0x000040, 0xE6E6E6, 0x000000, 0xFFFFFF, 0xB3B3B3,
                                0x00306A, 0x9DC5EE, 0xFFFF7A, 0x0062B6, 0x658FF1};
        // Swatches are numbered from 1, so row n takes table[n - 1].
        for (int n = 1; n <= 15; ++n)
            QTest::addRow("%d", n) << n << table[n - 1];
        // Numbers outside the swatch strip read as opaque white instead of failing.
        QTest::newRow("0 is outside the picture") << 0 << 0xFFFFFFu;
        QTest::newRow("60 is outside the picture") << 60 << 0xFFFFFFu;
    }

    void swatchColours() {
        QFETCH(int, n);
        QFETCH(uint, rgb);
        for (const auto which : {Skin::BuiltIn::Kestrelog, Skin::BuiltIn::Tabulor}) {
            const QColor c = Skin(which).SkinColor(n);
            // Only the low 24 bits are compared, and alpha is checked separately so a transparent
            // swatch cannot pass. Both built-in skins must give the same colours.
            QCOMPARE(uint(c.rgb() & 0xFFFFFF), rgb);
            QCOMPARE(c.alpha(), 255);
        }
    }

    // Checks swatches 1 and 11 channel by channel, so a red/blue swap shows up as a single failing
    // channel.
    void skinColourOneIsDarkBlue() {
        const QColor c = Skin(Skin::BuiltIn::Kestrelog).SkinColor(1);
        QCOMPARE(c.red(), 0x00);
        QCOMPARE(c.green(), 0x54);
        QCOMPARE(c.blue(), 0xA6);
        const QColor c11 = Skin(Skin::BuiltIn::Kestrelog).SkinColor(11);
        QCOMPARE(QList<int>({c11.red(), c11.green(), c11.blue()}), QList<int>({0x00, 0x30, 0x6A}));
    }

    void cellGeometry_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("state");
        QTest::addColumn<QRect>("rect");
        // CellRect puts column c at x = 32c and state s at y = 32s. For example, exit hover is
        // 9×32 = 288 by 1×32 = 32, and stopwatch pressed is 14×32 = 448 by 2×32 = 64.
        QTest::newRow("first normal") << 0 << 0 << QRect(0, 0, 32, 32);
        QTest::newRow("exit hover") << 9 << 1 << QRect(288, 32, 32, 32);
        QTest::newRow("stopwatch pressed") << 14 << 2 << QRect(448, 64, 32, 32);
        QTest::newRow("coarse grid pressed") << 26 << 2 << QRect(832, 64, 32, 32);
    }

    void cellGeometry() {
        QFETCH(int, column);
        QFETCH(int, state);
        QFETCH(QRect, rect);
        QCOMPARE(Skin::CellRect(column, state), rect);
        const Skin skin(Skin::BuiltIn::Kestrelog);
        // Cell must be exactly the picture cut at CellRect, pixel for pixel.
        QCOMPARE(skin.Cell(column, state), skin.picture().copy(rect));
    }

    void userPictureReplacesTheBuiltInOne() {
        // A picture of the same layout with other colours: all swatches red, all cells green.
        QImage user(864, 140, QImage::Format_ARGB32);
        user.fill(QColor(0, 200, 0));
        // A red strip 240 wide and 4 high at y 96 covers swatches 1 and 11 read below, while the
        // cells stay green.
        QPainter(&user).fillRect(0, 96, 240, 4, QColor(200, 0, 0));
        const QString path = m_dir.filePath(u"user skin.png"_qs);
        QVERIFY(user.save(path));
        Skin skin(Skin::BuiltIn::Kestrelog);
        skin.LoadSkin(path);
        // A successful LoadSkin replaces both the swatch colours and the cells.
        QCOMPARE(skin.SkinColor(1), QColor(200, 0, 0));
        QCOMPARE(skin.SkinColor(11), QColor(200, 0, 0));
        QCOMPARE(skin.Cell(9, 0).pixelColor(3, 3), QColor(0, 200, 0));
    }

    void unusableSkinFilesKeepTheBuiltInPicture_data() {
        QTest::addColumn<QString>("path");
        // Four ways a path can fail to give a picture: empty, absent, a text file and a directory.
        // Each must leave the built-in picture in place.
        QTest::newRow("empty setting") << QString();
        QTest::newRow("missing file") << m_dir.filePath(u"missing.png"_qs);
        QTest::newRow("not a picture") << m_dir.filePath(u"text.png"_qs);
        QTest::newRow("a folder") << m_dir.path();
    }

    void unusableSkinFilesKeepTheBuiltInPicture() {
        QFETCH(QString, path);
        // Written in every row, so the "not a picture" path exists whatever the row order; the
        // other rows ignore it.
        QFile text(m_dir.filePath(u"text.png"_qs));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
        text.close();
        Skin skin(Skin::BuiltIn::Kestrelog);
        skin.LoadSkin(path);
        // Compared with a freshly built skin, so any partial change left by the failed load would
        // show.
        QCOMPARE(skin.picture(), Skin(Skin::BuiltIn::Kestrelog).picture());
    }

    void smallPictureReadsWhiteOutside() {
        // At 100 wide and 99 high it is smaller than the 864 by 140 layout, so reads past its edge
        // get exercised.
        QImage small(100, 99, QImage::Format_ARGB32);
        small.fill(QColor(10, 20, 30));
        const QString path = m_dir.filePath(u"small.bmp"_qs);
        QVERIFY(small.save(path));
        Skin skin(Skin::BuiltIn::Kestrelog);
        skin.LoadSkin(path);
        // Swatch 1 still lies inside the small picture and takes its colour.
        QCOMPARE(skin.SkinColor(1), QColor(10, 20, 30));
        QCOMPARE(skin.SkinColor(7), QColor(Qt::white)); // x = 104 lies outside
        // A cell beyond the picture (column 20 starts at x 640) still comes back 32 by 32 rather
        // than cut short.
        QCOMPARE(skin.Cell(20, 0).size(), QSize(32, 32));
    }

    // Counts Redrawn emissions to show that repeated events in the same state cost no redraw,
    // walking the button through normal 0, hover 1, pressed 2 and back.
    void imageButtonRedrawsOnlyOnAChangeOfState() {
        const Skin skin(Skin::BuiltIn::Kestrelog);
        QWidget window;
        auto* button = new ImageButton(skin, 9, &window);
        SetTag(*button, u"cmdExitProgram"_qs);
        window.show();
        QSignalSpy redrawn(button, &SkinImage::Redrawn);
        QSignalSpy released(button, &ImageButton::released);

        // The first drawing always happens, whatever the language tag holds.
        button->DrawState(0);
        button->DrawState(0);
        // The second DrawState(0) matches the drawn state and emits nothing.
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(button->image(), skin.Cell(9, 0));
        QCOMPARE(button->size(), QSize(32, 32));

        // Enter plus 30 moves all mean hover, which makes one redraw in total and brings the count
        // to 2.
        enter(*button);
        for (int i = 0; i < 30; ++i)
            moveOver(*button, QPoint(i % 32, 5));
        QCOMPARE(redrawn.count(), 2);
        QCOMPARE(button->drawnState(), 1);
        QCOMPARE(button->image(), skin.Cell(9, 1));

        // Moves with the left button held keep the pressed state, so only the press itself redraws
        // (count 3).
        sendMouse(*button, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 10; ++i)
            sendMouse(*button, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(i, i));
        QCOMPARE(button->drawnState(), 2);
        QCOMPARE(redrawn.count(), 3);
        // A release inside the button returns it to normal (count 4) and counts as a click.
        sendMouse(*button, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(button->drawnState(), 0);
        QCOMPARE(redrawn.count(), 4);
        QCOMPARE(released.count(), 1);

        // The move hovers again (5) and the first leave returns to normal (6). The second leave
        // finds state 0 already and adds nothing, and drawing never touched the tag set earlier.
        moveOver(*button);
        leave(*button);
        leave(*button);
        QCOMPARE(redrawn.count(), 6);
        QCOMPARE(button->drawnState(), 0);
        QCOMPARE(TagOf(*button), u"cmdExitProgram"_qs);
    }

    void releaseOutsideIsNoClick() {
        const Skin skin(Skin::BuiltIn::Kestrelog);
        ImageButton button(skin, 8);
        QSignalSpy released(&button, &ImageButton::released);
        QSignalSpy mouseUp(&button, &ImageButton::MouseUp);
        sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        // A release at (100,100), outside the 32-pixel button, emits MouseUp but not released, and
        // the button still returns to normal.
        sendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(100, 100));
        QCOMPARE(released.count(), 0);
        QCOMPARE(mouseUp.count(), 1);
        QCOMPARE(button.drawnState(), 0);
    }

    // State 2 set by code is not replaced by the hover and leave events that follow.
    void buttonHeldPressedKeepsItsImageUnderTheMouse() {
        const Skin skin(Skin::BuiltIn::Kestrelog);
        ImageButton button(skin, 12);
        button.DrawState(2); // a panel button showing its panel
        enter(button);
        moveOver(button);
        leave(button);
        QCOMPARE(button.drawnState(), 2);
    }

    void piecesAreSkippedByPosition() {
        const Skin skin(Skin::BuiltIn::Tabulor);
        SkinImage make;
        QSignalSpy redrawn(&make, &SkinImage::Redrawn);
        const QRect normal = Skin::kWidePiece;
        const QRect pressed = Skin::kWidePiecePressed;
        QVERIFY(DrawSkinPiece(make, skin, normal.x(), normal.y(), normal.width(), normal.height()));
        // A second call with the same rectangle returns false and draws nothing.
        QVERIFY(!DrawSkinPiece(make, skin, normal.x(), normal.y(), normal.width(), normal.height()));
        QCOMPARE(make.size(), QSize(182, 31));
        // The widget takes the piece's size, and drawnKey holds 100 for this piece.
        QCOMPARE(make.drawnKey(), 100);
        // A different rectangle draws again, so Redrawn fires twice over the three calls.
        QVERIFY(DrawSkinPiece(make, skin, pressed.x(), pressed.y(), pressed.width(), pressed.height()));
        QCOMPARE(make.image(), skin.Piece(pressed));
        QCOMPARE(redrawn.count(), 2);
    }

    // With true, the owner ends up with the same icon as the dialog (equal cacheKey), and the icon
    // carries both 16 and 32 pixel sizes.
    void windowIconsComeFromTheProgramIcons() {
        QWidget owner;
        QWidget dialog(&owner, Qt::Dialog);
        SetWindowIcon(dialog, u"AAA"_qs, true);
        QVERIFY(!dialog.windowIcon().isNull());
        QVERIFY(dialog.windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(dialog.windowIcon().availableSizes().contains(QSize(32, 32)));
        QCOMPARE(owner.windowIcon().cacheKey(), dialog.windowIcon().cacheKey());

        QWidget tabulor;
        SetWindowIcon(tabulor, u"AAC"_qs, false);
        QVERIFY(!tabulor.windowIcon().isNull());
        // A different icon name, set on a window with no owner and false, gives a different
        // 32-pixel picture.
        QVERIFY(tabulor.windowIcon().pixmap(32).toImage() != dialog.windowIcon().pixmap(32).toImage());
    }
};

// QTEST_MAIN builds the QApplication that these widget tests need before running the slots.
QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
