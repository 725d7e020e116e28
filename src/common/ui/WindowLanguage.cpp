/*
 * Reads and writes the tag property that names controls in the language file, and applies a
 * language to a window. TranslateWindow first collects keys and their targets in one pass, asks
 * the language file for all the texts at once, then applies each non-empty text by position, so
 * the two lists must stay aligned. ApplyCharset only stores the charset as a property.
 */
#include "WindowLanguage.h"

#include "Lang.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

void SetCaption(QWidget& control, const QString& text) {
    // Only labels, buttons and group boxes have a caption to set; any other widget is left alone.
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
    // The keys in the order they are applied, so that a new file lists them in the window's order.
    struct Use {
        QWidget* target;
        enum { Caption, Tooltip, WindowCaption } what;
    };
    QStringList keys;
    QList<Use> uses;
    const QString windowTag = TagOf(window);
    if (!windowTag.isEmpty()) {
        keys.append(windowTag);
        uses.append({&window, Use::WindowCaption});
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString tag = TagOf(*control);
        if (tag.isEmpty())
            continue;
        // Every tagged control gets a tooltip key: for tag cmdYes that is t_cmdYes, plus c_cmdYes
        // as a caption key only when IsNumberedTag accepts the tag.
        keys.append(QStringLiteral("t_") + tag);
        uses.append({control, Use::Tooltip});
        if (LanguageFile::IsNumberedTag(tag)) {
            keys.append(QStringLiteral("c_") + tag);
            uses.append({control, Use::Caption});
        }
    }
    const QStringList texts = language.TagTexts(keys);
    for (qsizetype i = 0; i < uses.size(); ++i) {
        // texts[i] belongs to keys[i] and uses[i], so TagTexts must return one entry per key, in
        // the same order.
        const QString& text = texts[i];
        if (text.isEmpty())
            continue; // an empty entry never replaces a built-in text
        switch (uses[i].what) {
        case Use::WindowCaption:
            uses[i].target->setWindowTitle(text);
            break;
        case Use::Tooltip:
            uses[i].target->setToolTip(text);
            break;
        case Use::Caption:
            SetCaption(*uses[i].target, text);
            break;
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
