#include "QCalendarDateSectionValidator.h"

QCalendarDateSectionValidator::~QCalendarDateSectionValidator() = default;

QString QCalendarDateSectionValidator::highlightString(const QString& str, int pos) const
{
    if (pos == 0)
        return QLatin1String("<b>") + str + QLatin1String("</b>");
    const int start = int(str.size()) - pos;
    return str.left(start) + QLatin1String("<b>") + str.mid(start) + QLatin1String("</b>");
}
