// Draws the built-in skin pictures and the program icons into a data folder:
//   skingen <data folder>
// writes skin/kestrelog.png, skin/tabulor.png and icons/{kestrelog,tabulor}{,-16,-32,-48}.png.
#include "ProgramIcons.h"
#include "SkinPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Reports a failed write on stderr and returns false instead of stopping, so the caller can go on
// writing the other files and combine every result into one exit status.
bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object is created before any drawing, since Qt's image painting and font
    // handling need a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <data folder>\n");
        // Exit code 2 marks a usage error, apart from 1 for folder or write failures.
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    if (!data.mkpath(QStringLiteral("skin")) || !data.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "skingen: cannot create folders in %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(DrawSkinPicture(KestrelogColumns()), data.filePath(QStringLiteral("skin/kestrelog.png")));
    // Save is called before "&& ok", so an earlier failure never skips a later write.
    ok = Save(DrawSkinPicture(TabulorColumns()), data.filePath(QStringLiteral("skin/tabulor.png"))) && ok;
    for (const int size : {16, 32, 48, 256}) {
        // Size 256 gets the bare name, e.g. kestrelog.png, while 16 gives kestrelog-16.png.
        const QString suffix = size == 256 ? QString() : QStringLiteral("-%1").arg(size);
        ok = Save(DrawKestrelogIcon(size),
                  data.filePath(QStringLiteral("icons/kestrelog%1.png").arg(suffix))) &&
             ok;
        ok = Save(DrawTabulorIcon(size), data.filePath(QStringLiteral("icons/tabulor%1.png").arg(suffix))) &&
             ok;
    }
    return ok ? 0 : 1;
}
