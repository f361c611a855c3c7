#include "CRegExpValidator.h"

#include "GuiHelper.h"

namespace {

const QString kNothingForbidden = QStringLiteral(".*");

// Removes the code point before the cursor, or the last one when the cursor is
// at the start, and returns it; a surrogate pair goes as a whole.
QString RemoveCodePoint(QString& text, int& pos)
{
    pos = qBound(0, pos, int(text.size()));
    int from;
    int width = 1;
    if (pos > 0) {
        from = pos - 1;
        if (text.at(from).isLowSurrogate() && from > 0 && text.at(from - 1).isHighSurrogate()) {
            --from;
            width = 2;
        } else if (text.at(from).isHighSurrogate() && pos < text.size() && text.at(pos).isLowSurrogate()) {
            width = 2;  // a cursor between the halves of a pair
        }
        pos = from;
    } else {
        from = int(text.size()) - 1;
        if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()) {
            --from;
            width = 2;
        }
    }
    QString removed = text.mid(from, width);
    text.remove(from, width);
    return removed;
}

}  // namespace

CRegExpValidator::CRegExpValidator(int maxBytes, const QRegularExpression& forbidden, QObject* parent)
    : QRegularExpressionValidator(forbidden, parent)
    , m_nMaxBytes(maxBytes)
{
}

CRegExpValidator::CRegExpValidator(const QRegularExpression& forbidden, QObject* parent)
    : CRegExpValidator(-1, forbidden, parent)
{
}

CRegExpValidator::CRegExpValidator(int maxBytes, QObject* parent)
    : CRegExpValidator(maxBytes, QRegularExpression(kNothingForbidden), parent)
{
}

void CRegExpValidator::InitValidator()
{
    SetTextCodec(qZelvio::GetGuiTextCodec());
}

int CRegExpValidator::ByteLength(const QString& text) const
{
    return int(qZelvio::ConvertFromUnicodeByteArray(text, m_pTextCodec != nullptr).size());
}

bool CRegExpValidator::Forbids(const QString& input) const
{
    return regularExpression().match(input).hasMatch();
}

// The line edit would validate again after every cut, once per character; a
// long paste is cut back here in one go to the same result instead.
QValidator::State CRegExpValidator::validate(QString& input, int& pos) const
{
    bool cut = false;
    if (m_nMaxBytes >= 0) {
        int length = ByteLength(input);
        while (length > m_nMaxBytes && !input.isEmpty()) {
            length -= ByteLength(RemoveCodePoint(input, pos));
            if (length <= m_nMaxBytes)
                length = ByteLength(input);  // exact again, whatever the code page
            cut = true;
        }
    }
    if (regularExpression().pattern() != kNothingForbidden) {
        while (!input.isEmpty() && Forbids(input)) {
            RemoveCodePoint(input, pos);
            cut = true;
        }
    }
    pos = qBound(0, pos, int(input.size()));
    return cut ? Intermediate : Acceptable;
}
