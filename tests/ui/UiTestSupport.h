#pragma once

#include "TestSupport.h"

#include "CBusinessInterfaceMgr.h"
#include "Log/LogService.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSecretStore.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTableView.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "EMap/CEMapMarkNode.h"
#include "Toast/CInformationDlg.h"
#include "Widget/CTabItem.h"
#include "Widget/CTitleWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QStyleOptionTab>
#include <QStyleOptionTitleBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <QTableView>
#include <QTreeView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionMenuItem>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <ostream>
#include <vector>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ZelvioTest {

// A combo box's item texts in order.
inline QStringList Texts(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Runs the GUI event loop until the condition holds or the time-out passes.
inline bool WaitForUi(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Counts the events of one type that the objects it is installed on get.
class EventCount : public QObject {
public:
    explicit EventCount(QEvent::Type type) : m_type(type) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == m_type ? 1 : 0;
        return false;
    }
    int count = 0;

private:
    QEvent::Type m_type;
};

// A change of size is passed up the widgets one layout request at a time,
// and a pass of the posted events delivers only the requests posted before
// it: as the event loop does, passes go on until one delivers none, so a
// check sees the layout the window comes to and not one half way up.
inline void SettleLayouts()
{
    EventCount delivered(QEvent::LayoutRequest);
    QCoreApplication::instance()->installEventFilter(&delivered);
    for (int pass = 0; pass < 100; ++pass) {
        delivered.count = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (delivered.count == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&delivered);
}

// The paints a shown view's viewport gets while its window is told it became
// inactive and then active again, as a modal dialog's opening and closing
// tell it.
inline int PaintsOnActivationChange(QAbstractItemView& view)
{
    EventCount counter(QEvent::Paint);
    // What was asked before is painted first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    view.viewport()->installEventFilter(&counter);
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent change(type);
        QCoreApplication::sendEvent(view.window(), &change);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    view.viewport()->removeEventFilter(&counter);
    return counter.count;
}

// Answers the next modal dialog as soon as it is up, so no test waits on one.
// Given a Modal type, it waits until the active modal widget is one (a file
// chooser that opens inside another modal dialog, say).
template <class Modal = QWidget, class Action>
void AnswerNextModal(Action action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        if (Modal* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Whether a modal dialog opens while the action runs; one that does is
// closed at once.
inline bool OpensAModal(const std::function<void()>& action)
{
    bool opened = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    timer.start();
    action();
    QCoreApplication::processEvents();
    return opened;
}

// Answers the next pop-up (a context menu, say) as soon as it is up, as
// AnswerNextModal does for modal dialogs.
template <class Popup = QWidget, class Action>
void AnswerNextPopup(Action action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        if (Popup* popup = qobject_cast<Popup*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            action(popup);
        }
    });
    timer->start();
}

// A text that the font's whole-pixel measure finds narrower than the pixels
// its fractional width reaches into; empty where there is none.
inline QString TextOfAFractionalWidth(const QFont& font)
{
    const QFontMetrics whole(font);
    const QFontMetricsF fractional(font);
    QStringList candidates{QStringLiteral("2026-12-20 03:38:31"), QStringLiteral("Normal Status")};
    for (const QChar glyph : QStringLiteral("0123456789aelW:-"))
        for (int count = 1; count <= 40; ++count)
            candidates << QString(count, glyph);
    for (const QString& text : candidates)
        if (whole.horizontalAdvance(text) < qCeil(fractional.horizontalAdvance(text)))
            return text;
    return {};
}

namespace TextFit {

inline QString Describe(const QWidget& widget, const QString& text, int needed, int room)
{
    return QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5")
        .arg(QLatin1String(widget.metaObject()->className()), widget.objectName(), text)
        .arg(needed)
        .arg(room);
}

// The width of the widget that its parent leaves in sight.
inline int ShownWidth(const QWidget& widget)
{
    const QWidget* parent = widget.isWindow() ? nullptr : widget.parentWidget();
    return parent ? qMin(widget.width(), parent->width() - widget.x()) : widget.width();
}

inline int LongestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The same to the whole pixel a text's fractions reach into: a view elides a
// cell's text wider than its room by a fraction of a pixel.
inline int LongestLineF(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return qCeil(widest);
}

// A text that was cut on purpose, in the code, before it reached the widget.
inline bool Elided(const QString& text)
{
    return text.contains(QChar(0x2026));
}

// A text cut at one place by an ellipsis from the whole one.
inline bool ElidedFrom(const QString& whole, const QString& text)
{
    const qsizetype dots = text.indexOf(QChar(0x2026));
    return dots >= 0 && text.count(QChar(0x2026)) == 1 && whole.size() > text.size() - 1
           && whole.startsWith(text.left(dots)) && whole.endsWith(text.mid(dots + 1));
}

inline void CheckLabel(const QLabel& label, QStringList& cut)
{
    const QString text = label.text();
    if (text.isEmpty() || label.hasSelectedText() || !label.pixmap().isNull() || label.movie())
        return;
    const int room = ShownWidth(label);
    // A line of any length (the last alarm, say) may be cut where its tool
    // tip shows it whole: by the label's edge, or by an ellipsis that fits.
    if (!label.wordWrap() && label.toolTip() == text)
        return;
    if (!label.wordWrap() && ElidedFrom(label.toolTip(), text) && label.sizeHint().width() <= room)
        return;
    if (Elided(text)) {
        cut << Describe(label, text, -1, room);
    } else if (label.wordWrap()) {
        const int needed = label.heightForWidth(room);
        if (needed > label.height())
            cut << Describe(label, text, needed, label.height()).replace(QLatin1String(" px"), QLatin1String(" px high"));
    } else if (label.sizeHint().width() > room) {
        cut << Describe(label, text, label.sizeHint().width(), room);
    }
}

// A tool button without icon or arrow shows its text whatever its style.
inline bool TextOnly(const QToolButton& tool)
{
    return tool.toolButtonStyle() == Qt::ToolButtonTextOnly
           || (tool.icon().isNull() && tool.arrowType() == Qt::NoArrow && !tool.text().isEmpty());
}

inline void CheckButton(const QAbstractButton& button, QStringList& cut)
{
    QString text = button.text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(button.font());
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    int needed = LongestLine(metrics, text);
    int room = ShownWidth(button);
    if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (!TextOnly(*tool)
            && (tool->toolButtonStyle() == Qt::ToolButtonIconOnly
                || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && icon > 0)))
            return;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            needed += icon;
        room -= 4;  // the frame's margins
        // Under its icon, a text also needs its line's height below the icon.
        if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && icon > 0) {
            const int lines = text.count(QLatin1Char('\n')) + 1;
            const int tall = tool->iconSize().height() + lines * metrics.height();
            if (tall > button.height())
                cut << Describe(button, text, tall, button.height()).append(QStringLiteral(" in height"));
        }
    } else if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        // The text starts after the indicator and ends at the widget's edge.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect.setWidth(room);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        const bool check = qobject_cast<const QCheckBox*>(&button);
        room = button.style()
                   ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                                    &button)
                   .width();
    } else {
        // Icon and text are centred together and may reach into the padding,
        // not past the frame.
        needed += icon;
        room -= 4;
        // In height the text is clipped to the contents: the tails of "g"
        // and "y" go first.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        const int high = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).height();
        const int lines = text.count(QLatin1Char('\n')) + 1;
        const int tall = qCeil(QFontMetricsF(button.font()).height() * lines);
        if (tall > high)
            cut << Describe(button, text, tall, high).append(QStringLiteral(" in height"));
    }
    if (Elided(text) || needed > room)
        cut << Describe(button, text, needed, room);
}

