#include "CPlaybackDownloadForm.h"

#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpacerItem>
#include <QTabWidget>
#include <QWidget>

namespace {

const char* const kDownloadTabStyle =
    "QTabBar::tab { background: rgb(210,210,210); border: 2px solid rgb(188,188,188); "
    "border-bottom-color: #C2C7CB; border-top-left-radius: 4px; border-top-right-radius: 4px; "
    "min-width: 24ex; padding: 2px; }"
    "QTabBar::tab:selected { background: rgb(227,227,227); border-color: rgb(205,205,205); }"
    "QTabBar::tab:!selected { margin-top: 2px; }";

CPushButton* NewDownloadFormButton(QWidget* form, const char* name, bool enabled)
{
    auto* button = new CPushButton(form);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(90);
    button->setEnabled(enabled);
    return button;
}

}  // namespace

void Ui_CPlaybackDownloadClass::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CPlaybackDownloadClass"));
    form->resize(640, 525);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    m_pDownloadTabWidget = new QTabWidget(form);
    m_pDownloadTabWidget->setObjectName(QStringLiteral("m_pDownloadTabWidget"));
    m_pDownloadTabWidget->setStyleSheet(QString::fromLatin1(kDownloadTabStyle));
    m_pFileView = new CTableView(m_pDownloadTabWidget);
    m_pFileView->setObjectName(QStringLiteral("m_pFileView"));
    m_pDownloadTabWidget->addTab(m_pFileView, QString());

    m_pTimeTab = new QWidget(m_pDownloadTabWidget);
    auto* timeGrid = new QGridLayout(m_pTimeTab);
    m_pBeginHeading = new QLabel(m_pTimeTab);
    m_pEndHeading = new QLabel(m_pTimeTab);
    timeGrid->addWidget(m_pBeginHeading, 0, 1);
    timeGrid->addWidget(m_pEndHeading, 0, 2);
    QCheckBox** boxes[] = {&m_pFirstPeriodCheckBox, &m_pSecondPeriodCheckBox, &m_pThirdPeriodCheckBox,
                           &m_pFourPeriodCheckBox};
    CDateTimeEdit** begins[] = {&m_pFirstBeginTime, &m_pSecondBeginTime, &m_pThirdBeginTime, &m_pFourBeginTime};
    CDateTimeEdit** ends[] = {&m_pFirstEndTime, &m_pSecondEndTime, &m_pThirdEndTime, &m_pFourEndTime};
    QProgressBar** bars[] = {&m_pFirstProgressBar, &m_pSecondProgressBar, &m_pThirdProgressBar,
                             &m_pFourProgressBar};
    for (int period = 0; period < kPeriodCount; ++period) {
        *boxes[period] = new QCheckBox(m_pTimeTab);
        *begins[period] = new CDateTimeEdit(m_pTimeTab);
        *ends[period] = new CDateTimeEdit(m_pTimeTab);
        for (CDateTimeEdit* edit : {*begins[period], *ends[period]}) {
            edit->setEnabled(false);
            edit->setMinimumHeight(24);
        }
        *bars[period] = new QProgressBar(m_pTimeTab);
        (*bars[period])->setValue(0);
        (*bars[period])->setTextVisible(false);
        (*bars[period])->setMaximumHeight(8);
        const int row = 1 + 2 * period;
        timeGrid->addWidget(*boxes[period], row, 0);
        timeGrid->addWidget(*begins[period], row, 1);
        timeGrid->addWidget(*ends[period], row, 2);
        timeGrid->addWidget(*bars[period], row + 1, 1, 1, 2);
        // A period's editors follow its box.
        QObject::connect(*boxes[period], &QCheckBox::toggled, *begins[period], &QWidget::setEnabled);
        QObject::connect(*boxes[period], &QCheckBox::toggled, *ends[period], &QWidget::setEnabled);
    }
    timeGrid->setRowStretch(1 + 2 * kPeriodCount, 1);
    m_pDownloadTabWidget->addTab(m_pTimeTab, QString());

    m_pTagsView = new CTableView(m_pDownloadTabWidget);
    m_pTagsView->setObjectName(QStringLiteral("m_pTagsView"));
    m_pDownloadTabWidget->addTab(m_pTagsView, QString());
    gridLayout->addWidget(m_pDownloadTabWidget, 0, 0, 1, 2);

    m_pAllFileTitle = new QLabel(form);
    m_pAllFileLabel = new QLabel(form);
    m_pAllFileLabel->setObjectName(QStringLiteral("m_pAllFileLabel"));
    gridLayout->addWidget(m_pAllFileTitle, 1, 0);
    gridLayout->addWidget(m_pAllFileLabel, 1, 1);
    m_pHardSpaceTitle = new QLabel(form);
    m_pHardSpaceLabel = new QLabel(form);
    m_pHardSpaceLabel->setObjectName(QStringLiteral("m_pHardSpaceLabel"));
    gridLayout->addWidget(m_pHardSpaceTitle, 2, 0);
    gridLayout->addWidget(m_pHardSpaceLabel, 2, 1);

    auto* controls = new QHBoxLayout();
    m_pFlowLabel = new QLabel(form);
    m_pFlowLabel->setObjectName(QStringLiteral("m_pFlowLabel"));
    m_pSpeedLineEdit = new QLineEdit(form);
    m_pSpeedLineEdit->setObjectName(QStringLiteral("m_pSpeedLineEdit"));
    m_pSetSpeedBtn = NewDownloadFormButton(form, "m_pSetSpeedBtn", false);
    m_pDownloadBtn = NewDownloadFormButton(form, "m_pDownloadBtn", false);
    m_pStopBtn = NewDownloadFormButton(form, "m_pStopBtn", false);
    m_pCancelBtn = NewDownloadFormButton(form, "m_pCancelBtn", true);
    controls->addWidget(m_pFlowLabel);
    controls->addWidget(m_pSpeedLineEdit);
    controls->addWidget(m_pSetSpeedBtn);
    controls->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    controls->addWidget(m_pDownloadBtn);
    controls->addWidget(m_pStopBtn);
    controls->addWidget(m_pCancelBtn);
    gridLayout->addLayout(controls, 3, 0, 1, 2);
    retranslateUi(form);
}

