#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QSizePolicy;
class QWidget;

// Looks and layout steps every page of the configuration window's form
// shares.
namespace DeviceWndConfigLook {

// A text of the form, in the form's translation context.
QString FormText(const char* text);

// Minimum and maximum width both w.
void FixWidth(QWidget* widget, int width);
// A caption column's label: at least w wide, wider when its text needs it,
// so a wider font or a longer translation is never cut.
void CaptionWidth(QWidget* widget, int width);
// Minimum and maximum size both w x h.
void FixSize(QWidget* widget, int width, int height);

// A page: a plain widget without parent, painted by the page style.
QWidget* NewPage(const char* name, bool pageStyle = true);
// The description banner at the top of a page, empty until the control
// set-up gives it its text.
QLabel* NewBanner(QWidget* page, const char* name, int width, int height);
// Banner, fixed gap and content as rows 0 to 2 of a form layout.
QFormLayout* NewBannerForm(QWidget* page, const char* name, QLabel* banner);
// A section caption.
QLabel* NewCaption(QWidget* page, const char* name);

}  // namespace DeviceWndConfigLook