// Where a header paints a section's title, the section standing at SECTION
// (in the header's viewport): the client's header indents its titles or
// sets them beside a box.
inline QRect HeaderLabel(const QHeaderView& header, int section, const QRect& placed, const QString& text)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = header.orientation();
    option.section = section;
    option.text = text;
    option.rect = placed;
    if (auto* own = qobject_cast<const CHeaderView*>(&header))
        option.rect = own->TextRect(option.rect, section);
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                  : QStyleOptionHeader::SortUp;
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
}

// The sections of a header that stand in its viewport, with their titles.
inline void VisibleSections(const QHeaderView& header,
                            const std::function<void(int section, int position, const QString& text)>& visit)
{
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    const int sections = header.orientation() == Qt::Horizontal ? model->columnCount(header.rootIndex())
                                                                : model->rowCount(header.rootIndex());
    const int viewport = header.orientation() == Qt::Horizontal ? header.viewport()->width()
                                                                : header.viewport()->height();
    for (int section = 0; section < sections; ++section) {
        const int position = header.sectionViewportPosition(section);
        if (header.isSectionHidden(section) || position < 0 || position >= viewport)
            continue;
        const QString text = model->headerData(section, header.orientation()).toString();
        if (!text.isEmpty())
            visit(section, position, text);
    }
}

inline void CheckHeader(const QHeaderView& header, QStringList& cut)
{
    const QFontMetrics metrics(header.font());
    VisibleSections(header, [&](int section, int, const QString& text) {
        const QRect placed = header.orientation() == Qt::Horizontal
                                 ? QRect(0, 0, header.sectionSize(section), header.height())
                                 : QRect(0, 0, header.width(), header.sectionSize(section));
        const int room = HeaderLabel(header, section, placed, text).width();
        const int needed = LongestLine(metrics, text);
        if (Elided(text) || needed > room)
            cut << QStringLiteral("header %1 of %2 \"%3\" needs %4 px, has %5")
                       .arg(section)
                       .arg(header.parentWidget() ? header.parentWidget()->objectName() : QString(), text)
                       .arg(needed)
                       .arg(room);
    });
}


// The protected parts of Qt's widgets that say how they lay out a text.
struct ViewAccess : QAbstractItemView {
    static void Init(const QAbstractItemView& view, QStyleOptionViewItem* option)
    {
        (view.*(&ViewAccess::initViewItemOption))(option);
    }
};
struct DelegateAccess : QStyledItemDelegate {
    static void Init(const QStyledItemDelegate& delegate, QStyleOptionViewItem* option, const QModelIndex& index)
    {
        (delegate.*(&DelegateAccess::initStyleOption))(option, index);
    }
};
struct ComboAccess : QComboBox {
    static void Init(const QComboBox& combo, QStyleOptionComboBox* option)
    {
        (combo.*(&ComboAccess::initStyleOption))(option);
    }
};
struct SpinAccess : QAbstractSpinBox {
    static void Init(const QAbstractSpinBox& spin, QStyleOptionSpinBox* option)
    {
        (spin.*(&SpinAccess::initStyleOption))(option);
    }
};
struct IntSpinAccess : QSpinBox {
    static QString Text(const QSpinBox& spin, int value)
    {
        return (spin.*(&IntSpinAccess::textFromValue))(value);
    }
};
struct DoubleSpinAccess : QDoubleSpinBox {
    static QString Text(const QDoubleSpinBox& spin, double value)
    {
        return (spin.*(&DoubleSpinAccess::textFromValue))(value);
    }
};
struct DateTimeAccess : QDateTimeEdit {
    static QString Text(const QDateTimeEdit& edit, const QDateTime& value)
    {
        return (edit.*(&DateTimeAccess::textFromDateTime))(value);
    }
};
struct TabAccess : QTabBar {
    static void Init(const QTabBar& bar, QStyleOptionTab* option, int tab)
    {
        (bar.*(&TabAccess::initStyleOption))(option, tab);
    }
};
struct LineEditAccess : QLineEdit {
    static void Init(const QLineEdit& edit, QStyleOptionFrame* option)
    {
        (edit.*(&LineEditAccess::initStyleOption))(option);
    }
    static QRect Cursor(const QLineEdit& edit)
    {
        return (edit.*(&LineEditAccess::cursorRect))();
    }
};
struct GroupAccess : QGroupBox {
    static void Init(const QGroupBox& box, QStyleOptionGroupBox* option)
    {
        (box.*(&GroupAccess::initStyleOption))(option);
    }
};

inline QString WithoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The size of a text wrapped at word boundaries into a width, as an item
// view lays out a cell's text: the widest line and the lines' height.
inline QSize WrappedSize(const QFont& font, const QString& text, int width)
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
    layout.setTextOption(wrap);
    qreal widest = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(width, 1));
        widest = qMax(widest, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return QSize(qCeil(widest), qCeil(height));
}

// A cell's style option as its view paints it: the view's options, the
// delegate's for the index, the chosen state; false where the view shows a
// widget of its own there or the cell has no width.
inline bool CellOption(const QAbstractItemView& view, const QModelIndex& index, QStyleOptionViewItem* option)
{
    if (view.indexWidget(index))
        return false;  // judged as a widget of its own
    ViewAccess::Init(view, option);
    option->rect = view.visualRect(index);
    if (option->rect.width() <= 0)
        return false;
    const auto* styled = qobject_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index));
    if (styled) {
        DelegateAccess::Init(*styled, option, index);
    } else {
        option->text = index.data(Qt::DisplayRole).toString();
        option->features |= QStyleOptionViewItem::HasDisplay;
        if (!index.data(Qt::DecorationRole).isNull())
            option->features |= QStyleOptionViewItem::HasDecoration;
    }
    // A chosen row may be styled with other borders than the rest.
    if (view.selectionModel() && view.selectionModel()->isSelected(index))
        option->state |= QStyle::State_Selected;
    return true;
}

// The room a view's columns hold beyond what they need (their titles, their
// cells in sight and the least width the client's table keeps), and the room
// right of the last one: what the view could give a cut column, or the
// columns it scrolls out of sight, without cutting another text.
struct ColumnRoom {
    QVector<int> spare;  // per column
    int free = 0;        // right of the last column
    int Except(int column) const
    {
        int room = free;
        for (int c = 0; c < spare.size(); ++c)
            if (c != column)
                room += spare.at(c);
        return room;
    }
};

inline const QHeaderView* ColumnHeader(const QAbstractItemView& view)
{
    if (auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->header();
    if (auto* table = qobject_cast<const QTableView*>(&view))
        return table->horizontalHeader();
    return nullptr;
}

inline ColumnRoom RoomOfColumns(const QAbstractItemView& view)
{
    ColumnRoom room;
    const QHeaderView* header = ColumnHeader(view);
    if (!header || !view.model())
        return room;
    const auto* own = qobject_cast<const CTableView*>(&view);
    room.spare.resize(header->count());
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        int needed = qMax(view.sizeHintForColumn(column), own ? own->ColumnLeast(column) : 0);
        if (!header->isHidden())
            needed = qMax(needed, header->sectionSizeHint(column));
        room.spare[column] = qMax(0, header->sectionSize(column) - needed);
    }
    // A pixel or two right of the last column is the layout's rounding.
    room.free = qMax(0, view.viewport()->width() - header->length() - 2);
    return room;
}

