/*
 * Splits a date format into section tokens and the separators around them, then routes keys to the
 * current token's validator. Each key that is handled changes that validator's number, after which
 * applyToDate rebuilds the date from all three validators and the returned Section moves the
 * current token. setFormat must have supplied a token before keys have an effect.
 */
#include "QCalendarDateValidator.h"

#include "QCalendarDayValidator.h"
#include "QCalendarMonthValidator.h"
#include "QCalendarYearValidator.h"

#include <QKeyEvent>

QCalendarDateValidator::QCalendarDateValidator()
    : m_yearValidator(new QCalendarYearValidator)
    , m_monthValidator(new QCalendarMonthValidator)
    , m_dayValidator(new QCalendarDayValidator)
    , m_initialDate(QDate::currentDate())
    , m_currentDate(m_initialDate)
{
}

QCalendarDateValidator::~QCalendarDateValidator()
{
    // Tokens only point at the validators, and several may share one, as in "ddd dd". The
    // validators are therefore deleted here and not in clear, which setFormat also calls.
    clear();
    delete m_yearValidator;
    delete m_monthValidator;
    delete m_dayValidator;
}

void QCalendarDateValidator::setLocale(const QLocale& locale)
{
    m_yearValidator->m_locale = locale;
    m_monthValidator->m_locale = locale;
    m_dayValidator->m_locale = locale;
}

void QCalendarDateValidator::clear()
{
    qDeleteAll(m_tokens);
    m_tokens.clear();
    m_separators.clear();
    // The token it pointed to is gone; while this is null, keys and section moves do nothing.
    m_currentToken = nullptr;
}

int QCalendarDateValidator::countRepeat(const QString& str, int index)
{
    const QChar ch = str.at(index);
    int count = 1;
    while (index + count < str.size() && str.at(index + count) == ch)
        ++count;
    return count;
}

// Keeps one separator more than tokens, so that currentText can put one on either side of each
// token. "dd.MM.yyyy" gives three tokens and the separators "", ".", "." and "".
void QCalendarDateValidator::setFormat(const QString& format)
{
    clear();
    QString separator;
    bool quoting = false;
    int pos = 0;
    while (pos < format.size()) {
        const QChar ch = format.at(pos);
        // Quote marks are dropped, but they make a d, M or y between them plain separator text.
        if (ch == QLatin1Char('\'')) {
            quoting = !quoting;
            ++pos;
            continue;
        }
        if (quoting) {
            separator += ch;
            ++pos;
            continue;
        }
        QCalendarDateSectionValidator* validator = nullptr;
        if (ch == QLatin1Char('d'))
            validator = m_dayValidator;
        else if (ch == QLatin1Char('M'))
            validator = m_monthValidator;
        else if (ch == QLatin1Char('y'))
            validator = m_yearValidator;
        if (!validator) {
            separator += ch;
            ++pos;
            continue;
        }
        // A run longer than four letters is split: six give a token of 4 and one of 2.
        const int repeat = qMin(4, countRepeat(format, pos));
        m_tokens.append(new SectionToken(validator, repeat));
        m_separators.append(separator);
        separator.clear();
        if (!m_currentToken)
            m_currentToken = m_tokens.first();
        pos += repeat;
    }
    m_separators.append(separator);
}

void QCalendarDateValidator::setInitialDate(const QDate& date)
{
    m_yearValidator->setDate(date);
    m_monthValidator->setDate(date);
    m_dayValidator->setDate(date);
    m_initialDate = date;
    m_currentDate = date;
    // Forgets a finished section, so the next Backspace edits the current one instead of going
    // back.
    m_lastSectionMove = QCalendarDateSectionValidator::ThisSection;
}

void QCalendarDateValidator::toNextToken()
{
    if (!m_currentToken)
        return;
    const int index = int(m_tokens.indexOf(m_currentToken)) + 1;
    // Wraps from the last token to the first, as toPreviousToken does the other way.
    m_currentToken = m_tokens.at(index >= m_tokens.size() ? 0 : index);
}

void QCalendarDateValidator::toPreviousToken()
{
    if (!m_currentToken)
        return;
    const int index = int(m_tokens.indexOf(m_currentToken)) - 1;
    m_currentToken = m_tokens.at(index < 0 ? int(m_tokens.size()) - 1 : index);
}

void QCalendarDateValidator::applyToDate()
{
    // The day comes last so that it is clipped to the new year and month. Its validator keeps the
    // number typed: 31 January 2023 moved to month 2 gives 28 February, and moved on to 3 gives 31
    // March.
    m_currentDate = m_yearValidator->applyToDate(m_currentDate);
    m_currentDate = m_monthValidator->applyToDate(m_currentDate);
    m_currentDate = m_dayValidator->applyToDate(m_currentDate);
}

void QCalendarDateValidator::handleKeyEvent(QKeyEvent* event)
{
    if (!m_currentToken)
        return;
    const int key = event->key();
    // The last digit has already moved typing on, so Backspace first returns to the section just
    // finished. After 25 in "dd.MM" it goes back to the day and leaves 2.
    if (m_lastSectionMove == QCalendarDateSectionValidator::NextSection
        && (key == Qt::Key_Backspace || key == Qt::Key_Back))
        toPreviousToken();
    // Arrow keys move before the key is handled, so it is the section arrived at that resets its
    // digit count.
    if (key == Qt::Key_Right)
        toNextToken();
    else if (key == Qt::Key_Left)
        toPreviousToken();
    m_lastSectionMove = m_currentToken->validator->handleKey(key);
    applyToDate();
    if (m_lastSectionMove == QCalendarDateSectionValidator::NextSection)
        toNextToken();
    else if (m_lastSectionMove == QCalendarDateSectionValidator::PrevSection)
        toPreviousToken();
}

QString QCalendarDateValidator::currentText() const
{
    QString str = m_separators.value(0);
    for (int i = 0; i < m_tokens.size(); ++i) {
        const SectionToken* token = m_tokens.at(i);
        // Compares tokens, not validators, so of two day tokens only the current one is bold. That
        // one shows the digits typed, even where the format asks for a name; the others show the
        // resulting date.
        if (token == m_currentToken)
            str += token->validator->text();
        else
            str += token->validator->text(m_currentDate, token->repeat);
        str += m_separators.value(i + 1);
    }
    return str;
}
