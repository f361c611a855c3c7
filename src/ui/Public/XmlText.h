#pragma once

#include <QString>

namespace qZelvio {

// The text with every character XML 1.0 cannot hold (control characters
// other than tab, line feed and carriage return, lone surrogates, U+FFFE
// and U+FFFF) replaced by U+FFFD, so that one odd log entry cannot stop a
// whole document from being written.
QString XmlSafeText(const QString& text);

}  // namespace qZelvio