// One cell against the room its delegate gives the text. A cell cut by the
// view's elide rule is whole only where its tool tip carries the full text
// and the view has no room to show it whole.
inline void CheckCell(const QAbstractItemView& view, const QModelIndex& index, QStringList& cut,
                      const ColumnRoom& columns = {})
{
    QStyleOptionViewItem option;
    if (!CellOption(view, index, &option))
        return;
    const QString text = option.text;
    if (text.isEmpty())
        return;
    QStyle* style = view.style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // The viewport's right edge cuts a cell as its own edge does, unless a
    // scroll bar leads to the rest.
    const bool scrolls = view.horizontalScrollBar() && view.horizontalScrollBar()->isVisible();
    const int right = scrolls ? textRect.right() : qMin(textRect.right(), view.viewport()->width() - 1);
    const int room = right - textRect.left() + 1 - 2 * margin;
    // So does its bottom edge (a list of tiles lower than its tiles).
    const bool scrollsDown = view.verticalScrollBar() && view.verticalScrollBar()->isVisible();
    const int bottom = scrollsDown ? textRect.bottom() : qMin(textRect.bottom(), view.viewport()->height() - 1);
    const int high = bottom - textRect.top() + 1;
    const int wide = LongestLineF(option.font, text);
    int needed = wide;
    const auto belowTheBottom = [&](int tall) {
        cut << QStringLiteral("cell (%1, %2) of %3 %4 \"%5\" needs %6 px of height, has %7 above the view's "
                              "bottom edge")
                   .arg(index.row())
                   .arg(index.column())
                   .arg(QLatin1String(view.metaObject()->className()), view.objectName(), text)
                   .arg(tall)
                   .arg(high);
    };
    if (option.features & QStyleOptionViewItem::WrapText) {
        // Wrapped at word boundaries: each line within the width, all lines
        // within the height.
        const QSize wrapped = WrappedSize(option.font, text, room);
        if (wrapped.width() <= room && wrapped.height() <= high)
            return;
        if (wrapped.width() > room || wrapped.height() > textRect.height()) {
            needed = wrapped.width() <= room ? wrapped.height() : wrapped.width();
        } else {
            belowTheBottom(wrapped.height());
            return;
        }
    } else if (needed <= room && !Elided(text)) {
        const int tall = qCeil(QFontMetricsF(option.font).height());
        if (bottom != textRect.bottom() && tall > high)
            belowTheBottom(tall);
        return;
    }
    const int spare = columns.Except(index.column());
    if (view.textElideMode() != Qt::ElideNone && !Elided(text)
        && index.data(Qt::ToolTipRole).toString().contains(text)) {
        // On one line, the text needs this much more than the column has.
        if (wide - room > spare)
            return;
        cut << QStringLiteral("cell (%1, %2) of %3 %4 \"%5\" needs %6 px, has %7, cut behind its tool tip though "
                              "the other columns have %8 px to spare")
                   .arg(index.row())
                   .arg(index.column())
                   .arg(QLatin1String(view.metaObject()->className()), view.objectName(), text)
                   .arg(needed)
                   .arg(room)
                   .arg(spare);
        return;
    }
    cut << QStringLiteral("cell (%1, %2) of %3 %4 \"%5\" needs %6 px, has %7")
               .arg(index.row())
               .arg(index.column())
               .arg(QLatin1String(view.metaObject()->className()), view.objectName(), text)
               .arg(needed)
               .arg(room);
}

// The cells of a row that stand in the viewport.
inline void VisitRow(const QAbstractItemView& view, const QModelIndex& row,
                     const std::function<void(const QModelIndex&)>& visit)
{
    const QAbstractItemModel* model = view.model();
    const int width = view.viewport()->width();
    for (int column = 0; column < model->columnCount(row.parent()); ++column) {
        const QModelIndex index = row.sibling(row.row(), column);
        if (!index.isValid())
            continue;
        if (auto* tree = qobject_cast<const QTreeView*>(&view); tree && tree->isColumnHidden(column))
            continue;
        if (auto* table = qobject_cast<const QTableView*>(&view); table && table->isColumnHidden(column))
            continue;
        const QRect rect = view.visualRect(index);
        if (rect.width() > 0 && rect.right() >= 0 && rect.left() < width)
            visit(index);
    }
}

// Columns scrolled out of sight, where the view has the room to show them,
// or its dialog could be as much wider on its screen; a dialog held at its
// size is held there by the client, not by the user, so it could be wider
// too. A window the user sizes (the main window, a maximised one) may scroll.
inline void CheckColumnsInSight(const QAbstractItemView& view, const ColumnRoom& columns, QStringList& cut)
{
    const QHeaderView* header = ColumnHeader(view);
    const QScrollBar* bar = view.horizontalScrollBar();
    if (!header || !bar || !bar->isVisible() || bar->maximum() <= 0)
        return;
    const int overflow = header->length() - view.viewport()->width();
    if (overflow <= 0)
        return;
    const QString name = QStringLiteral("columns of %1 %2 run %3 px out of sight")
                             .arg(QLatin1String(view.metaObject()->className()), view.objectName())
                             .arg(overflow);
    const int spare = columns.Except(-1);
    if (overflow <= spare) {
        cut << name + QStringLiteral(", though they have %1 px to spare").arg(spare);
        return;
    }
    const QWidget* window = view.window();
    if (window->windowType() != Qt::Dialog || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = window->screen();
    const int wider = window->width() + overflow - spare;
    if (screen && wider <= screen->availableGeometry().width())
        cut << name + QStringLiteral(", though their window could be %1 px wide on its screen").arg(wider);
}

// The visible cells of an item view: row by row down the viewport, or item
// by item where the view lays its items out in a flow.
inline void VisibleCells(const QAbstractItemView& view, const std::function<void(const QModelIndex&)>& visit)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QRect viewport = view.viewport()->rect();
    auto* list = qobject_cast<const QListView*>(&view);
    if (list && (list->viewMode() == QListView::IconMode || list->flow() == QListView::LeftToRight
                 || list->isWrapping())) {
        const int rows = qMin(model->rowCount(list->rootIndex()), 5000);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            if (!list->isRowHidden(row) && list->visualRect(index).intersects(viewport))
                visit(index);
        }
        return;
    }
    for (int y = 0; y < viewport.height();) {
        const QModelIndex row = view.indexAt(QPoint(0, y));
        if (!row.isValid())
            break;
        VisitRow(view, row, visit);
        const QRect rect = view.visualRect(row);
        y = qMax(y + 1, rect.bottom() + 1);
    }
}

inline void CheckItemView(const QAbstractItemView& view, QStringList& cut)
{
    const ColumnRoom columns = RoomOfColumns(view);
    CheckColumnsInSight(view, columns, cut);
    VisibleCells(view, [&](const QModelIndex& index) { CheckCell(view, index, cut, columns); });
}

