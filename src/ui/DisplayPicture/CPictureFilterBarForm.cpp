/*
 * Builds the filter bar in code: the camera row on top, the time span and search button below.
 * setupUi creates the widgets and their layout, then calls retranslateUi for the texts. No signal
 * is connected and the camera list stays empty here, so both are left to the page that owns the
 * bar.
 */
#include "CPictureFilterBarForm.h"

#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Widget/CPushButton.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {

// The label has no text yet; retranslateUi sets it. The fixed width keeps the input fields aligned
// whatever the length of the translation.
QLabel* FilterBarLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(90);
    label->setMinimumHeight(22);
    return label;
}

CDateTimeEdit* FilterBarDateTime(QWidget* parent, const char* name, const QDateTime& value)
{
    auto* edit = new CDateTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(160);
    edit->setMinimumHeight(22);
    edit->setCalendarPopup(true);
    edit->setDateTime(value);
    return edit;
}

}  // namespace

void Ui_CPictureFilterBar::setupUi(QWidget* bar)
{
    bar->setObjectName(QStringLiteral("CPictureFilterBar"));
    bar->resize(886, 70);
    // Widgets and layouts hang below bar in Qt's parent tree and are deleted with it; the members
    // are plain pointers and must not be used after that.
    auto* outer = new QGridLayout(bar);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pFrameClip = new QFrame(bar);
    m_pFrameClip->setObjectName(QStringLiteral("m_pFrameClip"));
    m_pFrameClip->setFrameShape(QFrame::StyledPanel);
    m_pFrameClip->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_pFrameClip, 0, 0);
    auto* grid = new QGridLayout(m_pFrameClip);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(0, 6, 6, 6);

    m_pLabelGroupName = FilterBarLabel(m_pFrameClip, "m_pLabelGroupName");
    grid->addWidget(m_pLabelGroupName, 0, 0);
    m_pComboStream = new CComboBox(m_pFrameClip);
    m_pComboStream->setObjectName(QStringLiteral("m_pComboStream"));
    m_pComboStream->setFixedWidth(160);
    m_pComboStream->setMinimumHeight(22);
    m_pComboStream->setMaximumHeight(28);
    grid->addWidget(m_pComboStream, 0, 1);

    m_pLabelStartTime = FilterBarLabel(m_pFrameClip, "m_pLabelStartTime");
    grid->addWidget(m_pLabelStartTime, 1, 0);
    // Midnight of the day on which the bar is built; it does not move on by itself when the date
    // changes.
    m_pEditStartDateTime = FilterBarDateTime(m_pFrameClip, "m_pEditStartDateTime",
                                             QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
    grid->addWidget(m_pEditStartDateTime, 1, 1);
    m_pLabelStopTime = FilterBarLabel(m_pFrameClip, "m_pLabelStopTime");
    grid->addWidget(m_pLabelStopTime, 1, 2);
    // A provisional value that lies before the start time; opening a page for a group replaces it
    // with the end of the current day.
    m_pEditStopDateTime =
        FilterBarDateTime(m_pFrameClip, "m_pEditStopDateTime", QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)));
    grid->addWidget(m_pEditStopDateTime, 1, 3);
    m_pSearchBtn = new CPushButton(m_pFrameClip);
    m_pSearchBtn->setObjectName(QStringLiteral("m_pSearchBtn"));
    m_pSearchBtn->setFixedWidth(100);
    m_pSearchBtn->setMinimumHeight(24);
    grid->addWidget(m_pSearchBtn, 1, 4);
    // The expanding spacer takes the spare width, so the fixed-width fields stay together at the
    // left.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    retranslateUi(bar);
}

// Usable only after setupUi, since it dereferences the widgets created there. It can be repeated
// after a language change, as it sets nothing but texts.
void Ui_CPictureFilterBar::retranslateUi(QWidget* bar)
{
    bar->setWindowTitle(QCoreApplication::translate("CPictureFilterBar", "Form"));
    m_pLabelGroupName->setText(QCoreApplication::translate("CPictureFilterBar", "Camera:"));
    m_pLabelStartTime->setText(QCoreApplication::translate("CPictureFilterBar", "Start Time:"));
    m_pLabelStopTime->setText(QCoreApplication::translate("CPictureFilterBar", "Stop Time:"));
    m_pSearchBtn->setText(QCoreApplication::translate("CPictureFilterBar", "Search"));
}
