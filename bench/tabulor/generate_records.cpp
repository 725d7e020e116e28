// Writes record files as Kestrelog saves them, for the benchmark: per file a number of recordings
// ("reset" line with a Cyrillic comment, rows, "exit" line) of about rowsPerRecording rows over ten
// minutes, with four duration, three toggle and three point labels and 1 % comment lines.
//
//   tabulor_bench_generate FOLDER FILES [RECORDINGS_PER_FILE [ROWS_PER_RECORDING]]
#include "CodePage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <random>

namespace {

// One generated label: the key written in the first column, its name in the second, and a kind
// that decides what goes in the dur column.
struct Label {
    const char* key;
    const char* name;
    enum Kind { Duration, Toggle, Point } kind;
};

constexpr Label kLabels[] = {
    {"A", "run", Label::Duration},  {"S", "sniff", Label::Duration}, {"G", "groom", Label::Duration},
    {"R", "rear", Label::Duration}, {"D", "sit", Label::Toggle},     {"F", "freeze", Label::Toggle},
    {"H", "hide", Label::Toggle},   {"J", "jump", Label::Point},     {"T", "turn", Label::Point},
    {"K", "dig", Label::Point},
};

QByteArray TimeText(double seconds) {
    return QByteArray::number(seconds, 'f', 2);
}

// Minutes and zero-padded seconds of the whole seconds, e.g. 125.7 gives whole 125, so "2:05".
QByteArray ClockText(double seconds) {
    const int whole = int(seconds);
    return QByteArray::number(whole / 60) + ':' + QByteArray::number(whole % 60).rightJustified(2, '0');
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER FILES [RECORDINGS_PER_FILE [ROWS_PER_RECORDING]]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int files = std::atoi(argv[2]);
    // Without the optional arguments each file gets 5 recordings of 1000 rows.
    const int recordings = argc > 3 ? std::atoi(argv[3]) : 5;
    const int rowsPerRecording = argc > 4 ? std::atoi(argv[4]) : 1000;
    QDir().mkpath(folder);
    // A fixed seed makes every run write the same files.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const QByteArray comments[] = {ToDosCyrillic(u"упал на бок"), ToDosCyrillic(u"замер у стенки"),
                                   ToDosCyrillic(u"Шум в коридоре")};
    for (int f = 0; f < files; ++f) {
        QByteArray text =
            "<header>\r\nKLComments=\r\nDataPeriod=10000\r\nTimeMeasure=c\r\n</header>\r\n<table>\r\n"
            "key\tevent\ttime\tdur\ttmofday\r\n";
        for (int r = 0; r < recordings; ++r) {
            text +=
                "Reset\t\t\t\t" + ToDosCyrillic(QStringLiteral("Крыса %1-%2").arg(f + 1).arg(r + 1)) + "\r\n";
            // Toggle state starts off in each recording, so each toggle's first row reads ON.
            bool toggleOn[3] = {false, false, false};
            double t = 0;
            // Each increment is step times a uniform value in 0..2, averaging step, so the rows
            // spread over about 600 s; 1000 rows give step 0.6.
            const double step = 600.0 / rowsPerRecording;
            for (int i = 0; i < rowsPerRecording; ++i) {
                t += step * 2 * unit(random);
                // About 1 % of rows become comment lines with no label, their text cycling through
                // the three comments.
                if (unit(random) < 0.01) {
                    text += "Comm\t\t" + TimeText(t) + "\t\t" + comments[i % 3] + "\r\n";
                    continue;
                }
                const Label& label = kLabels[random() % 10];
                QByteArray dur = " ";
                if (label.kind == Label::Duration) {
                    dur = TimeText(0.2 + 8 * unit(random));
                } else if (label.kind == Label::Toggle) {
                    // The pointer difference from kLabels[4] maps the toggles at indices 4, 5 and
                    // 6 to slots 0, 1 and 2.
                    bool& on = toggleOn[&label - &kLabels[4]];
                    on = !on;
                    dur = on ? "ON" : "OFF";
                }
                text += QByteArray(label.key) + '\t' + label.name + '\t' + TimeText(t) + '\t' + dur + '\t' +
                        ClockText(t) + "\r\n";
            }
            // The exit time is at least 600 s, so a recording whose last row came early still
            // lasts ten minutes.
            text += "Exit\t\t" + TimeText(std::max(t, 600.0)) + "\t\t\r\n";
        }
        QFile file(folder + QStringLiteral("/rec_%1.txt").arg(f + 1, 5, 10, QChar(u'0')));
        // A short write counts as a failure, as does a failed open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
