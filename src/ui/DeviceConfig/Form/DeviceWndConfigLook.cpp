/*
 * Creates and styles the parts the configuration pages are put together from: named widgets,
 * banners, captions, grids and the page list. FixWidth, CaptionWidth and FixSize set the limits
 * first and then pass the widget to HoldTextWidth, which lets text widen it later. The builders
 * set no visible text and return or store pointers for the caller to fill. For the page list the
 * order is SetupPageList, then the row texts, then FitPageList.
 */
#include "DeviceWndConfigLook.h"

#include "Public/GuiHelper.h"
#include "Widget/CTextWidth.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QWidget>

namespace DeviceWndConfigLook {

// The text is both lookup key and fallback: without a matching entry in this context, translate
// returns it unchanged. A changed letter therefore loses the translation with no error. The lookup
// happens at the call, so a new language shows only after the texts are set again.
QString FormText(const char* text)
{
    return QCoreApplication::translate("DeviceWndConfig", text);
}

namespace {

// qobject_cast goes by the real class, so subclasses match as well. A list or a line edit matches
// no branch and keeps the width it was given.
void HoldTextWidth(QWidget* widget)
{
    // Items come after the form is built: each one may widen the box.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        CTextWidth::FollowItems(combo);
    else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
             || qobject_cast<QAbstractButton*>(widget))
        new CTextWidth(widget);
}

}  // namespace

void FixWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
    HoldTextWidth(widget);
}

// Sets no maximum, unlike FixWidth, so a layout may also stretch the label.
void CaptionWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(width);
    HoldTextWidth(widget);
}

void FixSize(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
    HoldTextWidth(widget);
}

void AddPageListRow(QListWidget* list, const char* icon)
{
    // Passing the list to the constructor appends the item and makes the list its owner, so row
    // numbers follow the order of the icons.
    auto* item = new QListWidgetItem(list);
    item->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
}

void SetupPageList(QListWidget* list, std::initializer_list<const char*> icons)
{
    // With no icons only the look is applied. The table template in the header relies on this and
    // adds its rows afterwards.
    for (const char* icon : icons)
        AddPageListRow(list, icon);
    // HoldTextWidth does nothing for a list, so 145 stands until FitPageList runs.
    FixWidth(list, 145);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    list->setStyleSheet(QStringLiteral(
        "QListWidget{background-color:rgb(204,204,204);border:none;}\n"
        "QListWidget::item{border-image:url(:/images/button/config_Button_default.png) 4 10 5 8;"
        "border-width:4 10 5 8;height: 27px;}\n"
        "QListWidget::item:hover{border-image:url(:/images/button/config_Button_hover.png) 4 10 5 10;"
        "border-width:4 10 5 10;color:rgb(0,0,0);} \n"
        "QListWidget::item:selected{border-image:url(:/images/button/config_Button.png) 4 10 5 10;"
        "border-width:4 10 5 10;color:rgb(0,0,0);} "));
    list->setIconSize(QSize(24, 24));
    list->setSpacing(0);
    // A page name longer than the fixed width is cut at its end, not scrolled.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
}

void FitPageList(QListWidget* list)
{
    // Applies the style sheet now; otherwise the hints below could be measured without the borders
    // it gives the rows.
    list->ensurePolished();
    // The chosen row's borders are wider than the others': each row is
    // measured chosen as well.
    int widest = list->sizeHintForColumn(0);
    // The delegate measures from this option alone, so it must carry the list's own font, icon
    // size and elide mode.
    QStyleOptionViewItem chosen;
    chosen.initFrom(list);
    chosen.state |= QStyle::State_Selected;
    chosen.decorationSize = list->iconSize();
    chosen.textElideMode = list->textElideMode();
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        widest = qMax(widest, list->itemDelegateForIndex(index)->sizeHint(chosen, index).width());
    }
    // The hint rounds the text's width; the eliding painter does not.
    FixWidth(list, qMax(145, widest + 2 * list->frameWidth() + 2));
}

