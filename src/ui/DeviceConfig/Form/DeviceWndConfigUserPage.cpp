/*
 * Builds the User page of the configuration form and sets its texts: a banner, a row of three icon
 * buttons and a table that fills the rest. Construction and wording are kept apart, so the buttons
 * start without captions and get them from RetranslateUserPage, which can run again after a
 * language change. The setup method has to run first, because the other one dereferences the
 * pointers it stores.
 */
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>

using namespace DeviceWndConfigLook;

namespace {

// Makes a button of 95 by 24 pixels with a picture from the Qt resources. One file is given for
// the Normal and Off state, and QIcon derives the disabled look from it.
CPushButton* UserButton(QWidget* page, const char* name, const char* icon)
{
    auto* button = NewNamed<CPushButton>(page, name);
    FixSize(button, 95, 24);
    QIcon picture;
    picture.addFile(QString::fromLatin1(icon), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(picture);
    button->setIconSize(QSize(24, 24));
    return button;
}

}  // namespace

void Ui_DeviceWndConfig::SetupUserPage()
{
    page_User = NewPage("page_User");
    gridLayout_16 = new QGridLayout(page_User);
    gridLayout_16->setObjectName(QStringLiteral("gridLayout_16"));
    // Explicit margins, in the order left, top, right, bottom, replace those of the style.
    gridLayout_16->setContentsMargins(20, 10, 20, 10);
    m_pUserInfoLabel = NewBanner(page_User, "m_pUserInfoLabel", 600, 60);
    gridLayout_16->addWidget(m_pUserInfoLabel, 0, 0);
    gridLayout_16->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    m_pUserAddBtn = UserButton(page_User, "m_pUserAddBtn", ":/images/button/tool_btn_add.png");
    m_pUserModifyBtn = UserButton(page_User, "m_pUserModifyBtn", ":/images/button/Modify.png");
    m_pUserRemoveBtn = UserButton(page_User, "m_pUserRemoveBtn", ":/images/button/Remove.png");
    horizontalLayout_6->addWidget(m_pUserAddBtn);
    horizontalLayout_6->addWidget(m_pUserModifyBtn);
    horizontalLayout_6->addWidget(m_pUserRemoveBtn);
    // The trailing spacer absorbs the spare width, so the three buttons stay at the left of the
    // row.
    horizontalLayout_6->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_16->addLayout(horizontalLayout_6, 2, 0);
    m_pUserTreeView = NewNamed<CTableView>(page_User, "m_pUserTreeView");
    // The table takes the height left over by the banner, the fixed 10-pixel gap and the buttons.
    m_pUserTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pUserTreeView->setMinimumSize(0, 0);
    gridLayout_16->addWidget(m_pUserTreeView, 3, 0);
}

void Ui_DeviceWndConfig::RetranslateUserPage()
{
    // Empties the banner on every call, so a message shown there is lost when the language
    // changes.
    m_pUserInfoLabel->setText(QString());
    m_pUserAddBtn->setText(FormText("Add"));
    m_pUserModifyBtn->setText(FormText("Modify"));
    m_pUserRemoveBtn->setText(FormText("Remove"));
}
