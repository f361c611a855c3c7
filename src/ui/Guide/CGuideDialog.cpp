#include "CGuideDialog.h"

#include <QGridLayout>
#include <QLabel>

CGuideDialog::CGuideDialog(QWidget* parent) : CBaseDialog(parent, true, true, true, false, true)
{
    SetTitle(tr("Guide"));
    SetShowCloseBtn(true);
    QWidget* content = GetSetUpUiWidget();
    content->setMinimumSize(0, 100);
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(30, 30, 30, 30);
    auto* title = new QLabel(tr("Welcome"), content);
    title->setObjectName(QStringLiteral("label"));
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);
    auto* text = new QLabel(tr("Add your devices, put their cameras into groups, and then watch them in the main "
                               "view."),
                            content);
    text->setObjectName(QStringLiteral("m_pWelCLabel"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(title, 0, 0);
    layout->addWidget(text, 1, 0);
    layout->setRowStretch(2, 1);
    setStyleSheet(QStringLiteral("QWidget#m_pWelCLabel,QWidget#label{color: rgb(73, 73, 73);}"));
    setFixedSize(920, 690);
}