// The current text against the field it is drawn in, and the longest item
// against the pop-up list it will be shown in.
inline void CheckCombo(const QComboBox& combo, QStringList& cut)
{
    QStyleOptionComboBox option;
    ComboAccess::Init(combo, &option);
    QStyle* style = combo.style();
    const QFontMetrics metrics(combo.font());
    const int icon = combo.iconSize().width() + 4;
    const int clipped = combo.width() - ShownWidth(combo);
    const QString current = combo.currentText();
    if (!current.isEmpty()) {
        int room;
        if (const QLineEdit* edit = combo.lineEdit()) {
            const QMargins margins = edit->textMargins();
            room = edit->contentsRect().width() - margins.left() - margins.right() - 4 - 1;
        } else {
            room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width()
                   - 2 - (option.currentIcon.isNull() ? 0 : icon);
        }
        room -= clipped;
        // The drop-down's border and a glyph's right bearing reach into the field.
        const int needed = metrics.horizontalAdvance(current) + 2;
        // A path, or a name typed in, of any length may be cut where its
        // tool tip shows it whole; a list's own items must fit (the forms'
        // boxes carry their current text as tool tip all the time).
        const bool tipped = (combo.isEditable() || QDir::isAbsolutePath(current)) && combo.toolTip().contains(current);
        if ((needed > room || Elided(current)) && !tipped)
            cut << Describe(combo, current, needed, room);
    }
    // A pop-up list that the style widens to its contents fits them.
    if (style->styleHint(QStyle::SH_ComboBox_Popup, &option, &combo))
        return;
    const QAbstractItemView* view = combo.view();
    const int frame = view ? 2 * view->frameRect().x() + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &combo) + 1);
    const int scroll = combo.count() > combo.maxVisibleItems()
                           ? style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo)
                           : 0;
    const int popup = qMax(combo.width(), view ? view->minimumWidth() : 0);
    for (int i = 0; i < combo.count(); ++i) {
        const QString item = combo.itemText(i);
        if (item.isEmpty())
            continue;
        const int needed = metrics.horizontalAdvance(item) + (combo.itemIcon(i).isNull() ? 0 : icon);
        const int room = popup - frame - margin - scroll;
        if (needed > room)
            cut << Describe(combo, item, needed, room).prepend(QStringLiteral("item of "));
    }
}

// The widest value a spin box or date-time edit can hold against its field.
inline void CheckSpin(const QAbstractSpinBox& spin, QStringList& cut)
{
    QStringList values;
    if (auto* box = qobject_cast<const QSpinBox*>(&spin)) {
        for (int value : {box->minimum(), box->maximum()})
            values << box->prefix() + IntSpinAccess::Text(*box, value) + box->suffix();
    } else if (auto* box = qobject_cast<const QDoubleSpinBox*>(&spin)) {
        for (double value : {box->minimum(), box->maximum()})
            values << box->prefix() + DoubleSpinAccess::Text(*box, value) + box->suffix();
    } else if (auto* edit = qobject_cast<const QDateTimeEdit*>(&spin)) {
        // Digits are as wide as each other; months and days by name are not.
        QDateTime wide(QDate(2026, 12, 28), QTime(23, 58, 58, 888));
        values << DateTimeAccess::Text(*edit, edit->dateTime());
        for (int month = 1; month <= 12; ++month) {
            wide.setDate(QDate(2026, month, 28));
            if (wide >= edit->minimumDateTime() && wide <= edit->maximumDateTime())
                values << DateTimeAccess::Text(*edit, wide);
        }
    }
    if (!spin.specialValueText().isEmpty())
        values << spin.specialValueText();
    const QLineEdit* edit = spin.findChild<const QLineEdit*>();
    if (!edit)
        return;
    const QMargins margins = edit->textMargins();
    const int room = qMin(edit->contentsRect().width(), ShownWidth(spin) - edit->x()) - margins.left()
                     - margins.right() - 4 - 1;
    const QFontMetrics metrics(edit->font());
    // The field clips its text in height as well.
    const int high = edit->contentsRect().height() - margins.top() - margins.bottom();
    const int tall = qCeil(QFontMetricsF(edit->font()).height());
    if (tall > high && !values.isEmpty()) {
        cut << Describe(spin, values.first(), tall, high).append(QStringLiteral(" in height"));
        return;
    }
    for (const QString& value : values) {
        const int needed = metrics.horizontalAdvance(value);
        if (needed > room) {
            cut << Describe(spin, value, needed, room);
            return;
        }
    }
}

// A field the user cannot type into shows its text whole, or its tool tip
// does (a name or path of any length); the fields of spin and combo boxes
// are checked with them.
inline void CheckLineEdit(const QLineEdit& edit, QStringList& cut)
{
    if ((!edit.isReadOnly() && edit.isEnabled()) || qobject_cast<const QAbstractSpinBox*>(edit.parentWidget())
        || qobject_cast<const QComboBox*>(edit.parentWidget()))
        return;
    const QString text = edit.displayText();
    if (text.isEmpty() || edit.toolTip().contains(edit.text()))
        return;
    QStyleOptionFrame option;
    LineEditAccess::Init(edit, &option);
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    // Qt leaves two pixels each side and one for the cursor.
    const int room = qMin(contents.right(), ShownWidth(edit) - 1) - contents.left() + 1 - 2 * 2 - 1;
    const int needed = QFontMetrics(edit.font()).horizontalAdvance(text);
    if (needed > room || Elided(text))
        cut << Describe(edit, text, needed, room);
}

// A text field the user does not type into (a notice, a path) shows its
// text whole: its lines within the field, or a scroll bar that leads to the
// rest and is long enough to be used.
inline void CheckTextField(const QTextEdit& field, QStringList& cut)
{
    const QString text = field.toPlainText();
    if (!field.isReadOnly() || text.trimmed().isEmpty())
        return;
    const QString shown = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (Elided(text) && !ElidedFrom(field.toolTip(), text)) {
        cut << Describe(field, shown, -1, field.viewport()->width());
        return;
    }
    const auto leads = [](const QScrollBar* bar) {
        const QSize least = bar->sizeHint();
        return bar->isVisible()
               && (bar->orientation() == Qt::Vertical ? bar->height() >= least.height() : bar->width() >= least.width());
    };
    const QSizeF document = field.document()->size();
    const QWidget* viewport = field.viewport();
    const int high = qCeil(document.height());
    const int wide = qCeil(document.width());
    if (high > viewport->height() && !leads(field.verticalScrollBar()))
        cut << Describe(field, shown, high, viewport->height()).replace(QLatin1String(" px"), QLatin1String(" px high"));
    if (wide > viewport->width() && !leads(field.horizontalScrollBar()))
        cut << Describe(field, shown, wide, viewport->width());
}

inline void CheckTabs(const QTabBar& bar, QStringList& cut)
{
    const QFontMetrics metrics(bar.font());
    for (int tab = 0; tab < bar.count(); ++tab) {
        const QString text = WithoutMnemonic(bar.tabText(tab));
        if (text.isEmpty() || !bar.isTabVisible(tab))
            continue;
        QStyleOptionTab option;
        TabAccess::Init(bar, &option, tab);
        const QRect rect = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        if (rect.left() >= bar.width())
            continue;  // behind the scroll buttons, as the user expects
        const int room = qMin(rect.right(), bar.width() - 1) - rect.left() + 1;
        const int needed = metrics.horizontalAdvance(text);
        if (needed > room || Elided(text))
            cut << QStringLiteral("tab %1 of %2 \"%3\" needs %4 px, has %5")
                       .arg(tab)
                       .arg(bar.parentWidget() ? bar.parentWidget()->objectName() : bar.objectName(), text)
                       .arg(needed)
                       .arg(room);
    }
}

inline void CheckGroupBox(const QGroupBox& box, QStringList& cut)
{
    const QString title = WithoutMnemonic(box.title());
    if (title.isEmpty())
        return;
    QStyleOptionGroupBox option;
    GroupAccess::Init(box, &option);
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const int room = ShownWidth(box) - label.left();
    if (label.width() > room || Elided(title))
        cut << Describe(box, title, label.width(), room);
}

// The widgets a layout places, through its nested layouts.
inline void LaidOut(const QLayout& layout, QList<const QWidget*>& widgets)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (const QWidget* widget = item->widget())
            widgets << widget;
        else if (const QLayout* inner = item->layout())
            LaidOut(*inner, widgets);
    }
}

