#pragma once

#include <QCoreApplication>

class CDateTimeEdit;
class CPushButton;
class CTableView;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QWidget;

// The playback download dialog's form: files, four time periods and tags in
// three tabs, the totals, the speed limit and the run buttons.
class Ui_CPlaybackDownloadClass {
public:
    static constexpr int kPeriodCount = 4;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QTabWidget* m_pDownloadTabWidget = nullptr;
    CTableView* m_pFileView = nullptr;
    CTableView* m_pTagsView = nullptr;
    QCheckBox* m_pFirstPeriodCheckBox = nullptr;
    QCheckBox* m_pSecondPeriodCheckBox = nullptr;
    QCheckBox* m_pThirdPeriodCheckBox = nullptr;
    QCheckBox* m_pFourPeriodCheckBox = nullptr;
    CDateTimeEdit* m_pFirstBeginTime = nullptr;
    CDateTimeEdit* m_pSecondBeginTime = nullptr;
    CDateTimeEdit* m_pThirdBeginTime = nullptr;
    CDateTimeEdit* m_pFourBeginTime = nullptr;
    CDateTimeEdit* m_pFirstEndTime = nullptr;
    CDateTimeEdit* m_pSecondEndTime = nullptr;
    CDateTimeEdit* m_pThirdEndTime = nullptr;
    CDateTimeEdit* m_pFourEndTime = nullptr;
    QProgressBar* m_pFirstProgressBar = nullptr;
    QProgressBar* m_pSecondProgressBar = nullptr;
    QProgressBar* m_pThirdProgressBar = nullptr;
    QProgressBar* m_pFourProgressBar = nullptr;
    QLabel* m_pAllFileTitle = nullptr;
    QLabel* m_pAllFileLabel = nullptr;
    QLabel* m_pHardSpaceTitle = nullptr;
    QLabel* m_pHardSpaceLabel = nullptr;
    QLabel* m_pFlowLabel = nullptr;
    QLineEdit* m_pSpeedLineEdit = nullptr;
    CPushButton* m_pSetSpeedBtn = nullptr;
    CPushButton* m_pDownloadBtn = nullptr;
    CPushButton* m_pStopBtn = nullptr;
    CPushButton* m_pCancelBtn = nullptr;

    // The period widgets by number 0 to 3.
    QCheckBox* PeriodBox(int period) const;
    CDateTimeEdit* BeginEdit(int period) const;
    CDateTimeEdit* EndEdit(int period) const;
    QProgressBar* PeriodBar(int period) const;

private:
    QWidget* m_pTimeTab = nullptr;
    QLabel* m_pBeginHeading = nullptr;
    QLabel* m_pEndHeading = nullptr;
};
