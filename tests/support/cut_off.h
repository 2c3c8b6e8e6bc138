/*
 * Walks every label and button below the window and collects each one whose current size is
 * smaller than what its text needs, so a layout test can report the cut ones by name.
 */
#pragma once

// Which labels and buttons of a window are too small for their text.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace kinscope::test {

// Labels are listed by their first 30 characters, buttons by object name and text; an empty list
// means nothing was cut.
inline QStringList cutOff(const QWidget& window)
{
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Hidden labels and labels without text are skipped.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // A wrapping label only needs enough height for its current width, so a label 100 px wide
        // whose wrapped text needs 40 px is cut at height 39. A label that does not wrap needs its
        // full size hint in both directions.
        const bool whole = label->wordWrap()
                               ? label->height() >= label->heightForWidth(label->width())
                               : label->width() >= label->sizeHint().width() &&
                                     label->height() >= label->sizeHint().height();
        if (!whole)
            cut << label->text().left(30);
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (button->width() < button->sizeHint().width() ||
                                    button->height() < button->sizeHint().height()))
            cut << button->objectName() + u": "_qs + button->text();
    }
    return cut;
}

} // namespace kinscope::test