// A widget smaller than its layout's least size: the layout lays its widgets
// over each other or past its edge, and a text runs under its neighbour.
inline void CheckSqueezed(const QWidget& widget, QStringList& cut)
{
    const QLayout* layout = widget.layout();
    if (!layout || !layout->isEnabled())
        return;
    const QSize least = layout->totalMinimumSize();
    if (widget.width() >= least.width() && widget.height() >= least.height())
        return;
    QList<const QWidget*> placed;
    LaidOut(*layout, placed);
    QList<const QWidget*> shown;
    for (const QWidget* child : placed)
        if (!child->isHidden() && child->width() > 0 && child->height() > 0)
            shown << child;
    const auto name = [](const QWidget* w) {
        return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    };
    const QString squeezed = QStringLiteral(": %1 needs %2x%3 px, has %4x%5")
                                 .arg(name(&widget))
                                 .arg(least.width())
                                 .arg(least.height())
                                 .arg(widget.width())
                                 .arg(widget.height());
    // A pixel or two of a frame over the edge or a neighbour hides no text.
    const QRect inside = widget.rect().adjusted(-2, -2, 2, 2);
    for (int i = 0; i < shown.size(); ++i) {
        if (!inside.contains(shown[i]->geometry()))
            cut << name(shown[i]) + QStringLiteral(" runs past the edge") + squeezed;
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
            if (both.width() > 2 && both.height() > 2)
                cut << name(shown[j]) + QStringLiteral(" lies over ") + name(shown[i]) + squeezed;
        }
    }
}

// A window in a frame of the system's: its title against the frame's title
// bar. A frameless window shows its title in a label of its own.
inline void CheckWindowTitle(const QWidget& window, QStringList& cut)
{
    const QString title = window.windowTitle();
    if (!window.isWindow() || title.isEmpty() || (window.windowFlags() & Qt::FramelessWindowHint)
        || window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
        return;
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.text = title;
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = window.windowState();
    QStyle* style = window.style();
    option.rect = QRect(0, 0, window.width(), style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    const int room = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &window).width();
    const int needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
    if (needed > room)
        cut << Describe(window, title, needed, room).prepend(QStringLiteral("title of "));
}

}  // namespace TextFit

// The texts that widgets of our own, graphics items on a view, menu bars and
// menus paint themselves: both checks read them from here.
namespace Painted {

// Where the letters lie and the room they are painted into, in the widget's
// coordinates; the text shown, the whole text and the tool tip that can show
// it whole; a widget laid over the text, if any.
struct Text {
    QRect box;
    QRect room;
    QString shown;
    QString whole;
    QString tip;
    QString what;
    QString under = {};
    // The view can be moved to show what lies past its edge (a panned map).
    bool scrolls = false;
};

inline QString Named(const QWidget& widget)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(widget.metaObject()->className()), widget.objectName());
}

// The title of a painted title bar; the menu and the buttons laid into the
// bar are drawn over it.
inline void TitleTexts(const CTitleWidget& bar, QList<Text>& texts)
{
    const QRect box = bar.TextRect();
    if (box.isEmpty())
        return;
    const QString shown = bar.TextToDraw(bar.contentsRect(), nullptr);
    Text text{box, bar.contentsRect(), shown, bar.GetTitle(), bar.toolTip(), QStringLiteral("title of ") + Named(bar)};
    for (const QObject* child : bar.children()) {
        auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisibleTo(&bar))
            continue;
        const QRect both = widget->geometry().intersected(box);
        if (both.width() > 1 && both.height() > 1) {
            text.under = Named(*widget);
            break;
        }
    }
    texts << text;
}

// The texts of the items a graphics view shows: the page tabs' names and the
// map marks' names, each in the item's own room and the view's viewport.
inline void SceneTexts(const QGraphicsView& view, QList<Text>& texts)
{
    const QGraphicsScene* scene = view.scene();
    if (!scene)
        return;
    const QWidget* viewport = view.viewport();
    const QRect port = viewport->geometry();
    const bool scrolls = view.horizontalScrollBar()->maximum() > view.horizontalScrollBar()->minimum()
                         || view.verticalScrollBar()->maximum() > view.verticalScrollBar()->minimum();
    const QRectF shown = view.mapToScene(viewport->rect()).boundingRect();
    for (const QGraphicsItem* item : scene->items(shown)) {
        const QGraphicsObject* object = item->toGraphicsObject();
        if (!object || !item->isVisible() || item->effectiveOpacity() <= 0)
            continue;
        const QTransform toView = item->deviceTransform(view.viewportTransform());
        const auto place = [&](const QRectF& rect) {
            return toView.mapRect(rect).toAlignedRect().translated(port.topLeft());
        };
        if (auto* tab = qobject_cast<const CTabItem*>(object)) {
            if (tab->Text().trimmed().isEmpty())
                continue;
            // Left of the close button.
            const QRectF own(0, 0, tab->CloseRect().left(), CTabItem::Height);
            texts << Text{place(tab->TextRect()), place(own).intersected(port), tab->Text(), tab->Text(),
                          tab->toolTip(),
                          QStringLiteral("tab of %1 %2").arg(QLatin1String(view.metaObject()->className()),
                                                             view.objectName())};
        } else if (auto* mark = qobject_cast<const CEMapMarkNode*>(object)) {
            const QFont font = viewport->font();
            if (mark->Text().trimmed().isEmpty())
                continue;
            Text text{place(mark->TextRect(font)), place(mark->boundingRect()).intersected(port),
                      mark->ShownText(font), mark->Text(), mark->toolTip(),
                      QStringLiteral("name of %1 on %2").arg(QLatin1String(mark->metaObject()->className()),
                                                              view.objectName())};
            text.scrolls = scrolls;
            texts << text;
        }
    }
}

// The entries of a menu bar or menu that show a text, with their places.
struct ShownEntry {
    QAction* action;
    QString text;
    QRect place;
};
template <class Menu> QList<ShownEntry> ShownEntries(const Menu& menu)
{
    QList<ShownEntry> entries;
    for (QAction* action : menu.actions()) {
        const QString text = TextFit::WithoutMnemonic(action->text());
        if (!action->isVisible() || action->isSeparator() || text.trimmed().isEmpty())
            continue;
        const QRect place = menu.actionGeometry(action);
        if (!place.isEmpty())
            entries << ShownEntry{action, text, place};
    }
    return entries;
}

