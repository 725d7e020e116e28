// Start-up cost of Kestrelog's first window: LoadSettings, then translating a window of 200 tagged controls.
// Measured on a first start (no settings file, no language file: every key written back) and on the
// start after it (both files as the first start left them).
// Run by hand:  QT_QPA_PLATFORM=offscreen bench_start_up [folder for the language files]
#include "Lang.h"
#include "SettingsStore.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kControls = 200;
constexpr int kRuns = 15;

// Half numbered labels (tooltip and caption keys), half named buttons (tooltip key only).
void BuildWindow(QWidget& window) {
    SetTag(window, QStringLiteral("1400"));
    for (int i = 0; i < kControls; ++i) {
        QWidget* control = i % 2 == 0 ? static_cast<QWidget*>(new QLabel(QStringLiteral("Текст"), &window))
                                      : new QPushButton(QStringLiteral("Кнопка"), &window);
        SetTag(*control,
               i % 2 == 0 ? QStringLiteral("%1").arg(1000 + i) : QStringLiteral("cmdButton%1").arg(i));
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir scratch(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    std::vector<double> fresh, existing;
    for (int run = 0; run < kRuns; ++run) {
        const QString folder = scratch.filePath(QString::number(run));
        QDir().mkpath(folder);
        QWidget window;
        BuildWindow(window);
        SettingsStore store;
        store.folders = {folder + QStringLiteral("/config"), folder + QStringLiteral("/documents"), folder};
        QElapsedTimer t;
        t.start();
        {
            LoadSettings(store);
            LanguageFile language(folder);
            TranslateWindow(window, language);
        }
        fresh.push_back(t.nsecsElapsed() / 1e6);
        QWidget again;
        BuildWindow(again);
        t.restart();
        {
            LoadSettings(store);
            LanguageFile language(folder);
            TranslateWindow(again, language);
        }
        existing.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("LoadSettings + translating a window of %d tagged controls (%s), median of %d runs:\n",
                kControls, qPrintable(scratch.path()), kRuns);
    std::printf("  first start:  %.2f ms (min %.2f)\n", Median(fresh),
                *std::min_element(fresh.begin(), fresh.end()));
    std::printf("  later start:  %.2f ms (min %.2f)\n", Median(existing),
                *std::min_element(existing.begin(), existing.end()));
    return 0;
}
