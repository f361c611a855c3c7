#include "DateTimeTyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace qZelvio {

namespace {

// A selection within one section: typing replaces it as Qt does.
bool OneRunOfDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

bool TakeTypedKey(QDateTimeEdit& field, QLineEdit& edit, QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QString shown = edit.text();
    // Where typing goes: the selection's start, else the cursor.
    const int at = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const QChar before = at > 0 && at <= shown.size() ? shown.at(at - 1) : QChar();
    if (!typed.at(0).isDigit()) {
        if (before != typed.at(0))
            return false;
        event->accept();
        return true;
    }
    if (edit.hasSelectedText() ? !OneRunOfDigits(edit.selectedText())
                               : at < shown.size() && (at == 0 || !before.isDigit())) {
        // The sections of the shown text are its runs of digits.
        const int index = int(std::count_if(shown.begin(), shown.begin() + at, [](QChar c) { return !c.isDigit(); }));
        field.setSelectedSection(field.sectionAt(index));
    }
    return false;
}

}  // namespace qZelvio
