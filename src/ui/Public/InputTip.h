#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace qZelvio {

// Where inputs say why they refused something: the client's own tooltip,
// unless a handler is installed (tests record the tips through one).
using InputTipHandler = std::function<void(const QPoint& globalPos, const QString& text, QWidget* widget)>;

// Installs a handler (an empty one restores the default) and returns the
// previous one. GUI thread only.
InputTipHandler SetInputTipHandler(InputTipHandler handler);
void ShowInputTip(const QPoint& globalPos, const QString& text, QWidget* widget);

}  // namespace qZelvio
