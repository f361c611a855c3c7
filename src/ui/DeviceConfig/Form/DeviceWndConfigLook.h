#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

class QFormLayout;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;

// Looks and layout steps every page of the configuration window's form
// shares.
namespace DeviceWndConfigLook {

// A text of the form, in the form's translation context.
QString FormText(const char* text);

// A widget of the form under its object name.
template <typename Widget> Widget* NewNamed(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Minimum and maximum width both w; a combo box, spin box, label or button
// whose texts need more gets that once shown.
void FixWidth(QWidget* widget, int width);
// A caption column's label: at least w wide, wider when its text needs it,
// so a wider font or a longer translation is never cut.
void CaptionWidth(QWidget* widget, int width);
// Minimum and maximum size both w x h, the width held as FixWidth holds it.
void FixSize(QWidget* widget, int width, int height);

void AddPageListRow(QListWidget* list, const char* icon);
// The rows beside a configuration window's page stack: 145 wide, 24 px
// icons, each row drawn as a button; one item per icon, texts set later.
void SetupPageList(QListWidget* list, std::initializer_list<const char*> icons);
// Once the rows have their texts: 145 wide, or as wide as the widest row needs.
void FitPageList(QListWidget* list);
// The same from a form's table of rows, each with its icon.
template <typename Row, size_t N> void SetupPageList(QListWidget* list, const Row (&rows)[N])
{
    SetupPageList(list, {});
    for (const Row& row : rows)
        AddPageListRow(list, row.icon);
}

// A page: a plain widget without parent, painted by the page style.
QWidget* NewPage(const char* name, bool pageStyle = true);
// The description banner at the top of a page, empty until the control
// set-up gives it its text.
QLabel* NewBanner(QWidget* page, const char* name, int width, int height);
// Banner, fixed gap and content as rows 0 to 2 of a form layout.
QFormLayout* NewBannerForm(QWidget* page, const char* name, QLabel* banner, int gap = 10);
// A section caption.
QLabel* NewCaption(QWidget* page, const char* name);
// The horizontal sunken line after a caption.
QFrame* NewLine(QWidget* parent, const char* name);

// The tab bar look the Network, Alarm and Other pages share.
QString TabBarStyle();
// A plain page grid with the margins 20, 10, 20, 10.
QGridLayout* NewPageGrid(QWidget* page, const char* name);

// Rows of a caption (at least captionWidth wide, at least 24 high) and its
// value label, from firstRow down; the value spans valueSpan columns and is
// valueWidth wide (0: as the layout gives).
struct CaptionRow {
    QLabel** caption;
    const char* captionName;
    int captionWidth;
    QLabel** value;
    const char* valueName;
};
void AddCaptionRows(QWidget* page, QGridLayout* grid, int firstRow, std::initializer_list<CaptionRow> rows,
                    int valueSpan, int valueWidth);

}  // namespace DeviceWndConfigLook