// A menu bar's entries, centred in their places; the entries that do not
// fit go behind the bar's extension button.
inline void MenuBarTexts(const QMenuBar& bar, QList<Text>& texts)
{
    QRect room(0, 0, TextFit::ShownWidth(bar), bar.height());
    for (const QToolButton* extension : bar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (extension->isVisibleTo(&bar))
            room.setRight(qMin(room.right(), extension->geometry().left() - 1));
    const QFontMetrics metrics(bar.font());
    for (const auto& [action, text, place] : ShownEntries(bar)) {
        const QSize size(metrics.horizontalAdvance(text), metrics.height());
        const QRect box = QStyle::alignedRect(bar.layoutDirection(), Qt::AlignCenter, size, place);
        // A bar shows no tool tips of its entries.
        texts << Text{box, room, text, text, QString(),
                      QStringLiteral("entry \"%1\" of %2").arg(text, Named(bar))};
    }
}

struct MenuAccess : QMenu {
    static void Init(const QMenu& menu, QStyleOptionMenuItem* option, QAction* action)
    {
        (menu.*(&MenuAccess::initStyleOption))(option, action);
    }
};

// A menu's entries: each text starts after the column of icons and checks.
inline void MenuTexts(const QMenu& menu, QList<Text>& texts)
{
    const QFontMetrics metrics(menu.font());
    const QRect room(0, 0, TextFit::ShownWidth(menu), menu.height());
    for (const auto& [action, text, place] : ShownEntries(menu)) {
        QStyleOptionMenuItem option;
        MenuAccess::Init(menu, &option, action);
        const QRect area = place.adjusted(qMax(option.maxIconWidth, place.height()), 0, 0, 0);
        const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        const int keys = shortcut.isEmpty() ? 0 : metrics.horizontalAdvance(shortcut) + 12;
        const int needed = metrics.horizontalAdvance(text) + keys;
        const QRect box = QStyle::alignedRect(menu.layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                              QSize(needed, metrics.height()), area);
        texts << Text{box, room.intersected(place), text, text, QString(),
                      QStringLiteral("entry \"%1\" of %2").arg(text, Named(menu))};
    }
}

// The painted texts of one widget, in its own coordinates.
inline QList<Text> Texts(const QWidget& widget)
{
    QList<Text> texts;
    if (auto* title = qobject_cast<const CTitleWidget*>(&widget))
        TitleTexts(*title, texts);
    else if (auto* view = qobject_cast<const QGraphicsView*>(&widget))
        SceneTexts(*view, texts);
    else if (auto* bar = qobject_cast<const QMenuBar*>(&widget))
        MenuBarTexts(*bar, texts);
    else if (auto* menu = qobject_cast<const QMenu*>(&widget))
        MenuTexts(*menu, texts);
    return texts;
}

// Shortened without its whole text in the tool tip, painted past its room
// where nothing brings it into sight, or under a widget laid over it.
inline void Check(const Text& text, QStringList& cut)
{
    const QString named = QStringLiteral("%1 \"%2\"").arg(text.what, text.whole);
    if (text.shown != text.whole && text.tip != text.whole && !TextFit::ElidedFrom(text.tip, text.shown))
        cut << named + QStringLiteral(" is shown as \"%1\"").arg(text.shown);
    // A pixel of a glyph's bearing over the edge cuts nothing.
    if (!text.scrolls && !text.room.adjusted(-1, -1, 1, 1).contains(text.box))
        cut << named + QStringLiteral(" needs %1 px, has %2")
                           .arg(text.box.width())
                           .arg(text.room.intersected(text.box).width());
    if (!text.under.isEmpty())
        cut << named + QStringLiteral(" lies under ") + text.under;
}

}  // namespace Painted

// The widgets of the window both checks read: the window and its children
// shown in it, each with some size. A window of its own among them (a menu
// it parents, say) counts only while it is up: one never shown is "visible
// to" the window all the same.
inline QList<const QWidget*> CheckedWidgets(const QWidget& window)
{
    QList<const QWidget*> checked{&window};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisibleTo(&window) && widget->width() > 0 && widget->height() > 0
            && (!widget->isWindow() || widget->isVisible()))
            checked << widget;
    if (window.width() <= 0 || window.height() <= 0)
        checked.removeFirst();
    return checked;
}

// The texts shown in the window that are wider than their room (cut by the
// widget or elided before it): labels, buttons, header sections, the visible
// cells of item views and their columns out of sight, combo boxes and their
// items, the widest value of spin boxes and date-time edits, fields that
// cannot be typed into and text fields that are only read, tab and
// group-box titles and the window title, and
// layouts squeezed under their least size; each as its class, name, text,
// the pixels it needs and the pixels it has.
inline QStringList CutTexts(const QWidget& window)
{
    SettleLayouts();
    QStringList cut;
    for (const QWidget* widget : CheckedWidgets(window)) {
        for (const Painted::Text& text : Painted::Texts(*widget))
            Painted::Check(text, cut);
        if (auto* label = qobject_cast<const QLabel*>(widget))
            TextFit::CheckLabel(*label, cut);
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            TextFit::CheckButton(*button, cut);
        else if (auto* header = qobject_cast<const QHeaderView*>(widget))
            TextFit::CheckHeader(*header, cut);
        else if (auto* view = qobject_cast<const QAbstractItemView*>(widget))
            TextFit::CheckItemView(*view, cut);
        else if (auto* combo = qobject_cast<const QComboBox*>(widget))
            TextFit::CheckCombo(*combo, cut);
        else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            TextFit::CheckSpin(*spin, cut);
        else if (auto* bar = qobject_cast<const QTabBar*>(widget))
            TextFit::CheckTabs(*bar, cut);
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            TextFit::CheckGroupBox(*box, cut);
        else if (auto* line = qobject_cast<const QLineEdit*>(widget))
            TextFit::CheckLineEdit(*line, cut);
        else if (auto* field = qobject_cast<const QTextEdit*>(widget))
            TextFit::CheckTextField(*field, cut);
        TextFit::CheckSqueezed(*widget, cut);
    }
    TextFit::CheckWindowTitle(window, cut);
    return cut;
}


namespace Contrast {

// The relative luminance of a colour, as the web's readability rules weigh it.
inline double Luminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

inline double Ratio(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The ground of a text is the colour most of its box is painted in; the text
// itself is the colour that stands out from it most (the core of a stroke).
// Pixels in SKIPPED (a text cursor, say) are no part of the text.
inline double TextContrast(const QImage& picture, const QRect& box, QRgb* ground = nullptr, QRgb* ink = nullptr,
                           const QRect& skipped = QRect())
{
    const QRect region = box.intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (!skipped.contains(x, y))
                ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb back = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    double best = 1.0;
    QRgb front = back;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = Ratio(it.key(), back);
        if (ratio > best) {
            best = ratio;
            front = it.key();
        }
    }
    if (ground)
        *ground = back;
    if (ink)
        *ink = front;
    return best;
}

// Where a label or button paints its text, in its own coordinates.
inline QRect TextBox(const QWidget& widget)
{
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull() || label->movie())
            return {};
        const QRect contents = label->contentsRect();
        if (label->wordWrap())
            return contents;
        const int frame = label->frameWidth() + qMax(label->margin(), 0);
        const QSize hint = label->sizeHint() - QSize(2 * frame, 2 * frame);
        const QSize size(qMin(hint.width(), contents.width()), qMin(hint.height(), contents.height()));
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, contents);
    }
    auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (!button)
        return {};
    const QString text = TextFit::WithoutMnemonic(button->text());
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics(button->font());
    const QSize textSize(TextFit::LongestLine(metrics, text), metrics.height() * (text.count(QLatin1Char('\n')) + 1));
    const QRect all = button->rect();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        const bool check = qobject_cast<const QCheckBox*>(button);
        const QRect contents = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        return QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                   textSize.boundedTo(contents.size()), contents);
    }
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (TextFit::TextOnly(*tool))
            return QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, textSize.boundedTo(all.size()), all);
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly
            || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && icon > 0))
            return {};
        if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            return QRect(all.left(), all.bottom() - textSize.height() - 2, all.width(), textSize.height())
                .intersected(QStyle::alignedRect(button->layoutDirection(), Qt::AlignHCenter | Qt::AlignBottom,
                                                 textSize.boundedTo(all.size()), all));
        if (tool->toolButtonStyle() == Qt::ToolButtonTextOnly)
            return QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, textSize.boundedTo(all.size()), all);
    }
    // Icon and text centred together: the text is the right part.
    const QRect both = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                           QSize(textSize.width() + icon, textSize.height()).boundedTo(all.size()), all);
    return both.adjusted(icon, 0, 0, 0);
}

// A text as a widget paints it: where (in the widget's coordinates), what,
// and how a failure names it.
struct ShownText {
    QRect box;
    QString text;
    QString what;
    QRect skipped = {};  // painted over the text, not the text: a cursor
};

