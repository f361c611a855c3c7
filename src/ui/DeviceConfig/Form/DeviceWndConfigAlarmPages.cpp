// The Alarm, Exception and Holiday pages.
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTabWidget>

using namespace DeviceWndConfigLook;

namespace {

// The common width of 130 lines up the label columns of the separate grids. The text comes later,
// from RetranslateAlarmPages.
QLabel* AlarmLabel(QWidget* parent, const char* name)
{
    auto* label = NewNamed<QLabel>(parent, name);
    FixWidth(label, 130);
    return label;
}

// A template, so that the result has the exact type of the member it is assigned to and needs no
// cast.
template <typename Field> Field* AlarmField(QWidget* parent, const char* name)
{
    auto* field = NewNamed<Field>(parent, name);
    FixSize(field, 270, 24);
    return field;
}

// A note beside a control: one line of 22 where it fits, wrapped where a
// font or a translation makes it longer than the page is wide.
QLabel* WrappedNote(QWidget* parent, const char* name)
{
    // With a line spacing of 15 the minimum is 2 * 15 + 2 = 32; the 22 takes over for a spacing
    // below 10. There is no maximum, so the layout may give a longer translation more lines.
    auto* note = NewNamed<QLabel>(parent, name);
    // Room for two lines: a note wraps once in the client's font.
    note->setMinimumHeight(qMax(22, 2 * note->fontMetrics().lineSpacing() + 2));
    note->setWordWrap(true);
    return note;
}

// The row starts without a parent. The caller has to add it to the page's layout with addLayout,
// which takes ownership and places the widgets in it.
QHBoxLayout* NewRow(const char* name)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

// Takes the spare width of a row, so that the controls before it stay at the left. The layout it
// is added to owns it.
QSpacerItem* RowStretch(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

}  // namespace

// Stacks the banner, a gap and gridLayout_25 in a form layout. That grid holds the two tabs in row
// 0, a spacer in row 1 and the output settings from row 2 on. No text is set here:
// RetranslateAlarmPages does that and uses these pointers, so it has to run afterwards.
void Ui_DeviceWndConfig::SetupAlarmPage()
{
    page_Alarm = NewPage("page_Alarm");
    formLayout_4 = new QFormLayout(page_Alarm);
    formLayout_4->setObjectName(QStringLiteral("formLayout_4"));
    m_pAlarmInfoLabel = NewBanner(page_Alarm, "m_pAlarmInfoLabel", 600, 60);
    formLayout_4->setWidget(0, QFormLayout::LabelRole, m_pAlarmInfoLabel);
    formLayout_4->setItem(1, QFormLayout::LabelRole, new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    gridLayout_25 = new QGridLayout();
    gridLayout_25->setObjectName(QStringLiteral("gridLayout_25"));
    m_ptabAlarm = NewNamed<QTabWidget>(page_Alarm, "m_ptabAlarm");
    m_ptabAlarm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ptabAlarm->setStyleSheet(TabBarStyle());

    // Created without a parent; addTab at the end of the block hands the page to the tab widget.
    // Passing the page to the grid's constructor installs the grid as its layout.
    tab_3 = new QWidget();
    tab_3->setObjectName(QStringLiteral("tab_3"));
    gridLayout_6 = new QGridLayout(tab_3);
    gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
    gridLayout_6->setVerticalSpacing(6);
    // A null field leaves column 1 free. Row 4 needs that for a check box that carries its own
    // text, and rows 5 and 7 because their second cell is a layout, which goes in through
    // addLayout instead of addWidget.
    const auto inputRow = [this](int row, QWidget* label, QWidget* field) {
        gridLayout_6->addWidget(label, row, 0);
        if (field)
            gridLayout_6->addWidget(field, row, 1);
    };
    // Qt's default Tab key order follows the order in which widgets are created, so creating them
    // row by row also makes the focus move down the form.
    label_135 = AlarmLabel(tab_3, "label_135");
    m_pcomboBox_AlarmIn = AlarmField<CComboBox>(tab_3, "m_pcomboBox_AlarmIn");
    inputRow(0, label_135, m_pcomboBox_AlarmIn);
    label_127 = AlarmLabel(tab_3, "label_127");
    m_plineEdit_AlarmInIP = AlarmField<QLineEdit>(tab_3, "m_plineEdit_AlarmInIP");
    inputRow(1, label_127, m_plineEdit_AlarmInIP);
    label_124 = AlarmLabel(tab_3, "label_124");
    m_plineEdit_AlarmInName = AlarmField<CValidateLineEdit>(tab_3, "m_plineEdit_AlarmInName");
    inputRow(2, label_124, m_plineEdit_AlarmInName);
    label_136 = AlarmLabel(tab_3, "label_136");
    m_pcomboBox_AlarmInStatus = AlarmField<CComboBox>(tab_3, "m_pcomboBox_AlarmInStatus");
    inputRow(3, label_136, m_pcomboBox_AlarmInStatus);
    m_pcheckBox_AlarmInEnable = NewNamed<QCheckBox>(tab_3, "m_pcheckBox_AlarmInEnable");
    inputRow(4, m_pcheckBox_AlarmInEnable, nullptr);
    label_133 = AlarmLabel(tab_3, "label_133");
    horizontalLayout_2 = NewRow("horizontalLayout_2");
    m_pComboboxAlarmInSchedule = NewNamed<CScheduleComBoBox>(tab_3, "m_pComboboxAlarmInSchedule");
    FixWidth(m_pComboboxAlarmInSchedule, 140);
    horizontalLayout_2->addWidget(m_pComboboxAlarmInSchedule);
    // Fills the rest of the cell, so that the 140 wide combo stays at its left edge.
    horizontalLayout_2->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inputRow(5, label_133, nullptr);
    gridLayout_6->addLayout(horizontalLayout_2, 5, 1);
    // Stands in column 1 directly below the schedule combo it explains; column 0 of this row stays
    // empty.
    label_130 = WrappedNote(tab_3, "label_130");
    gridLayout_6->addWidget(label_130, 6, 1);
    label_126 = NewNamed<QLabel>(tab_3, "label_126");
    FixSize(label_126, 130, 22);
    horizontalLayout_3 = NewRow("horizontalLayout_3");
    horizontalLayout_3->setSpacing(9);
    m_ppushButton_AlarmInActionSet = NewNamed<CPushButton>(tab_3, "m_ppushButton_AlarmInActionSet");
    FixWidth(m_ppushButton_AlarmInActionSet, 120);
    horizontalLayout_3->addWidget(m_ppushButton_AlarmInActionSet);
    // The minimum height WrappedNote sets is replaced below by a slightly larger one: at a line
    // spacing of 15 it is 2 * 15 + 6 = 36 instead of 32.
    label_123 = WrappedNote(tab_3, "label_123");
    // beside the button it wraps in most fonts: room for two lines
    label_123->setMinimumHeight(qMax(22, 2 * label_123->fontMetrics().lineSpacing() + 6));
    horizontalLayout_3->addWidget(label_123);
    inputRow(7, label_126, nullptr);
    gridLayout_6->addLayout(horizontalLayout_3, 7, 1);
    // An empty last row that can take spare height, so that less of it spreads between the rows
    // above.
    gridLayout_6->addItem(new QSpacerItem(33, 13, QSizePolicy::Minimum, QSizePolicy::Preferred), 8, 1);
    // The title stays empty until RetranslateAlarmPages looks the tab up by its page widget.
    m_ptabAlarm->addTab(tab_3, QString());

    tab_4 = new QWidget();
    tab_4->setObjectName(QStringLiteral("tab_4"));
    gridLayout_20 = new QGridLayout(tab_4);
    gridLayout_20->setObjectName(QStringLiteral("gridLayout_20"));
    label_160 = AlarmLabel(tab_4, "label_160");
    m_pcomboBox_AlarmType = AlarmField<QComboBox>(tab_4, "m_pcomboBox_AlarmType");
    m_plabel_AlarmInput = AlarmLabel(tab_4, "m_plabel_AlarmInput");
    m_pcomboBox_AlarmInput = AlarmField<QComboBox>(tab_4, "m_pcomboBox_AlarmInput");
    m_plabelAlarmName = AlarmLabel(tab_4, "m_plabelAlarmName");
    m_plineEdit_AlarmName = AlarmField<QLineEdit>(tab_4, "m_plineEdit_AlarmName");
    // Counts through the three pairs, rows 0 to 2. The check box and the action row below use the
    // fixed rows 3 and 4, so a further pair here means moving those, and the spacers in rows 4 and
    // 5, down as well.
    int row = 0;
    // Only the first pair spells out its type, with QWidget pointers as the common base of labels,
    // combos and edits; the list takes its element type from it and the other pairs convert.
    for (const auto& pair : { std::pair<QWidget*, QWidget*> { label_160, m_pcomboBox_AlarmType },
                              { m_plabel_AlarmInput, m_pcomboBox_AlarmInput },
                              { m_plabelAlarmName, m_plineEdit_AlarmName } }) {
        gridLayout_20->addWidget(pair.first, row, 0);
        gridLayout_20->addWidget(pair.second, row, 1);
        ++row;
    }
    m_pcheckBox_EnableAlarm = NewNamed<QCheckBox>(tab_4, "m_pcheckBox_EnableAlarm");
    gridLayout_20->addWidget(m_pcheckBox_EnableAlarm, 3, 0);
    label_159 = NewNamed<QLabel>(tab_4, "label_159");
    FixSize(label_159, 130, 22);
    gridLayout_20->addWidget(label_159, 4, 0);
    horizontalLayout_14 = NewRow("horizontalLayout_14");
    m_ppushButton_ActionSet = NewNamed<CPushButton>(tab_4, "m_ppushButton_ActionSet");
    FixSize(m_ppushButton_ActionSet, 120, 24);
    m_ppushButton_ActionSet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    horizontalLayout_14->addWidget(m_ppushButton_ActionSet);
    label_153 = NewNamed<QLabel>(tab_4, "label_153");
    // Equal minimum and maximum fix the height at the 24 of the button beside it, while the width
    // stays free. Unlike label_123 on the other tab, this note does not wrap.
    label_153->setMinimumHeight(24);
    label_153->setMaximumHeight(24);
    horizontalLayout_14->addWidget(label_153);
    gridLayout_20->addLayout(horizontalLayout_14, 4, 1);
    // Column 2 holds nothing but this spacer; it takes the spare width and keeps the label and
    // field columns together at the left.
    gridLayout_20->addItem(RowStretch(219), 4, 2);
    // Expands downwards and so keeps the rows of this shorter tab at the top.
    gridLayout_20->addItem(new QSpacerItem(33, 13, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    m_ptabAlarm->addTab(tab_4, QString());
    // Spans both columns, since the output settings below use column 0 for labels and column 1 for
    // fields.
    gridLayout_25->addWidget(m_ptabAlarm, 0, 0, 1, 2);
    gridLayout_25->addItem(new QSpacerItem(33, 13, QSizePolicy::Minimum, QSizePolicy::Preferred), 1, 0);

    // the alarm outputs sit below both tabs
    label_134 = NewCaption(page_Alarm, "label_134");
    CaptionWidth(label_134, 145);
    label_134->setMinimumHeight(24);
    gridLayout_25->addWidget(label_134, 2, 0);
    line_5 = NewLine(page_Alarm, "line_5");
    gridLayout_25->addWidget(line_5, 2, 1);
    label_125 = AlarmLabel(page_Alarm, "label_125");
    m_pcomboBox_AlarmOut = AlarmField<CComboBox>(page_Alarm, "m_pcomboBox_AlarmOut");
    m_pcomboBox_AlarmOut->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_128 = AlarmLabel(page_Alarm, "label_128");
    m_plineEdit_AlarmOutIP = AlarmField<QLineEdit>(page_Alarm, "m_plineEdit_AlarmOutIP");
    m_plineEdit_AlarmOutIP->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label_129 = AlarmLabel(page_Alarm, "label_129");
    m_pcomboBox_AlarmOutDelay = NewNamed<CComboBox>(page_Alarm, "m_pcomboBox_AlarmOutDelay");
    FixWidth(m_pcomboBox_AlarmOutDelay, 270);
    // Rows 0 to 2 of this grid hold the tabs, the spacer and the caption, so the pairs take rows 3
    // to 5. The schedule and its note follow in the fixed rows 6 and 7 and have to move if a pair
    // is added.
    row = 3;
    for (const auto& pair : { std::pair<QWidget*, QWidget*> { label_125, m_pcomboBox_AlarmOut },
                              { label_128, m_plineEdit_AlarmOutIP }, { label_129, m_pcomboBox_AlarmOutDelay } }) {
        gridLayout_25->addWidget(pair.first, row, 0);
        gridLayout_25->addWidget(pair.second, row, 1);
        ++row;
    }
    label_137 = AlarmLabel(page_Alarm, "label_137");
    gridLayout_25->addWidget(label_137, 6, 0);
    horizontalLayout_4 = NewRow("horizontalLayout_4");
    m_pComboboxAlarmOutSchedule = NewNamed<CScheduleComBoBox>(page_Alarm, "m_pComboboxAlarmOutSchedule");
    FixWidth(m_pComboboxAlarmOutSchedule, 140);
    horizontalLayout_4->addWidget(m_pComboboxAlarmOutSchedule);
    horizontalLayout_4->addItem(RowStretch(40));
    gridLayout_25->addLayout(horizontalLayout_4, 6, 1);
    label_132 = WrappedNote(page_Alarm, "label_132");
    gridLayout_25->addWidget(label_132, 7, 1);
    // The whole grid goes into the label cell of form row 2, so the field cell beside it is free
    // for the spacer that follows.
    formLayout_4->setLayout(2, QFormLayout::LabelRole, gridLayout_25);
    // The Expanding width takes what the grid leaves at the right. The Minimum policy makes 500
    // the least height of the spacer, so this form row does not become lower than that.
    formLayout_4->setItem(2, QFormLayout::FieldRole, new QSpacerItem(86, 500, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Fills a page grid of one column from top to bottom: banner, gap, exception type, caption, check
// boxes, second caption and table. Each row of several widgets is a layout of its own, so that
// their widths do not push one another into columns. RetranslateAlarmPages sets the texts
// afterwards.
void Ui_DeviceWndConfig::SetupExceptionPage()
{
    page_Exception = NewPage("page_Exception");
    gridLayout_18 = NewPageGrid(page_Exception, "gridLayout_18");
    m_pExceptionInfoLabel = NewBanner(page_Exception, "m_pExceptionInfoLabel", 600, 60);
    gridLayout_18->addWidget(m_pExceptionInfoLabel, 0, 0);
    gridLayout_18->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    horizontalLayout_8 = NewRow("horizontalLayout_8");
    label_140 = AlarmLabel(page_Exception, "label_140");
    m_pcomboBox_ExceptionType = NewNamed<CComboBox>(page_Exception, "m_pcomboBox_ExceptionType");
    FixWidth(m_pcomboBox_ExceptionType, 250);
    horizontalLayout_8->addWidget(label_140);
    horizontalLayout_8->addWidget(m_pcomboBox_ExceptionType);
    horizontalLayout_8->addItem(RowStretch(40));
    gridLayout_18->addLayout(horizontalLayout_8, 2, 0);
    horizontalLayout_9 = NewRow("horizontalLayout_9");
    label_138 = NewCaption(page_Exception, "label_138");
    FixWidth(label_138, 160);
    label_138->setMinimumHeight(24);
    label_138->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    line_11 = NewLine(page_Exception, "line_11");
    FixSize(line_11, 260, 16);
    line_11->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_9->addWidget(label_138);
    horizontalLayout_9->addWidget(line_11);
    horizontalLayout_9->addItem(RowStretch(40));
    gridLayout_18->addLayout(horizontalLayout_9, 3, 0);
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setVerticalSpacing(8);
    // Places the box and returns it, so that the assignments below read as a map of the 2 by 2
    // grid. It uses gridLayout_2 and page_Exception through this, so both have to exist before the
    // first call.
    const auto check = [this](const char* name, int row, int column) {
        auto* box = NewNamed<QCheckBox>(page_Exception, name);
        FixWidth(box, 180);
        gridLayout_2->addWidget(box, row, column);
        return box;
    };
    m_pExceptioncheckBox_Audio = check("m_pExceptioncheckBox_Audio", 0, 0);
    m_pExceptioncheckBox_Alarmout = check("m_pExceptioncheckBox_Alarmout", 0, 1);
    m_pExceptioncheckBox_Upcenter = check("m_pExceptioncheckBox_Upcenter", 1, 0);
    m_pExceptioncheckBox_Email = check("m_pExceptioncheckBox_Email", 1, 1);
    // Column 2 takes the spare width, which keeps the two columns of 180 wide boxes side by side
    // at the left.
    gridLayout_2->addItem(RowStretch(40), 0, 2);
    // Until this call gridLayout_2 has no parent; its check boxes already belong to the page.
    gridLayout_18->addLayout(gridLayout_2, 4, 0);
    horizontalLayout_10 = NewRow("horizontalLayout_10");
    label_139 = NewCaption(page_Exception, "label_139");
    FixWidth(label_139, 130);
    label_139->setMinimumHeight(24);
    line_12 = NewLine(page_Exception, "line_12");
    FixWidth(line_12, 260);
    line_12->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_10->addWidget(label_139);
    horizontalLayout_10->addWidget(line_12);
    horizontalLayout_10->addItem(RowStretch(40));
    gridLayout_18->addLayout(horizontalLayout_10, 5, 0);
    m_pAnalogTreeView = NewNamed<CTableView>(page_Exception, "m_pAnalogTreeView");
    // Expands in both directions, so that spare height goes to the table and not to the rows above
    // it.
    m_pAnalogTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_18->addWidget(m_pAnalogTreeView, 6, 0);
}

// Needs three rows: the banner, a fixed gap of 13 and the table, which expands into the rest of
// the page. Its banner is the one widget here that RetranslateAlarmPages touches.
void Ui_DeviceWndConfig::SetupHolidayPage()
{
    page_Holiday = NewPage("page_Holiday");
    gridLayout_7 = NewPageGrid(page_Holiday, "gridLayout_7");
    gridLayout_7->setVerticalSpacing(8);
    m_pHolidayInfoLabel = NewBanner(page_Holiday, "m_pHolidayInfoLabel", 600, 60);
    gridLayout_7->addWidget(m_pHolidayInfoLabel, 0, 0);
    gridLayout_7->addItem(new QSpacerItem(18, 13, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_pHolidayTreeView = NewNamed<CTableView>(page_Holiday, "m_pHolidayTreeView");
    m_pHolidayTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_7->addWidget(m_pHolidayTreeView, 2, 0);
}

// Uses widgets of the alarm, exception and holiday pages without testing for null, so all three
// Setup methods have to run first. It creates nothing and sets only texts, so it can run again
// when the language changes.
void Ui_DeviceWndConfig::RetranslateAlarmPages()
{
    // A repeated call also clears whatever text this banner was given in the meantime.
    m_pAlarmInfoLabel->setText(QString());
    // One row per label, so a new label on these pages needs its row here or it stays blank.
    const std::pair<QLabel*, const char*> labels[] = { { label_135, "Alarm Input:" }, { label_127, "IP Adress:" },
        { label_124, "Alarm Name:" }, { label_136, "Alarm Status:" }, { label_133, "Arm Schedule:" },
        { label_130, "Alarm Schedule settings,maximum 8 time frames per day." }, { label_126, "Alarm Actions" },
        { label_123, "Alarm trigger Mode,Trigger Recording.PTZ Linkage." }, { label_160, "Alarm Type:" },
        { m_plabel_AlarmInput, "Alarm Input:" }, { m_plabelAlarmName, "Alarm Name:" },
        { label_159, "Alarm Actions" }, { label_153, "Alarm trigger Mode." }, { label_134, "Alarm Output Settings" },
        { label_125, "Alarm Output:" }, { label_128, "IP Adress:" }, { label_129, "Delay:" },
        { label_137, "Arm Schedule:" },
        { label_132, "There are 8time frames each day for arming,the alarm only valid during the time frames." },
        { m_pExceptionInfoLabel, "" }, { label_140, "Exception Type:" }, { label_138, "Alarm handle Method" },
        { label_139, "Alarm Output" } };
    // Tests the first character of the literal: an empty one, as for the exception banner, clears
    // the label without a call to FormText.
    for (const auto& label : labels)
        label.first->setText(*label.second ? FormText(label.second) : QString());
    for (QCheckBox* box : { m_pcheckBox_AlarmInEnable, m_pcheckBox_EnableAlarm })
        box->setText(FormText("Enable Alarm Actions"));
    for (CPushButton* button : { m_ppushButton_AlarmInActionSet, m_ppushButton_ActionSet })
        button->setText(FormText("Settings"));
    // The index is looked up from the page widget, so the titles stay with their pages if the
    // order of the addTab calls changes.
    m_ptabAlarm->setTabText(m_ptabAlarm->indexOf(tab_3), FormText("Alarm Input Settings"));
    m_ptabAlarm->setTabText(m_ptabAlarm->indexOf(tab_4), FormText("Other Alarm"));
    m_pExceptioncheckBox_Audio->setText(FormText("Audio Warning"));
    m_pExceptioncheckBox_Alarmout->setText(FormText("Trigger Alarm Output"));
    m_pExceptioncheckBox_Upcenter->setText(FormText("Upload to Center"));
    m_pExceptioncheckBox_Email->setText(FormText("Email Linkage"));
    m_pHolidayInfoLabel->setText(QString());
}