void Ui_CPlaybackDownloadClass::retranslateUi(QWidget* form)
{
    const auto text = [](const char* source) { return QCoreApplication::translate("CPlaybackDownloadClass", source); };
    form->setWindowTitle(text("Form"));
    m_pDownloadTabWidget->setTabText(0, text("Download By File"));
    m_pDownloadTabWidget->setTabText(1, text("Download By Time"));
    m_pDownloadTabWidget->setTabText(2, text("Download Tags"));
    m_pBeginHeading->setText(text("Start Time"));
    m_pEndHeading->setText(text("End Time"));
    m_pFirstPeriodCheckBox->setText(text("Time Period 1"));
    m_pSecondPeriodCheckBox->setText(text("Time Period 2"));
    m_pThirdPeriodCheckBox->setText(text("Time Period 3"));
    m_pFourPeriodCheckBox->setText(text("Time Period 4"));
    m_pAllFileTitle->setText(text("All selected files size:"));
    m_pHardSpaceTitle->setText(text("The remaining disk space size:"));
    m_pFlowLabel->setText(text("Flow Control(kbps):"));
    m_pSpeedLineEdit->setToolTip(text("ranges from 0 to 32768"));
    m_pSetSpeedBtn->setText(text("Set"));
    m_pDownloadBtn->setText(text("DownLoad"));
    m_pStopBtn->setText(text("Stop"));
    m_pCancelBtn->setText(text("Cancel"));
    // 90 wide at least; the crowded row may not squeeze a text below its own width.
    for (QPushButton* button : {static_cast<QPushButton*>(m_pSetSpeedBtn), static_cast<QPushButton*>(m_pDownloadBtn),
                                static_cast<QPushButton*>(m_pStopBtn), static_cast<QPushButton*>(m_pCancelBtn)})
        button->setMinimumWidth(qMax(90, button->sizeHint().width()));
}

QCheckBox* Ui_CPlaybackDownloadClass::PeriodBox(int period) const
{
    QCheckBox* const boxes[] = {m_pFirstPeriodCheckBox, m_pSecondPeriodCheckBox, m_pThirdPeriodCheckBox,
                                m_pFourPeriodCheckBox};
    return boxes[period];
}

CDateTimeEdit* Ui_CPlaybackDownloadClass::BeginEdit(int period) const
{
    CDateTimeEdit* const edits[] = {m_pFirstBeginTime, m_pSecondBeginTime, m_pThirdBeginTime, m_pFourBeginTime};
    return edits[period];
}

CDateTimeEdit* Ui_CPlaybackDownloadClass::EndEdit(int period) const
{
    CDateTimeEdit* const edits[] = {m_pFirstEndTime, m_pSecondEndTime, m_pThirdEndTime, m_pFourEndTime};
    return edits[period];
}

QProgressBar* Ui_CPlaybackDownloadClass::PeriodBar(int period) const
{
    QProgressBar* const bars[] = {m_pFirstProgressBar, m_pSecondProgressBar, m_pThirdProgressBar,
                                  m_pFourProgressBar};
    return bars[period];
}
