#include "DateTimeTyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace qZelvio {

namespace {

const char kFilterName[] = "zelvio_date_typing";

// A selection within one section: typing replaces it as Qt does.
bool OneRunOfDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The most digits a numeric section of the field holds.
int MostDigits(const QDateTimeEdit& field, QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::YearSection:
        return field.displayFormat().contains(QLatin1String("yyyy")) ? 4 : 2;
    case QDateTimeEdit::MSecSection:
        return 3;
    default:
        return 2;
    }
}

// The run of digits that ends at or goes on past at is as long as its
// section can be: a digit typed into it can only start the section anew.
bool InFullSection(const QDateTimeEdit& field, const QString& shown, int at, QDateTimeEdit::Section section)
{
    int first = at;
    while (first > 0 && shown.at(first - 1).isDigit())
        --first;
    int end = at;
    while (end < shown.size() && shown.at(end).isDigit())
        ++end;
    return end - first >= MostDigits(field, section);
}

class TypingFilter : public QObject {
public:
    explicit TypingFilter(QDateTimeEdit* field) : QObject(field), m_field(field)
    {
        setObjectName(QLatin1String(kFilterName));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress)
            return false;
        auto* edit = m_field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        return edit && TakeTypedKey(*m_field, *edit, static_cast<QKeyEvent*>(event));
    }

private:
    QDateTimeEdit* m_field;
};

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
    // The sections of the shown text are its runs of digits.
    const int index = int(std::count_if(shown.begin(), shown.begin() + std::min(at, int(shown.size())),
                                        [](QChar c) { return !c.isDigit(); }));
    const QDateTimeEdit::Section section = field.sectionAt(index);
    bool over = false;
    if (edit.hasSelectedText())
        over = !OneRunOfDigits(edit.selectedText());
    else if (at < shown.size() && (at == 0 || !before.isDigit()))
        over = true;
    else if (before.isDigit())
        over = InFullSection(field, shown, at, section);
    if (over && section != QDateTimeEdit::NoSection)
        field.setSelectedSection(section);
    return false;
}

void TakeTypedDates(QDateTimeEdit* field)
{
    if (field->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        return;
    field->installEventFilter(new TypingFilter(field));
}

}  // namespace qZelvio
