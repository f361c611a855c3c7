#include "XmlText.h"

namespace qZelvio {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool Allowed(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

}  // namespace

QString XmlSafeText(const QString& text)
{
    QString safe;
    bool changed = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is a character above U+FFFF, which XML holds.
        const bool pair = c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate();
        const bool ok = pair || (!c.isSurrogate() && Allowed(c.unicode()));
        if (!ok && !changed) {
            changed = true;
            safe.reserve(size);
            safe.append(text.constData(), i);
        }
        if (changed) {
            if (!ok)
                safe.append(QChar(kReplacement));
            else
                safe.append(c);
            if (pair)
                safe.append(text.at(i + 1));
        }
        if (pair)
            ++i;
    }
    return changed ? safe : text;
}

}  // namespace qZelvio
