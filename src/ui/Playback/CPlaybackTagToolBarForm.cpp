#include "CPlaybackTagToolBarForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QToolButton>
#include <QWidget>

namespace {

QToolButton* NewTagButton(QWidget* form, const char* name, const char* icon)
{
    auto* button = new QToolButton(form);
    button->setObjectName(QString::fromLatin1(name));
    QIcon picture;
    picture.addFile(QString::fromLatin1(icon), QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(picture);
    button->setIconSize(QSize(22, 22));
    return button;
}

}  // namespace

void Ui_CPlaybackTagToolBarClass::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CPlaybackTagToolBarClass"));
    form->resize(126, 29);
    form->setStyleSheet(QStringLiteral(
        "QWidget#CPlaybackTagToolBarClass{background-color: rgb(0, 0, 0);border:2px solid gray;}\n"
        "QToolButton{border: transparent;color: rgb(255, 255, 255);}\n"
        "QToolButton:hover{border-image: url(:/images/MainView/Preview/hover.png);}"));
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(4, 2, 4, 2);
    m_pDefaultAddTagBtn = NewTagButton(form, "m_pDefaultAddTagBtn", ":/images/MainView/Preview/QuickAddTag.png");
    m_pCustomAddTagBtn = NewTagButton(form, "m_pCustomAddTagBtn", ":/images/MainView/Preview/CustomAddTag.png");
    m_pOpeBtn = NewTagButton(form, "m_pOpeBtn", ":/images/Playback/See.png");
    m_pCloseTagBtn = NewTagButton(form, "m_pCloseTagBtn", ":/images/Playback/CloseDynamicAnalysis.png");
    gridLayout->addWidget(m_pDefaultAddTagBtn, 0, 0);
    gridLayout->addWidget(m_pCustomAddTagBtn, 0, 1);
    gridLayout->addWidget(m_pOpeBtn, 0, 2);
    gridLayout->addWidget(m_pCloseTagBtn, 0, 3);
    retranslateUi(form);
    QObject::connect(m_pCloseTagBtn, &QToolButton::clicked, form, &QWidget::hide);
}

void Ui_CPlaybackTagToolBarClass::retranslateUi(QWidget* form)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CPlaybackTagToolBarClass", text); };
    form->setWindowTitle(tr("Form"));
    m_pDefaultAddTagBtn->setToolTip(tr("Quick Add Tag"));
    m_pDefaultAddTagBtn->setText(QStringLiteral("..."));
    m_pCustomAddTagBtn->setToolTip(tr("Custom Add Tag"));
    m_pCustomAddTagBtn->setText(QStringLiteral("..."));
    m_pOpeBtn->setToolTip(tr("Edit Tag"));
    m_pOpeBtn->setText(QStringLiteral("..."));
    m_pCloseTagBtn->setToolTip(tr("Close"));
    m_pCloseTagBtn->setText(tr("Close Tag"));
}
