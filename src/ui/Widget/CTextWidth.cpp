#include "CTextWidth.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

CTextWidth::CTextWidth(QWidget* widget) : CTextWidth(widget, false) {}

CTextWidth::CTextWidth(QWidget* widget, bool followItems) : QObject(widget), m_followItems(followItems)
{
    widget->installEventFilter(this);
}

bool CTextWidth::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (m_followItems) {
            // Also measures again the items that came after a layout last
            // asked the hidden box for its size.
            auto* combo = static_cast<QComboBox*>(object);
            if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContents)
                combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        }
        Fit(static_cast<QWidget*>(object));
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
        Fit(static_cast<QWidget*>(object));
        break;
    default:
        break;
    }
    return false;
}

int CTextWidth::TextHint(const QWidget* widget)
{
    // A label's size hint never falls under its minimum width: measured from
    // it, the gap would be added again at every show and the label grow each
    // time.
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label)
        return widget->sizeHint().width();
    if (label->text().isEmpty())
        return 0;  // a picture or nothing: its fixed size stands
    int text = 0;
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        text = int(std::ceil(document.idealWidth()));
    } else {
        text = label->fontMetrics().boundingRect(QRect(0, 0, 4000, 4000), int(label->alignment()), label->text()).width();
    }
    const QMargins margins = label->contentsMargins();
    return text + margins.left() + margins.right() + std::max(label->indent(), 0);
}

void CTextWidth::Fit(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
        return;  // a wrapped text takes the lines it needs instead
    // A combo box draws its text a pixel in from each side of its field,
    // and its drop-down's border over the field's last pixels.
    // A caption keeps a small gap before the value beside it.
    const int extra = qobject_cast<QComboBox*>(widget) ? 4 : qobject_cast<QLabel*>(widget) ? 6 : 0;
    const int needed = TextHint(widget) + extra;
    if (widget->maximumWidth() < needed)
        widget->setMaximumWidth(needed);
    if (widget->minimumWidth() < needed)
        widget->setMinimumWidth(needed);
}

void CTextWidth::FollowItems(QComboBox* combo)
{
    // The policy makes the box's pop-up at once, a list view and its frame,
    // which the boxes of the pages a start builds and does not show never
    // open: a box takes it when it first shows.
    new CTextWidth(combo, true);
    if (combo->isVisible())
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, combo, [combo] {
        if (combo->sizeAdjustPolicy() == QComboBox::AdjustToContents)
            Fit(combo);
    });
}
