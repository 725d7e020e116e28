#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Обработка записей - Kestrelog"));
    window.setWindowTitle(QStringLiteral("Обработка записей - Kestrelog"));
    window.show();
    return app.exec();
}
