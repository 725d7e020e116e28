#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Kestrelog"));
    window.setWindowTitle(QStringLiteral("Kestrelog"));
    window.show();
    return app.exec();
}
