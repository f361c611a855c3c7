// The Files and Log pages: search conditions above a result table.
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>

using namespace DeviceWndConfigLook;

namespace {

QLabel* SearchLabel(QWidget* parent, const char* name)
{
    auto* label = NewNamed<QLabel>(parent, name);
    FixWidth(label, 110);
    return label;
}

template <typename Field> Field* SearchField(QWidget* parent, const char* name)
{
    auto* field = NewNamed<Field>(parent, name);
    FixWidth(field, 140);
    return field;
}

CPushButton* SearchButton(QWidget* parent, const char* name)
{
    auto* button = NewNamed<CPushButton>(parent, name);
    FixWidth(button, 95);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/DeviceConfig/search.png"), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(icon);
    return button;
}

QSpacerItem* Stretch()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The widgets of one search: two conditions, the time range, the button and
// the table below them, laid out in a grid of six columns.
struct SearchRows {
    QLabel* firstLabel;
    QWidget* first;
    QLabel* secondLabel;
    QWidget* second;
    QLabel* startLabel;
    QWidget* start;
    QLabel* stopLabel;
    QWidget* stop;
    QWidget* button;
};

void PlaceSearchRows(QGridLayout* grid, int firstRow, const SearchRows& rows)
{
    grid->addWidget(rows.firstLabel, firstRow, 0);
    grid->addWidget(rows.first, firstRow, 1);
    grid->addWidget(rows.secondLabel, firstRow, 2);
    grid->addWidget(rows.second, firstRow, 3);
    grid->addWidget(rows.startLabel, firstRow + 1, 0);
    grid->addWidget(rows.start, firstRow + 1, 1);
    grid->addWidget(rows.stopLabel, firstRow + 1, 2);
    grid->addWidget(rows.stop, firstRow + 1, 3);
    grid->addWidget(rows.button, firstRow + 1, 4);
}

QGridLayout* SearchGrid(QWidget* page, const char* name)
{
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(8);
    return grid;
}

}  // namespace

