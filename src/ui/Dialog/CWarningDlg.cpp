#include "CWarningDlg.h"

#include "ui_CBaseDialog.h"
#include "ui_CWarningDlg.h"

#include <QPixmap>
#include <QTimer>

CWarningDlg::CWarningDlg(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_pUi(std::make_unique<Ui::CWarnDlgClass>())
{
    m_pUi->setupUi(GetSetUpUiWidget());
    m_pUi->m_pIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Dialog/Info.png")));
}

CWarningDlg::~CWarningDlg() = default;

void CWarningDlg::SetText(const QString& text)
{
    m_pUi->m_pInfoLabel->setText(text);
}

int CWarningDlg::CheckMessageInfo(const QString& title, const QString& text, QWidget* parent)
{
    CWarningDlg box(parent);
    box.SetTitle(title);
    box.SetText(text);
    box.SetShowCloseBtn(true);
    box.SetBottomVisible(true);
    return box.exec();
}

int CWarningDlg::ShowMessageInfo(const QString& title, const QString& text, QWidget* parent, bool autoClose)
{
    CWarningDlg box(parent);
    box.SetTitle(title);
    box.SetText(text);
    box.SetShowCloseBtn(true);
    box.SetBottomVisible(false);
    if (autoClose)
        QTimer::singleShot(kAutoCloseMs, &box, &QWidget::close);
    return box.exec();
}

void CWarningDlg::UpdateSize()
{
    if (!isVisible())
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    m_pBaseUi->m_pgridBaseDialog->getContentsMargins(&left, &top, &right, &bottom);
    m_pUi->m_pInfoLabel->setWordWrap(false);
    m_pUi->gridLayout->activate();
    const QSize minimum = m_pUi->gridLayout->totalMinimumSize();
    const int width = minimum.width() + left + right + 50;
    int height = m_pUi->gridLayout->hasHeightForWidth() ? m_pUi->gridLayout->totalHeightForWidth(width)
                                                        : minimum.height();
    height += top + bottom;
    setFixedSize(qMax(width, kMinWidth), qMax(height, kMinHeight));
}

void CWarningDlg::showEvent(QShowEvent* event)
{
    UpdateSize();
    CBaseDialog::showEvent(event);
}
