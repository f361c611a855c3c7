#include "CachedIcon.h"

#include <QHash>

namespace qZelvio {

QIcon CachedIcon(const QString& path)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(path);
    if (found != icons.constEnd())
        return *found;
    QIcon icon(path);
    icons.insert(path, icon);
    return icon;
}

}  // namespace qZelvio
