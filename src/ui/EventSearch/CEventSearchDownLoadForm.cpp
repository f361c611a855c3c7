/*
 * Builds the widgets of the download dialog on a widget passed in: a table on top and a row of
 * three buttons under it. The texts are set in a separate step that setupUi runs last, because it
 * writes to buttons that must exist by then.
 */
#include "CEventSearchDownLoadForm.h"

#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

void Ui_CEventSearchDownLoadClass::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CEventSearchDownLoadClass"));
    form->resize(400, 300);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(8);
    m_pViewLog = new CTableView(form);
    m_pViewLog->setObjectName(QStringLiteral("m_pViewLog"));
    // The table spans all four columns of the button row below; the spacer in column 0 takes the
    // spare width and keeps the buttons at the right.
    gridLayout->addWidget(m_pViewLog, 0, 0, 1, 4);
    gridLayout->addItem(new QSpacerItem(121, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_pDownloadBtn = new CPushButton(form);
    m_pDownloadBtn->setObjectName(QStringLiteral("m_pDownloadBtn"));
    m_pDownloadBtn->setMinimumWidth(80);
    // Download and Stop start disabled and stay so until code outside the form enables them, while
    // Cancel is usable from the beginning.
    m_pDownloadBtn->setEnabled(false);
    gridLayout->addWidget(m_pDownloadBtn, 1, 1);
    m_pStopBtn = new CPushButton(form);
    m_pStopBtn->setObjectName(QStringLiteral("m_pStopBtn"));
    m_pStopBtn->setMinimumWidth(80);
    m_pStopBtn->setEnabled(false);
    gridLayout->addWidget(m_pStopBtn, 1, 2);
    m_pCancelBtn = new CPushButton(form);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));
    m_pCancelBtn->setMinimumWidth(80);
    gridLayout->addWidget(m_pCancelBtn, 1, 3);
    retranslateUi(form);
}

void Ui_CEventSearchDownLoadClass::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("CEventSearchDownLoadClass", "Form"));
    m_pDownloadBtn->setText(QCoreApplication::translate("CEventSearchDownLoadClass", "DownLoad"));
    m_pStopBtn->setText(QCoreApplication::translate("CEventSearchDownLoadClass", "Stop"));
    m_pCancelBtn->setText(QCoreApplication::translate("CEventSearchDownLoadClass", "Cancel"));
}
