#include "ButtonKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// Pixels of the colour anywhere on the edge band (2 px from each side, where a focus frame lies).
int pixelsOnTheEdge(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < 4 || y < 4 || x >= image.width() - 4 || y >= image.height() - 4;
            if (edge && image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
        }
    return count;
}

} // namespace

// The button that has the keyboard shows it: a dotted frame in its text colour, on the program's skin
// colours, where the desktop style would only tint it faintly.
class TestButtonFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallButtonKeyboard(*qApp); }

    void focusedButtonHasAFrameInItsTextColour() {
        QDialog dialog;
        auto* cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
        auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
        auto* row = new QHBoxLayout(&dialog);
        row->addWidget(cancel);
        row->addWidget(ok);
        // The skin's button colour with a text colour found nowhere else on the button.
        const QColor text(0, 0, 1);
        for (QPushButton* button : {cancel, ok}) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, QColor(200, 220, 255));
            palette.setColor(QPalette::ButtonText, text);
            button->setPalette(palette);
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Tab, as a keyboard user moves to a button.
        ok->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(ok, Qt::Key_Backtab);
        QVERIFY(cancel->hasFocus());
        const QImage focused = cancel->grab().toImage();
        const QImage plain = ok->grab().toImage();
        QVERIFY2(pixelsOnTheEdge(focused, text) >= focused.width() / 2,
                 qPrintable(QString::number(pixelsOnTheEdge(focused, text))));
        QCOMPARE(pixelsOnTheEdge(plain, text), 0);
    }
};

QTEST_MAIN(TestButtonFocus)
#include "tst_button_focus.moc"
