#include "TableFileDialog.h"

#include "Lang.h"
#include "ModelTexts.h"
#include "TabulorTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

struct FilterSpec {
    TableFileFormat format;
    TabulorText text;
};
const FilterSpec kFilters[] = {
    {TableFileFormat::Xlsx, TabulorTexts::FilterXlsx},
    {TableFileFormat::Csv, TabulorTexts::FilterCsv},
    {TableFileFormat::Tsv, TabulorTexts::FilterTsv},
};

// The name as the table file is written: with the chosen filter's extension unless it already ends in
// one of the offered ones.
QString TableFilePathOf(const QString& path, TableFileFormat filterFormat) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(u"txt", Qt::CaseInsensitive) == 0 || TableFileFormatNamed(extension))
        return path;
    return path + u'.' + TableFileExtension(filterFormat);
}

} // namespace

TableFileFormat ChosenTableFileFormat(const QString& path, TableFileFormat filterFormat) {
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(u"txt", Qt::CaseInsensitive) == 0)
        return TableFileFormat::Tsv;
    return TableFileFormatNamed(extension).value_or(filterFormat);
}

std::optional<TableFileChoice> AskTableFile(QWidget* owner, LanguageFile& language, const QString& folder,
                                            const QString& suggestedName) {
    QStringList filters;
    for (const FilterSpec& filter : kFilters)
        filters.append(Translated(language, filter.text));
    const QString title = Translated(language, TabulorTexts::SaveTableFile);
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(folder);
    // A name typed without an extension gets the one of the filter chosen, before the question whether
    // to replace a file of that name.
    const auto takeFilter = [&dialog, &filters](const QString& filter) {
        const qsizetype i = std::max<qsizetype>(0, filters.indexOf(filter));
        dialog.setDefaultSuffix(TableFileExtension(kFilters[i].format));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeFilter);
    dialog.selectNameFilter(filters.first());
    takeFilter(filters.first());
    dialog.selectFile(suggestedName);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const qsizetype filter = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
        const QString chosen = dialog.selectedFiles().first();
        // The dialog adds no extension to a name with a dot of its own ("опыт 12.05.2024"), and so
        // asked about replacing a file of the name without it.
        const QString path = TableFilePathOf(chosen, kFilters[filter].format);
        if (path != chosen && QFileInfo::exists(path) &&
            QMessageBox::question(owner, title,
                                  Translated(language, TabulorTexts::ReplaceTableFile) + u'\n' +
                                      QDir::toNativeSeparators(path)) != QMessageBox::Yes)
            continue;
        return TableFileChoice{path, ChosenTableFileFormat(path, kFilters[filter].format)};
    }
    return std::nullopt;
}
