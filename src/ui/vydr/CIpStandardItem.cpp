#include "CIpStandardItem.h"

#include <QStringList>

CIpStandardItem::CIpStandardItem(const QString& text) : QStandardItem(text) {}

CIpStandardItem::~CIpStandardItem() = default;

QString CIpStandardItem::SortKey(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    QString key;
    for (int i = 0; i < parts.size() && i < 4; ++i) {
        // Leading digits only, as atoi reads them.
        const QString& part = parts.at(i);
        int digits = 0;
        while (digits < part.size() && digits < 9 && part.at(digits).isDigit())
            ++digits;
        const int number = digits ? part.left(digits).toInt() : 0;
        key += QString::asprintf("%03d", number);
    }
    return key;
}

bool CIpStandardItem::operator<(const QStandardItem& other) const
{
    return SortKey(text()) < SortKey(other.text());
}
