#include "CPlaybackTagToolBar.h"

#include "CPlaybackTagToolBarForm.h"

#include <QToolButton>

CPlaybackTagToolBar::CPlaybackTagToolBar(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), ui(std::make_unique<Ui_CPlaybackTagToolBarClass>())
{
    ui->setupUi(this);
    connect(ui->m_pDefaultAddTagBtn, &QToolButton::clicked, this, &CPlaybackTagToolBar::SignalDefaultAddTag);
    connect(ui->m_pCustomAddTagBtn, &QToolButton::clicked, this, &CPlaybackTagToolBar::SignalCustomAddTag);
    connect(ui->m_pOpeBtn, &QToolButton::clicked, this, &CPlaybackTagToolBar::SignalEditTag);
    connect(ui->m_pCloseTagBtn, &QToolButton::clicked, this, &CPlaybackTagToolBar::SignalHideTag);
}

CPlaybackTagToolBar::~CPlaybackTagToolBar() = default;

void CPlaybackTagToolBar::OnEnableAddTag(bool enabled)
{
    ui->m_pDefaultAddTagBtn->setEnabled(enabled);
    ui->m_pCustomAddTagBtn->setEnabled(enabled);
}
