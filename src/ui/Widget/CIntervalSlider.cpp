/*
 * Puts a slider above a row of speed texts and makes it snap to them. The number of texts in the
 * label decides how many levels the slider range is divided into, so the two stay in step.
 * Releasing the slider runs OnSliderReleased, which moves the handle to the nearest level and then
 * emits that level's index.
 */
#include "CIntervalSlider.h"

#include "CIntervalLabel.h"
#include "CVideoSlider.h"

#include <QGridLayout>
#include <QVBoxLayout>

CIntervalSlider::CIntervalSlider(QWidget* parent)
    : QFrame(parent), m_pSlider(new CVideoSlider(this)), m_pLabel(new CIntervalLabel(this))
{
    setMaximumSize(16777215, 46);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("pGridLayout"));
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    auto* box = new QVBoxLayout;
    box->setObjectName(QStringLiteral("pVLayout"));
    grid->addLayout(box, 0, 0);

    m_pSlider->setObjectName(QStringLiteral("m_pSlider"));
    // Seven texts make six steps of 96 / 6 = 16, so the levels fall on whole values: 0, 16, 32, up
    // to 96.
    m_pSlider->setRange(0, 96);
    m_pSlider->setOrientation(Qt::Horizontal);
    m_pSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:4px; margin:2px 0; border-radius:2px; border-left:0px solid #999999;"
        " background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(50, 50, 50, 255),"
        " stop:0.2 rgba(88, 88, 88, 255), stop:0.21 rgba(118, 118, 118, 255), stop:0.8 rgba(118, 118, 118, 255),"
        " stop:0.81 rgba(88, 88, 88, 255), stop:1 rgba(50, 50, 50, 255));}"
        "QSlider::handle:horizontal{width:11px; margin:-1px 0; border-radius:5px; border:0px solid #A4A4A4;"
        " background:qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(255, 255, 255, 255),"
        " stop:1 rgba(122, 122, 122, 255));}"));
    connect(m_pSlider, &CVideoSlider::SliderRelease, this, &CIntervalSlider::OnSliderReleased);
    box->addWidget(m_pSlider);

    m_pLabel->setObjectName(QStringLiteral("m_pLabel"));
    m_pLabel->SetTickLabel({QStringLiteral("1/8x"), QStringLiteral("1/4x"), QStringLiteral("1/2x"),
                            QStringLiteral("1x"), QStringLiteral("2x"), QStringLiteral("4x"), QStringLiteral("8x")});
    m_pLabel->setStyleSheet(QStringLiteral("QLabel#m_pLabel{border:transparent;}"));
    box->addWidget(m_pLabel);
}

void CIntervalSlider::Reset()
{
    // The middle is (96 + 0) / 2 = 48, which is level 3, "1x". SetMultiple is not emitted here.
    m_pSlider->setValue((m_pSlider->maximum() + m_pSlider->minimum()) / 2);
}

void CIntervalSlider::OnSliderReleased()
{
    const int n = m_pLabel->GetTickCount();
    // A single level would make levelValue divide by zero.
    if (n < 2)
        return;
    const int minimum = m_pSlider->minimum();
    const int maximum = m_pSlider->maximum();
    const int v = m_pSlider->value();
    auto levelValue = [&](int i) { return minimum + i * (maximum - minimum) / (n - 1); };
    // Stays the last level when no level lies above the value, as at the maximum of 96.
    int upperLevel = n - 1;
    for (int i = 0; i < n; ++i) {
        if (levelValue(i) > v) {
            upperLevel = i;
            break;
        }
    }
    const int upper = levelValue(upperLevel);
    const int lowerLevel = upperLevel > 0 ? upperLevel - 1 : 0;
    const int lower = levelValue(lowerLevel);
    // A tie goes up.
    const int chosen = (upper - v) <= (v - lower) ? upperLevel : lowerLevel;
    // For a value of 24 the levels around it are 16 and 32, both 8 away, so level 2 wins and the
    // handle goes to 32.
    m_pSlider->setValue(levelValue(chosen));
    emit SetMultiple(chosen);
}
