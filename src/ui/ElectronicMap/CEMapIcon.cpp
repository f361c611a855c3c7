#include "CEMapIcon.h"

#include "CEMapAddHotspot.h"
#include "CEMapAddRegion.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

namespace {

const char* const kCameraPictures[CEMapIcon::kButtons] = {
    "camera.png", "camera_bg.png", "camera_red.png", "camera_blue.png", "camera_yellow.png", "camera_gray.png",
};
const char* const kMapPictures[CEMapIcon::kButtons] = {
    "map-link.png", "map_edit.png", "map_add.png", "map_delete.png", "modify_map.png", "Remove_Map.png",
};
const QString kRuleGap(18, QLatin1Char(' '));

}  // namespace

CEMapIcon::CEMapIcon(QWidget* parent) : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    for (QToolButton*& button : m_buttons) {
        button = new QToolButton(this);
        connect(button, &QToolButton::clicked, this, &CEMapIcon::ClickedBtn);
    }
    m_pLayout = new QGridLayout(this);
    LayoutBtn();
}

QString CEMapIcon::PicturePath(int index, bool camera)
{
    if (index < 0 || index >= kButtons)
        index = 0;
    return QStringLiteral(":/images/eMap/") + QLatin1String((camera ? kCameraPictures : kMapPictures)[index]);
}

void CEMapIcon::LayoutBtn()
{
    for (int i = 0; i < kButtons; ++i)
        m_pLayout->addWidget(m_buttons[size_t(i)], i / 3, i % 3);
    m_pLayout->setContentsMargins(7, 7, 7, 7);
    m_pLayout->setHorizontalSpacing(5);
    m_pLayout->setVerticalSpacing(5);
}

void CEMapIcon::SetBtnStyle(bool camera)
{
    for (int i = 0; i < kButtons; ++i) {
        QToolButton* button = m_buttons[size_t(i)];
        button->setIcon(QIcon(PicturePath(i, camera)));
        button->setIconSize(QSize(32, 32));
        button->setMaximumHeight(32);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    setStyleSheet(QStringLiteral("QFrame{background:rgb(12, 12, 12); border: 2px solid rgb(102, 100, 98);}") + kRuleGap
                  + QStringLiteral("QToolButton{background:rgb(12, 12, 12); border:none; color:white;}") + kRuleGap
                  + QStringLiteral("QToolButton:hover{border-image: url(:/images/eMap/AddHotspotBtn.png);}")
                  + kRuleGap
                  + QStringLiteral("QToolButton:pressed{border-image: url(:/images/eMap/AddHotspotBtn.png);}"));
}

void CEMapIcon::SetMaxWndNum(int n)
{
    for (auto it = m_mapBtnNumber.cbegin(); it != m_mapBtnNumber.cend(); ++it)
        if (it.value() > n)
            it.key()->hide();
}

void CEMapIcon::ClickedBtn()
{
    for (int i = 0; i < kButtons; ++i) {
        if (sender() == m_buttons[size_t(i)]) {
            emit SignalClickedBtn(i);
            return;
        }
    }
}

bool CEMapIcon::event(QEvent* event)
{
    if (event->type() != QEvent::ActivationChange)
        return QFrame::event(event);
    QWidget* owner = parentWidget();
    if (isActiveWindow() || !owner)
        return true;
    // A click on the dialog's own picture button must not close and reopen
    // the panel.
    if (owner->rect().contains(owner->mapFromGlobal(QCursor::pos())))
        return true;
    if (auto* hotspot = qobject_cast<CEMapAddHotspot*>(owner))
        hotspot->OnPopWndHided();
    else if (auto* region = qobject_cast<CEMapAddRegion*>(owner))
        region->OnPopWndHided();
    hide();
    return true;
}

void CEMapIcon::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    QPalette shade = palette();
    shade.setBrush(QPalette::Window,
                   QPixmap(QStringLiteral(":/images/MainView/PlayArea_Background.png"))
                       .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setPalette(shade);
}
