#include "DeviceWndConfigLook.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace DeviceWndConfigLook {

QString FormText(const char* text)
{
    return QCoreApplication::translate("DeviceWndConfig", text);
}

void FixWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
}

void CaptionWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(width);
}

void FixSize(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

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
    auto* banner = new QLabel(page);
    banner->setObjectName(QString::fromLatin1(name));
    FixSize(banner, width, height);
    banner->setStyleSheet(QStringLiteral("border-width : 4px; \nborder-radius : 4px;\n"
                                         "background-color: rgb(216, 215, 214);\npadding : 4px;"));
    return banner;
}

QFormLayout* NewBannerForm(QWidget* page, const char* name, QLabel* banner)
{
    auto* form = new QFormLayout(page);
    form->setObjectName(QString::fromLatin1(name));
    form->setVerticalSpacing(8);
    form->setContentsMargins(20, 10, 20, 10);
    form->setWidget(0, QFormLayout::LabelRole, banner);
    form->setItem(1, QFormLayout::LabelRole, new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return form;
}

QLabel* NewCaption(QWidget* page, const char* name)
{
    auto* caption = new QLabel(page);
    caption->setObjectName(QString::fromLatin1(name));
    caption->setStyleSheet(QStringLiteral("color: rgb(88, 166, 220);"));
    return caption;
}

}  // namespace DeviceWndConfigLook