// The room of a text laid into an area as the painter aligns it.
inline QRect Aligned(const QWidget& widget, Qt::Alignment alignment, const QFont& font, const QString& text,
                     const QRect& area)
{
    const QFontMetrics metrics(font);
    const QSize size(TextFit::LongestLine(metrics, text), metrics.height() * (text.count(QLatin1Char('\n')) + 1));
    return QStyle::alignedRect(widget.layoutDirection(), alignment, size.boundedTo(area.size()), area);
}

// The visible cells' texts, each in the room the view's style gives it
// inside the cell, clipped to the viewport.
inline void CellTexts(const QAbstractItemView& view, QList<ShownText>& texts)
{
    const QRect viewport = view.viewport()->geometry();
    TextFit::VisibleCells(view, [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        if (!TextFit::CellOption(view, index, &option) || option.text.trimmed().isEmpty())
            return;
        QStyle* style = view.style();
        QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        area.adjust(margin, 0, -margin, 0);
        QRect box;
        if (option.features & QStyleOptionViewItem::WrapText) {
            const QSize wrapped = TextFit::WrappedSize(option.font, option.text, area.width());
            box = QStyle::alignedRect(view.layoutDirection(), option.displayAlignment, wrapped.boundedTo(area.size()),
                                      area);
        } else {
            box = Aligned(view, option.displayAlignment, option.font, option.text, area);
        }
        box = box.translated(viewport.topLeft()).intersected(viewport);
        texts << ShownText{box, option.text,
                           QStringLiteral("cell (%1, %2) of %3 %4")
                               .arg(index.row())
                               .arg(index.column())
                               .arg(QLatin1String(view.metaObject()->className()), view.objectName())};
    });
}

inline void SectionTexts(const QHeaderView& header, QList<ShownText>& texts)
{
    const QRect viewport = header.viewport()->geometry();
    const QAbstractItemModel* model = header.model();
    TextFit::VisibleSections(header, [&](int section, int position, const QString& text) {
        const bool across = header.orientation() == Qt::Horizontal;
        const QRect placed = across ? QRect(position, 0, header.sectionSize(section), viewport.height())
                                    : QRect(0, position, viewport.width(), header.sectionSize(section));
        const QRect area = TextFit::HeaderLabel(header, section, placed, text);
        const QVariant aligned = model->headerData(section, header.orientation(), Qt::TextAlignmentRole);
        const Qt::Alignment alignment = aligned.isValid() ? Qt::Alignment(aligned.toInt()) : header.defaultAlignment();
        const QVariant font = model->headerData(section, header.orientation(), Qt::FontRole);
        const QRect box = Aligned(header, alignment, font.isValid() ? font.value<QFont>() : header.font(), text, area);
        texts << ShownText{box.translated(viewport.topLeft()).intersected(viewport), text,
                           QStringLiteral("header %1 of %2")
                               .arg(section)
                               .arg(header.parentWidget() ? header.parentWidget()->objectName() : header.objectName())};
    });
}

inline void TabTexts(const QTabBar& bar, QList<ShownText>& texts)
{
    for (int tab = 0; tab < bar.count(); ++tab) {
        const QString text = TextFit::WithoutMnemonic(bar.tabText(tab));
        if (text.trimmed().isEmpty() || !bar.isTabVisible(tab))
            continue;
        QStyleOptionTab option;
        TextFit::TabAccess::Init(bar, &option, tab);
        const QRect area = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        // The tab's own text, which the bar may have elided.
        texts << ShownText{Aligned(bar, Qt::AlignCenter, bar.font(), option.text, area).intersected(bar.rect()), text,
                           QStringLiteral("tab %1 of %2")
                               .arg(tab)
                               .arg(bar.parentWidget() ? bar.parentWidget()->objectName() : bar.objectName())};
    }
}

inline void GroupTitle(const QGroupBox& box, QList<ShownText>& texts)
{
    const QString title = TextFit::WithoutMnemonic(box.title());
    if (title.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox option;
    TextFit::GroupAccess::Init(box, &option);
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    texts << ShownText{Aligned(box, Qt::AlignCenter, box.font(), title, label), title,
                       QStringLiteral("title of QGroupBox %1").arg(box.objectName())};
}

// A box that is not edited paints its current text in its field, beside
// the item's icon; one that is edited shows it in its line edit.
inline void ComboText(const QComboBox& combo, QList<ShownText>& texts)
{
    if (combo.isEditable() || combo.currentText().trimmed().isEmpty())
        return;
    QStyleOptionComboBox option;
    TextFit::ComboAccess::Init(combo, &option);
    QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    field.adjust(1, 0, -1, 0);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    texts << ShownText{Aligned(combo, Qt::AlignLeft | Qt::AlignVCenter, combo.font(), option.currentText, field),
                       combo.currentText(),
                       QStringLiteral("%1 %2").arg(QLatin1String(combo.metaObject()->className()), combo.objectName())};
}

// A line edit's text (a spin box's and an edited combo box's as well) in
// its contents, inside the margins it keeps, as it aligns it.
inline void LineEditText(const QLineEdit& edit, QList<ShownText>& texts)
{
    const QString text = edit.displayText();
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionFrame option;
    TextFit::LineEditAccess::Init(edit, &option);
    QRect area = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    area = area.marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);
    const Qt::Alignment alignment = QStyle::visualAlignment(edit.layoutDirection(), edit.alignment());
    const QWidget* owner = edit.parentWidget() && (qobject_cast<const QAbstractSpinBox*>(edit.parentWidget())
                                                   || qobject_cast<const QComboBox*>(edit.parentWidget()))
                               ? edit.parentWidget()
                               : &edit;
    // The cursor blinks in the text, in the text's colour or in black.
    const QRect cursor = TextFit::LineEditAccess::Cursor(edit).adjusted(-1, 0, 1, 0);
    texts << ShownText{Aligned(edit, alignment, edit.font(), text, area), text,
                       QStringLiteral("%1 %2").arg(QLatin1String(owner->metaObject()->className()), owner->objectName()),
                       QRect(cursor.left(), -100000, cursor.width(), 200000)};
}

// The texts a widget paints, in its own coordinates.
inline QList<ShownText> ShownTexts(const QWidget& widget)
{
    QList<ShownText> texts;
    const QString named =
        QStringLiteral("%1 %2").arg(QLatin1String(widget.metaObject()->className()), widget.objectName());
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        texts << ShownText{TextBox(widget), label->text(), named};
    else if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        texts << ShownText{TextBox(widget), button->text(), named};
    else if (auto* header = qobject_cast<const QHeaderView*>(&widget))
        SectionTexts(*header, texts);
    else if (auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        CellTexts(*view, texts);
    else if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        ComboText(*combo, texts);
    else if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        LineEditText(*edit, texts);
    else if (auto* bar = qobject_cast<const QTabBar*>(&widget))
        TabTexts(*bar, texts);
    else if (auto* box = qobject_cast<const QGroupBox*>(&widget))
        GroupTitle(*box, texts);
    for (const Painted::Text& text : Painted::Texts(widget))
        texts << ShownText{text.box.intersected(text.room), text.shown, text.what};
    return texts;
}

// Where a box of a widget stands on the window's picture, in the window's
// coordinates; empty where its parents clip it away or a widget shown above
// it covers it.
inline QRect InSight(const QWidget& widget, const QWidget& window, const QRect& box)
{
    QRect shown = box;
    for (const QWidget* w = &widget; w && w != &window; w = w->parentWidget()) {
        shown = shown.intersected(w->rect());
        shown.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i > 0 && i < siblings.size(); ++i) {
            auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            if (above && !above->isWindow() && above->isVisible() && above->geometry().contains(shown.center()))
                return {};
        }
    }
    return shown;
}

}  // namespace Contrast