// The caller must give the page a parent or delete it. The QWidget selector also matches the
// page's children, so they turn grey too unless a style sheet of their own says otherwise.
QWidget* NewPage(const char* name, bool pageStyle)
{
    auto* page = new QWidget();
    page->setObjectName(QString::fromLatin1(name));
    if (pageStyle)
        page->setStyleSheet(QStringLiteral("QWidget{background-color: rgb(222, 222, 222);}"));
    return page;
}

QLabel* NewBanner(QWidget* page, const char* name, int width, int height)
{
    auto* banner = NewNamed<QLabel>(page, name);
    FixSize(banner, width, height);
    banner->setStyleSheet(QStringLiteral("border-width : 4px; \nborder-radius : 4px;\n"
                                         "background-color: rgb(216, 215, 214);\npadding : 4px;"));
    return banner;
}

QFormLayout* NewBannerForm(QWidget* page, const char* name, QLabel* banner, int gap)
{
    // This installs the form as the page's layout. A widget takes only one, so call this once per
    // page and not together with NewPageGrid.
    auto* form = new QFormLayout(page);
    form->setObjectName(QString::fromLatin1(name));
    form->setVerticalSpacing(8);
    form->setContentsMargins(20, 10, 20, 10);
    form->setWidget(0, QFormLayout::LabelRole, banner);
    form->setItem(1, QFormLayout::LabelRole, new QSpacerItem(20, gap, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return form;
}

QLabel* NewCaption(QWidget* page, const char* name)
{
    auto* caption = NewNamed<QLabel>(page, name);
    caption->setProperty("sectionCaption", true);
    return caption;
}

QFrame* NewLine(QWidget* parent, const char* name)
{
    auto* line = NewNamed<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString TabBarStyle()
{
    // The selector reaches the tab bar inside a QTabWidget, so the sheet can be set on the tab
    // widget itself. The top margin on unselected tabs makes the selected one stand 2 px higher.
    return QStringLiteral("QTabBar::tab{\nbackground-color:rgb(210,210,210);\nborder: 2px solid rgb(188,188,188);\n"
                          "border-bottom-color: #C2C7CB;\nborder-top-left-radius: 4px;\n"
                          "border-top-right-radius: 4px;\nmin-width: 24ex;\npadding: 2px;\n}\n"
                          "QTabBar::tab:selected{\nbackground-color: rgb(227,227,227);\n}\n"
                          "QTabBar::tab:selected{\nborder-color: rgb(205,205,205);\n"
                          "border-bottom-color: #C2C7CB;\n}\n"
                          "QTabBar::tab:!selected{\nmargin-top: 2px;\n}");
}

QGridLayout* NewPageGrid(QWidget* page, const char* name)
{
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setContentsMargins(20, 10, 20, 10);
    return grid;
}

void AddCaptionRows(QWidget* page, QGridLayout* grid, int firstRow, std::initializer_list<CaptionRow> rows,
                    int valueSpan, int valueWidth)
{
    int row = firstRow;
    // Each entry holds the addresses of the caller's pointers, which are written here and must
    // outlive the call. With firstRow 2 and three entries, rows 2 to 4 are used; a valueSpan of 3
    // covers columns 1 to 3.
    for (const CaptionRow& entry : rows) {
        *entry.caption = NewNamed<QLabel>(page, entry.captionName);
        CaptionWidth(*entry.caption, entry.captionWidth);
        (*entry.caption)->setMinimumHeight(24);
        *entry.value = NewNamed<QLabel>(page, entry.valueName);
        // At 0 the value label gets no width limits and is not passed to HoldTextWidth either.
        if (valueWidth > 0)
            FixWidth(*entry.value, valueWidth);
        grid->addWidget(*entry.caption, row, 0);
        grid->addWidget(*entry.value, row, 1, 1, valueSpan);
        ++row;
    }
}

}  // namespace DeviceWndConfigLook
