#pragma once

#include <QIcon>
#include <QString>

namespace qZelvio {

// The icon of a resource or image file, read once per path: the many play
// windows built at start show the same pictures. GUI thread only.
QIcon CachedIcon(const QString& path);

}  // namespace qZelvio