// The texts of the window that stand from their ground by less than 3:1,
// read from the window's picture as it was painted: labels, buttons, header
// sections, the visible cells of item views, tab and group-box titles, the
// current text of combo boxes and the text of line edits and spin boxes.
inline QStringList UnreadableTexts(const QWidget& window, const QImage& picture)
{
    QStringList unreadable;
    if (picture.isNull())
        return unreadable;
    const qreal scale = picture.devicePixelRatio();
    // Disabled texts too: greyed out is not unreadable.
    for (const QWidget* widget : CheckedWidgets(window)) {
        // A dialog the window parents is a window of its own, not on this picture.
        if (widget->window() != &window)
            continue;
        for (const Contrast::ShownText& text : Contrast::ShownTexts(*widget)) {
            if (text.box.width() < 3 || text.box.height() < 3)
                continue;
            // Only what is in sight: a text its parents clip, or a widget
            // shown above it covers, is not on the picture.
            const QRect shown = Contrast::InSight(*widget, window, text.box);
            if (shown.width() < 3 || shown.height() < 3)
                continue;
            const QRect onPicture(shown.topLeft() * scale, shown.size() * scale);
            QRect skipped;
            if (!text.skipped.isEmpty()) {
                const QRect there = text.skipped.translated(widget->mapTo(&window, QPoint(0, 0)));
                skipped = QRect(there.topLeft() * scale, there.size() * scale);
            }
            QRgb ground = 0;
            QRgb ink = 0;
            const double ratio = Contrast::TextContrast(picture, onPicture, &ground, &ink, skipped);
            if (ratio < 3.0)
                unreadable << QStringLiteral("%1 \"%2\": %3 on %4 is %5:1")
                                  .arg(text.what, text.text, QColor(ink).name(), QColor(ground).name())
                                  .arg(ratio, 0, 'f', 2);
        }
    }
    return unreadable;
}

// Every picture a test keeps is held to this: no text of the shown window cut.
inline void ExpectTextsFit(const QWidget& window)
{
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << window.metaObject()->className() << " " << window.objectName().toStdString()
                               << ": cut texts:\n  " << cut.join(QStringLiteral("\n  ")).toStdString();
}

// ... and every text of it readable on its ground.
inline void ExpectTextsReadable(const QWidget& window, const QImage& picture)
{
    const QStringList unreadable = UnreadableTexts(window, picture);
    EXPECT_TRUE(unreadable.isEmpty()) << window.metaObject()->className() << " " << window.objectName().toStdString()
                                      << ": unreadable texts:\n  "
                                      << unreadable.join(QStringLiteral("\n  ")).toStdString();
}

// The picture of a widget as it is shown, its texts checked for fit and contrast.
inline QImage Grab(QWidget& shown)
{
    ExpectTextsFit(shown);
    const QImage picture = shown.grab().toImage();
    ExpectTextsReadable(shown, picture);
    return picture;
}

// The X screen, grabbed again until `shows` finds on it what it looks for or
// the time-out passed; the last grab either way. A player's picture reaches
// the server when the player and the server get to it, later on a busy
// machine. `before` runs before each grab (the stream's next frame).
inline QImage GrabScreenUntil(const std::function<bool(const QImage&)>& shows,
                              const std::function<void()>& before = {}, int timeoutMs = 20000)
{
    QImage screen;
    WaitForUi(
        [&] {
            if (before)
                before();
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return shows(screen);
        },
        timeoutMs);
    return screen;
}

// Keeps a picture among the build's artefacts for a person to look at. The
// windows on the screen at that moment are held to the text and contrast
// checks as well.
inline void Keep(const QImage& image, const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::ToolTip) {
            ExpectTextsFit(*window);
            ExpectTextsReadable(*window, window->grab().toImage());
        }
    const QString dir = QString::fromUtf8(ZELVIO_ARTEFACT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name, "PNG")) << name.toStdString();
    // One test owns each picture: a second writer would hide the first one's.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString owner = test ? QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                              QLatin1String(test->name()))
                               : QString();
    QDir().mkpath(dir + QStringLiteral("/.owners"));
    QFile record(dir + QStringLiteral("/.owners/") + name);
    if (record.open(QIODevice::ReadOnly)) {
        const QString before = QString::fromUtf8(record.readAll());
        record.close();
        EXPECT_TRUE(before.isEmpty() || before == owner)
            << name.toStdString() << " is kept by " << before.toStdString() << " as well";
    }
    if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
        record.write(owner.toUtf8());
}

// The text of the toast window, empty while there is none.
inline QString Toast()
{
    return CInformationDlg::Instance() ? CInformationDlg::Instance()->FieldPlainText() : QString();
}

// The presenter the toasts go through, for as long as it lives. Given a list,
// the texts it adds to the event list land there.
struct Presenter {
    explicit Presenter(std::vector<QString>* events = nullptr)
    {
        CBusinessInterfaceMgr::m_sInstance = &presenter;
        if (events)
            CBusinessInterfaceMgr::SetEventSink(
                [events](const QString& text, const QDateTime&, bool) { events->push_back(text); });
    }
    ~Presenter()
    {
        CBusinessInterfaceMgr::SetEventSink(nullptr);
        CBusinessInterfaceMgr::m_sInstance = nullptr;
        delete CInformationDlg::Instance();
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    CBusinessInterfaceMgr presenter;
};

// A test whose application directory is a fresh folder and whose settings
// start from no "Setup.xml"; both are put back afterwards. The password key
// follows the folder, as at a first start, not a file an earlier test gave.
class AppDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedAppDir = Zelvio::g_struStrResource.strAppDir;
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->ResetKeyFile();
        Settings()->Clear();
    }
    void TearDown() override
    {
        Settings()->Clear();
        Zelvio::g_struStrResource.strAppDir = m_savedAppDir;
    }

    static ClientConfigMgr* Settings() { return Zelvio::CSingleton<ClientConfigMgr>::Instance(); }
    QString AppFile(const std::string& name) const { return QString::fromStdString(m_dir.File(name)); }
    // Writes "Setup.xml" and loads it into the settings.
    bool LoadSetup(const std::string& text)
    {
        WriteFile(m_dir.Path() / "Setup.xml", text);
        return Settings()->LoadConfigXml(AppFile("Setup.xml"));
    }

    TempDir m_dir;

private:
    std::string m_savedAppDir;
};

// The client's log written to a folder of the test's own while it lives,
// information included; Lines() gives every line written so far, once the
// log's writer has put them in the file.
class ClientLogCapture {
public:
    ClientLogCapture()
    {
        EnableTarget(LOG_FILE, m_dir.Dir().c_str(), 0, 0);
        AdjustLogLevel(INF);
    }
    ~ClientLogCapture() { DisableTarget(LOG_FILE); }
    ClientLogCapture(const ClientLogCapture&) = delete;
    ClientLogCapture& operator=(const ClientLogCapture&) = delete;

    const std::vector<std::string>& Lines()
    {
        // The log starts a file of its own each time it is enabled: what was
        // read is kept here and its files go.
        DisableTarget(LOG_FILE);
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::istringstream text(ReadFile(file));
            for (std::string line; std::getline(text, line);)
                m_lines.push_back(line);
            std::filesystem::remove(file);
        }
        EnableTarget(LOG_FILE, m_dir.Dir().c_str(), 0, 0);
        return m_lines;
    }

private:
    TempDir m_dir;
    std::vector<std::string> m_lines;
};

}  // namespace ZelvioTest
