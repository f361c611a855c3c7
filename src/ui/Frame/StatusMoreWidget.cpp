#include "StatusMoreWidget.h"

#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/GuiHelper.h"

#include <QDateTime>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char* const kLabelStyle =
    "color: rgb(255, 255, 255); border: none; border-image: none; background: transparent";

QLabel* MakeLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    label->setFont(QFont(QStringLiteral("Arial"), 12));
    label->setStyleSheet(QLatin1String(kLabelStyle));
    return label;
}

}  // namespace

// A pop-up from the start: made one after its labels are built, it would
// polish them all again.
StatusMoreWidget::StatusMoreWidget(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setStyleSheet(QStringLiteral("border-style: solid; border-width: 1px; border-color: rgb(0, 0, 0); "
                                 "border-radius: 1px; background-color: rgb(33, 33, 33); padding: 0px;"));
    m_pLayout = new QFormLayout(this);
    m_pLayout->setContentsMargins(5, 10, 5, 10);
    m_pLayout->setHorizontalSpacing(6);
    m_pLayout->setVerticalSpacing(8);
    m_pUserCaption = MakeLabel(tr("User:"), 80, this);
    m_pUserName = MakeLabel(QString(), 100, this);
    m_pLevelCaption = MakeLabel(tr("User Type:"), 80, this);
    m_pLevel = MakeLabel(QString(), 100, this);
    m_pTimeCaption = MakeLabel(tr("Login Time:"), 80, this);
    m_pLoginTime = MakeLabel(QStringLiteral("08:00 2010-10-28"), 100, this);
    m_pLayout->addRow(m_pUserCaption, m_pUserName);
    m_pLayout->addRow(m_pLevelCaption, m_pLevel);
    m_pLayout->addRow(m_pTimeCaption, m_pLoginTime);
}

void StatusMoreWidget::InitUser()
{
    Zelvio::tagUserData user;
    const bool found = m_userSource ? m_userSource(user) : Zelvio::CUserMgr::Instance()->GetCurrentUserData(user);
    if (!found)
        return;
    m_pUserName->setText(qZelvio::ConvertToUnicode(user.Name));
    m_pLevel->setText(LevelText(user.Type));
    m_pLoginTime->setText(
        QDateTime::fromSecsSinceEpoch(qint64(user.LastLoginTime)).toString(QStringLiteral("hh:mm yyyy-MM-dd")));
}

void StatusMoreWidget::SetUserSource(UserSource source)
{
    m_userSource = std::move(source);
}

QString StatusMoreWidget::UserName() const
{
    return m_pUserName->text();
}

QString StatusMoreWidget::UserLevel() const
{
    return m_pLevel->text();
}

QString StatusMoreWidget::LoginTime() const
{
    return m_pLoginTime->text();
}

QString StatusMoreWidget::LevelText(int level)
{
    switch (level) {
    case Zelvio::tagUserData::SuperAdmin:
        return QObject::tr("Super User");
    case Zelvio::tagUserData::Admin:
        return QObject::tr("Administrator");
    case Zelvio::tagUserData::Operator:
        return QObject::tr("Operator");
    }
    return QString();
}

void StatusMoreWidget::mousePressEvent(QMouseEvent* event)
{
    if (!geometry().contains(event->globalPosition().toPoint())) {
        // The press closes the popup and goes no further.
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
        return;
    }
    QFrame::mousePressEvent(event);
}

bool StatusMoreWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            hide();
            break;
        default:
            break;
        }
    }
    return QFrame::event(event);
}
