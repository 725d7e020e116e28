#include "TableFileDialog.h"

#include "Lang.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

struct FilterSpec {
    TableFileFormat format;
    const char* key;
    const char16_t* text;
};
const FilterSpec kFilters[] = {
    {TableFileFormat::Xlsx, "c_FilterXlsx", u"Книга Excel (*.xlsx)"},
    {TableFileFormat::Csv, "c_FilterCsv", u"Текст CSV (*.csv)"},
    {TableFileFormat::Tsv, "c_FilterTsv", u"Текст с табуляциями (*.tsv *.txt)"},
};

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
        filters.append(language.Translate(QLatin1String(filter.key), QString::fromUtf16(filter.text)));
    QFileDialog dialog(owner, language.Translate(QStringLiteral("c_SaveTableFile"),
                                                 QStringLiteral("Сохранить таблицу в файл")));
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const qsizetype filter = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    const QString path = dialog.selectedFiles().first();
    return TableFileChoice{path, ChosenTableFileFormat(path, kFilters[filter].format)};
}
