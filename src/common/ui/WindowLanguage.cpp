#include "WindowLanguage.h"

#include "Lang.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

void setCaption(QWidget& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(&control))
        box->setTitle(text);
}

} // namespace

QString TagOf(const QObject& object) {
    return object.property(kTagProperty).toString();
}

void SetTag(QObject& object, const QString& tag) {
    object.setProperty(kTagProperty, tag);
}

void TranslateWindow(QWidget& window, LanguageFile& language) {
    const QString windowTag = TagOf(window);
    if (!windowTag.isEmpty()) {
        const QString caption = language.TagText(windowTag);
        if (!caption.isEmpty())
            window.setWindowTitle(caption);
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString tag = TagOf(*control);
        if (tag.isEmpty())
            continue;
        const QString tooltip = language.TagText(QStringLiteral("t_") + tag);
        if (!tooltip.isEmpty())
            control->setToolTip(tooltip);
        if (LanguageFile::IsNumberedTag(tag)) {
            const QString caption = language.TagText(QStringLiteral("c_") + tag);
            if (!caption.isEmpty())
                setCaption(*control, caption);
        }
    }
}

void ApplyCharset(QWidget& window, const LanguageFile& language) {
    const int charset = language.Charset();
    window.setProperty(kCharsetProperty, charset);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (LanguageFile::IsNumberedTag(TagOf(*control)))
            control->setProperty(kCharsetProperty, charset);
    }
}
