#include "CEMapPreviewBottom.h"

#include "Public/GuiHelper.h"

#include <QCoreApplication>
#include <QToolButton>

namespace {

struct ButtonLook {
    const char* icon;
    const char* tip;
};

const ButtonLook kLooks[CEMapPreviewBottom::ButtonCount] = {
    {":/images/MainView/Preview/snapshot.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Snapshot")},
    {":/images/MainView/Preview/record.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Record")},
    {":/images/MainView/Preview/speech.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Voice Talk")},
    {":/images/MainView/Preview/eZoom.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Digital Zoom")},
    {":/images/MainView/Preview/PTZ.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "PTZ")},
    {":/images/MainView/Preview/StreamState.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Camera State")},
    {":/images/MainView/Preview/stream_configure.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Camera Configure")},
    {":/images/MainView/ButtonIcon/StopViewing.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Stop Preview")},
    {":/images/public/Volume/CloseSound.png", QT_TRANSLATE_NOOP("CEMapPreviewBottom", "Voice")},
};

}  // namespace

CEMapPreviewBottom::CEMapPreviewBottom(QWidget* parent) : CPlayWndBottom(parent)
{
    CreateButtons();
    resize(44, 28);
}

void CEMapPreviewBottom::CreateButtons()
{
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setFixedSize(25, 25);
        button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(kLooks[i].icon)));
        button->setToolTip(QCoreApplication::translate("CEMapPreviewBottom", kLooks[i].tip));
        button->setStyleSheet(QStringLiteral("QToolButton{border: 1px solid transparent; color: white;}"
                                             "QToolButton:hover{border-image: url(:/images/MainView/Preview/hover.png);}"));
        m_buttons[size_t(i)] = button;
    }
    HideAllBtns();
    QList<QAbstractButton*> leading;
    QList<QAbstractButton*> trailing;
    for (Button shown : {Snapshot, Record, VoiceTalk, DigitalZoom, PTZ, CameraConfigure, Voice})
        trailing << m_buttons[size_t(shown)];
    AddButtons(leading, trailing);
    LayoutAll();
}

void CEMapPreviewBottom::HideAllBtns()
{
    for (QToolButton* button : m_buttons)
        button->hide();
}
