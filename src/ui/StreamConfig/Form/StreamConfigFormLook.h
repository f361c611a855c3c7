#pragma once

#include "Ui_CStreamConfigClass.h"

#include <QString>
#include <QWidget>

class QFormLayout;
class QGridLayout;
class QHBoxLayout;

// Building steps every page of the camera configuration form shares. Each
// text given is registered with the form, so retranslateUi sets it again.
namespace StreamConfigFormLook {

// A text of the form, in the form's translation context.
QString FormText(const char* text);

template <typename Widget, typename Member> Widget* Make(Member*& member, QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    member = widget;
    return widget;
}

// Texts and tips, shown now and again by retranslateUi.
void SetText(Ui_CStreamConfigClass& ui, QWidget* widget, const char* text);
void SetTip(Ui_CStreamConfigClass& ui, QWidget* widget, const char* text);

QLabel* NewLabel(Ui_CStreamConfigClass& ui, QLabel*& member, QWidget* parent, const char* name, const char* text,
                 int width = 0);
QCheckBox* NewCheck(Ui_CStreamConfigClass& ui, QCheckBox*& member, QWidget* parent, const char* name,
                    const char* text);
// A push button of the given fixed size (height 0: the width only).
CPushButton* NewButton(Ui_CStreamConfigClass& ui, CPushButton*& member, QWidget* parent, const char* name,
                       const char* text, int width, int height = 24);
QFrame* NewLine(QFrame*& member, QWidget* parent, const char* name, int width = 0);
void FixSize(QWidget* widget, int width, int height);
void FixWidth(QWidget* widget, int width);

// A page of the stack, made inside it: its description label, a spacer,
// then the rows the page adds; margins 20, bottom 10 unless given.
QFormLayout* NewPage(QWidget* stack, QWidget*& page, const char* name, QLabel*& banner, const char* bannerName,
                     int bottomMargin = 10);
// The grid of a page's fields as the page's next row.
QGridLayout* AddFieldGrid(QFormLayout* form, const char* name);
// The line above the buttons and the button row (copy may be null).
void AddBottom(QFormLayout* form, QWidget* page, QFrame*& line, const char* lineName, int lineWidth,
               CPushButton* copy, CPushButton* save);

// The three alarm pages' schedule row, "Actions" heading and four linkage
// check boxes, from row 2 of the page's grid.
struct AlarmRows {
    QCheckBox** enable;
    const char* enableName;
    const char* enableText;
    QLabel** scheduleLabel;
    const char* scheduleLabelName;
    CScheduleComBoBox** schedule;
    const char* scheduleName;
    QLabel** actions;
    const char* actionsName;
    QFrame** line;
    const char* lineName;
    QCheckBox** audio;
    const char* audioName;
    QCheckBox** email;
    const char* emailName;
    QCheckBox** upcenter;
    const char* upcenterName;
    QCheckBox** monitor;
    const char* monitorName;
};
QGridLayout* AddAlarmRows(Ui_CStreamConfigClass& ui, QWidget* page, QGridLayout* grid, const AlarmRows& rows);

}  // namespace StreamConfigFormLook
