/*
 * Holds plain pointers to the download dialog's widgets, which are null until setupUi has run and
 * belong to the widget tree afterwards.
 */
#pragma once

#include <QCoreApplication>

class CPushButton;
class CTableView;
class QGridLayout;
class QWidget;

// The download dialog's form.
class Ui_CEventSearchDownLoadClass {
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    CTableView* m_pViewLog = nullptr;
    CPushButton* m_pDownloadBtn = nullptr;
    CPushButton* m_pStopBtn = nullptr;
    CPushButton* m_pCancelBtn = nullptr;
};
