#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace qZelvio {

// Where inputs say why they refused something. The client's own tooltip takes
// this over once it exists; until then the toolkit's tooltip shows the text.
using InputTipHandler = std::function<void(const QPoint& globalPos, const QString& text, QWidget* widget)>;

// Installs a handler (an empty one restores the default) and returns the
// previous one. GUI thread only.
InputTipHandler SetInputTipHandler(InputTipHandler handler);
void ShowInputTip(const QPoint& globalPos, const QString& text, QWidget* widget);

}  // namespace qZelvio