void Ui_DeviceWndConfig::SetupFilesPage()
{
    page_Files = NewPage("page_Files");
    gridLayout_15 = NewPageGrid(page_Files, "gridLayout_15");
    m_pFileInfoLabel = NewBanner(page_Files, "m_pFileInfoLabel", 600, 60);
    gridLayout_15->addWidget(m_pFileInfoLabel, 0, 0);
    gridLayout_15->addItem(new QSpacerItem(17, 13, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    horizontalLayout_12 = new QHBoxLayout();
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    m_pRecordFileRadio = NewNamed<QRadioButton>(page_Files, "m_pRecordFileRadio");
    FixWidth(m_pRecordFileRadio, 130);
    m_pRecordFileRadio->setChecked(true);
    m_pSnapshotFileRadio = NewNamed<QRadioButton>(page_Files, "m_pSnapshotFileRadio");
    FixWidth(m_pSnapshotFileRadio, 130);
    horizontalLayout_12->addWidget(m_pRecordFileRadio);
    horizontalLayout_12->addWidget(m_pSnapshotFileRadio);
    horizontalLayout_12->addItem(Stretch());
    gridLayout_15->addLayout(horizontalLayout_12, 2, 0);

    m_pFileStackWidget = NewNamed<QStackedWidget>(page_Files, "m_pFileStackWidget");
    m_pRecordPage = new QWidget();
    m_pRecordPage->setObjectName(QStringLiteral("m_pRecordPage"));
    gridLayout_3 = SearchGrid(m_pRecordPage, "gridLayout_3");
    label_19 = SearchLabel(m_pRecordPage, "label_19");
    m_pcomboBoxChannel = SearchField<CComboBox>(m_pRecordPage, "m_pcomboBoxChannel");
    label_20 = SearchLabel(m_pRecordPage, "label_20");
    m_pcomboBoxAttribute = SearchField<CComboBox>(m_pRecordPage, "m_pcomboBoxAttribute");
    m_pStartLabel_3 = SearchLabel(m_pRecordPage, "m_pStartLabel_3");
    m_pFileStartDateTimeEdit = SearchField<CDateTimeEdit>(m_pRecordPage, "m_pFileStartDateTimeEdit");
    m_pStopLabel_3 = SearchLabel(m_pRecordPage, "m_pStopLabel_3");
    m_pFileStopDateTimeEdit = SearchField<CDateTimeEdit>(m_pRecordPage, "m_pFileStopDateTimeEdit");
    m_pFileSearchBtn = SearchButton(m_pRecordPage, "m_pFileSearchBtn");
    PlaceSearchRows(gridLayout_3, 0, { label_19, m_pcomboBoxChannel, label_20, m_pcomboBoxAttribute,
                                         m_pStartLabel_3, m_pFileStartDateTimeEdit, m_pStopLabel_3,
                                         m_pFileStopDateTimeEdit, m_pFileSearchBtn });
    gridLayout_3->addItem(Stretch(), 1, 5);
    m_pFileTableView = NewNamed<CTableView>(m_pRecordPage, "m_pFileTableView");
    gridLayout_3->addWidget(m_pFileTableView, 2, 0, 1, 6);
    m_pFileStackWidget->addWidget(m_pRecordPage);

    m_pSnapshotPage = new QWidget();
    m_pSnapshotPage->setObjectName(QStringLiteral("m_pSnapshotPage"));
    gridLayout_5 = SearchGrid(m_pSnapshotPage, "gridLayout_5");
    label_30 = SearchLabel(m_pSnapshotPage, "label_30");
    m_pSnapshotChannelCmb = SearchField<CComboBox>(m_pSnapshotPage, "m_pSnapshotChannelCmb");
    m_pSnapshotTypeLabel = SearchLabel(m_pSnapshotPage, "m_pSnapshotTypeLabel");
    m_pSnapshotTypeCmb = SearchField<CComboBox>(m_pSnapshotPage, "m_pSnapshotTypeCmb");
    label_32 = SearchLabel(m_pSnapshotPage, "label_32");
    m_pSnapshotStartDateTime = SearchField<CDateTimeEdit>(m_pSnapshotPage, "m_pSnapshotStartDateTime");
    label_33 = SearchLabel(m_pSnapshotPage, "label_33");
    m_pSnapshotStopDateTime = SearchField<CDateTimeEdit>(m_pSnapshotPage, "m_pSnapshotStopDateTime");
    m_pSnapshotSearchBtn = SearchButton(m_pSnapshotPage, "m_pSnapshotSearchBtn");
    PlaceSearchRows(gridLayout_5, 0, { label_30, m_pSnapshotChannelCmb, m_pSnapshotTypeLabel, m_pSnapshotTypeCmb,
                                         label_32, m_pSnapshotStartDateTime, label_33, m_pSnapshotStopDateTime,
                                         m_pSnapshotSearchBtn });
    gridLayout_5->addItem(Stretch(), 1, 5);
    m_pSnapshotFileList = NewNamed<CTableView>(m_pSnapshotPage, "m_pSnapshotFileList");
    gridLayout_5->addWidget(m_pSnapshotFileList, 2, 0, 1, 6);
    m_pFileStackWidget->addWidget(m_pSnapshotPage);
    gridLayout_15->addWidget(m_pFileStackWidget, 3, 0);

    horizontalLayout_11 = new QHBoxLayout();
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout_11->addItem(Stretch());
    m_pBtnExportPic = NewNamed<CPushButton>(page_Files, "m_pBtnExportPic");
    m_pFileBackupBtn = NewNamed<CPushButton>(page_Files, "m_pFileBackupBtn");
    for (CPushButton* button : { m_pBtnExportPic, m_pFileBackupBtn }) {
        FixWidth(button, 120);
        button->setMinimumHeight(24);
        horizontalLayout_11->addWidget(button);
    }
    gridLayout_15->addLayout(horizontalLayout_11, 4, 0);
}

void Ui_DeviceWndConfig::SetupLogPage()
{
    page_Log = NewPage("page_Log");
    gridLayout_14 = NewPageGrid(page_Log, "gridLayout_14");
    m_pLogInfoLabel = NewBanner(page_Log, "m_pLogInfoLabel", 600, 60);
    gridLayout_14->addWidget(m_pLogInfoLabel, 0, 0, 1, 2);
    gridLayout_14->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    gridLayout_4 = new QGridLayout();
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setVerticalSpacing(8);
    label_17 = SearchLabel(page_Log, "label_17");
    m_pQueryModecomboBox = SearchField<CComboBox>(page_Log, "m_pQueryModecomboBox");
    label_18 = SearchLabel(page_Log, "label_18");
    m_pMainTypecomboBox = SearchField<CComboBox>(page_Log, "m_pMainTypecomboBox");
    label_210 = SearchLabel(page_Log, "label_210");
    m_pMinorTypecomboBox = SearchField<CComboBox>(page_Log, "m_pMinorTypecomboBox");
    label_209 = SearchLabel(page_Log, "label_209");
    m_pLogStartDateTimeEdit = SearchField<CDateTimeEdit>(page_Log, "m_pLogStartDateTimeEdit");
    label_211 = SearchLabel(page_Log, "label_211");
    m_pLogStopDateTimeEdit = SearchField<CDateTimeEdit>(page_Log, "m_pLogStopDateTimeEdit");
    m_pLogSearchBtn = SearchButton(page_Log, "m_pLogSearchBtn");
    gridLayout_4->addWidget(label_17, 0, 0);
    gridLayout_4->addWidget(m_pQueryModecomboBox, 0, 1);
    PlaceSearchRows(gridLayout_4, 1, { label_18, m_pMainTypecomboBox, label_210, m_pMinorTypecomboBox, label_209,
                                         m_pLogStartDateTimeEdit, label_211, m_pLogStopDateTimeEdit,
                                         m_pLogSearchBtn });
    gridLayout_4->addItem(Stretch(), 1, 5);
    gridLayout_14->addLayout(gridLayout_4, 2, 0, 1, 2);
    m_pLogTreeView = NewNamed<CTableView>(page_Log, "m_pLogTreeView");
    gridLayout_14->addWidget(m_pLogTreeView, 3, 0, 1, 2);
    gridLayout_14->addItem(new QSpacerItem(644, 17, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 0);
    m_pBtnBackupRemoteLog = NewNamed<QPushButton>(page_Log, "m_pBtnBackupRemoteLog");
    m_pBtnBackupRemoteLog->setMinimumWidth(95);
    gridLayout_14->addWidget(m_pBtnBackupRemoteLog, 4, 1);
}

void Ui_DeviceWndConfig::RetranslateFilesPage()
{
    m_pFileInfoLabel->setText(QString());
    m_pRecordFileRadio->setText(FormText("Record File"));
    m_pSnapshotFileRadio->setText(FormText("Snapshot File"));
    for (QLabel* label : { label_19, label_30 })
        label->setText(FormText("Channel:"));
    label_20->setText(FormText("Attribute:"));
    m_pSnapshotTypeLabel->setText(FormText("Type:"));
    for (QLabel* label : { m_pStartLabel_3, label_32 })
        label->setText(FormText("Start Time:"));
    for (QLabel* label : { m_pStopLabel_3, label_33 })
        label->setText(FormText("Stop Time:"));
    for (CPushButton* button : { m_pFileSearchBtn, m_pSnapshotSearchBtn })
        button->setText(FormText("Search"));
    m_pBtnExportPic->setText(FormText("Export Picture"));
    m_pFileBackupBtn->setText(FormText("Backup"));
}

void Ui_DeviceWndConfig::RetranslateLogPage()
{
    m_pLogInfoLabel->setText(QString());
    label_17->setText(FormText("Query Mode:"));
    label_18->setText(FormText("Main Type:"));
    label_210->setText(FormText("Minor Type:"));
    label_209->setText(FormText("Start Time:"));
    label_211->setText(FormText("Stop Time:"));
    m_pLogSearchBtn->setText(FormText("Search"));
    m_pBtnBackupRemoteLog->setText(FormText("Backup"));
}
