/*
 * Keeps one process-wide tip handler and sends each input tip to it, or to CToolTip while none is
 * set.
 */
#include "InputTip.h"

#include "ToolTip/CToolTip.h"

namespace qZelvio {

namespace {

// Built on first use, so it exists whichever caller comes first.
InputTipHandler& Handler()
{
    static InputTipHandler handler;
    return handler;
}

}  // namespace

InputTipHandler SetInputTipHandler(InputTipHandler handler)
{
    InputTipHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ShowInputTip(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    if (Handler())
        Handler()(globalPos, text, widget);
    else
        CToolTip::showText(globalPos, text, widget);
}

}  // namespace qZelvio
