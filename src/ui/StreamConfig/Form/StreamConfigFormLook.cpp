#include "StreamConfigFormLook.h"

#include "Public/CScheduleComBoBox.h"
#include "Widget/CPushButton.h"
#include "Widget/CTextWidth.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace StreamConfigFormLook {

QString FormText(const char* text)
{
    return QCoreApplication::translate("CStreamConfigClass", text);
}

void SetText(Ui_CStreamConfigClass& ui, QWidget* widget, const char* text)
{
    ui.m_texts.push_back({ widget, text, false });
}

void SetTip(Ui_CStreamConfigClass& ui, QWidget* widget, const char* text)
{
    ui.m_texts.push_back({ widget, text, true });
}

void FixSize(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

void FixWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(width);
    widget->setMaximumWidth(width);
}

QLabel* NewLabel(Ui_CStreamConfigClass& ui, QLabel*& member, QWidget* parent, const char* name, const char* text,
                 int width)
{
    auto* label = Make<QLabel>(member, parent, name);
    if (text)
        SetText(ui, label, text);
    // At least the width, wider where a translation needs it.
    if (width > 0)
        label->setMinimumWidth(width);
    return label;
}

QCheckBox* NewCheck(Ui_CStreamConfigClass& ui, QCheckBox*& member, QWidget* parent, const char* name,
                    const char* text)
{
    auto* check = Make<QCheckBox>(member, parent, name);
    SetText(ui, check, text);
    return check;
}

CPushButton* NewButton(Ui_CStreamConfigClass& ui, CPushButton*& member, QWidget* parent, const char* name,
                       const char* text, int width, int height)
{
    auto* button = Make<CPushButton>(member, parent, name);
    SetText(ui, button, text);
    if (height > 0)
        FixSize(button, width, height);
    else
        button->setMinimumWidth(width);
    // The width given is the least: a text wider than it widens the button
    // once shown, and a crowded row may not squeeze it below its text.
    new CTextWidth(button);
    return button;
}

QFrame* NewLine(QFrame*& member, QWidget* parent, const char* name, int width)
{
    auto* line = Make<QFrame>(member, parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    if (width > 0)
        line->setMinimumWidth(width);
    return line;
}

QFormLayout* NewPage(QWidget* stack, QWidget*& page, const char* name, QLabel*& banner, const char* bannerName,
                     int bottomMargin)
{
    // Made inside the stack it goes to: a page moved into it afterwards has
    // every widget on it polished again.
    page = new QWidget(stack);
    page->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(page);
    form->setSpacing(6);
    form->setVerticalSpacing(8);
    form->setContentsMargins(20, 20, 20, bottomMargin);
    Make<QLabel>(banner, page, bannerName);
    FixSize(banner, 600, 60);
    banner->setTextFormat(Qt::RichText);
    banner->setStyleSheet(QStringLiteral("border-width : 4px;\nborder-radius : 4px;\n"
                                         "background-color: rgb(216, 215, 214);\npadding : 4px;"));
    form->setWidget(0, QFormLayout::SpanningRole, banner);
    form->setItem(1, QFormLayout::SpanningRole, new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return form;
}

QGridLayout* AddFieldGrid(QFormLayout* form, const char* name)
{
    auto* grid = new QGridLayout();
    grid->setObjectName(QString::fromLatin1(name));
    grid->setVerticalSpacing(8);
    form->setLayout(form->rowCount(), QFormLayout::SpanningRole, grid);
    return grid;
}

void AddBottom(QFormLayout* form, QWidget* page, QFrame*& line, const char* lineName, int lineWidth,
               CPushButton* copy, CPushButton* save)
{
    form->setWidget(form->rowCount(), QFormLayout::SpanningRole, NewLine(line, page, lineName, lineWidth));
    auto* row = new QHBoxLayout();
    row->addStretch();
    if (copy)
        row->addWidget(copy);
    if (save)
        row->addWidget(save);
    form->setLayout(form->rowCount(), QFormLayout::SpanningRole, row);
}

QGridLayout* AddAlarmRows(Ui_CStreamConfigClass& ui, QWidget* page, QGridLayout* grid, const AlarmRows& rows)
{
    grid->addWidget(NewCheck(ui, *rows.enable, page, rows.enableName, rows.enableText), 2, 0, 1, 2);
    grid->addWidget(NewLabel(ui, *rows.scheduleLabel, page, rows.scheduleLabelName, "Arm Schedule:", 130), 3, 0);
    auto* schedule = Make<CScheduleComBoBox>(*rows.schedule, page, rows.scheduleName);
    schedule->setMinimumWidth(160);
    grid->addWidget(schedule, 3, 1);
    grid->addWidget(NewLabel(ui, *rows.actions, page, rows.actionsName, "Actions"), 4, 0);
    grid->addWidget(NewLine(*rows.line, page, rows.lineName, 386), 4, 1);
    auto* actions = new QGridLayout();
    actions->addWidget(NewCheck(ui, *rows.audio, page, rows.audioName, "Audio Warning"), 0, 0);
    actions->addWidget(NewCheck(ui, *rows.email, page, rows.emailName, "Email Linkage"), 0, 1);
    actions->addWidget(NewCheck(ui, *rows.upcenter, page, rows.upcenterName, "Upload to Center"), 1, 0);
    actions->addWidget(NewCheck(ui, *rows.monitor, page, rows.monitorName, "Warning on Monitor"), 1, 1);
    grid->addLayout(actions, 5, 0, 1, 2);
    return actions;
}

}  // namespace StreamConfigFormLook
