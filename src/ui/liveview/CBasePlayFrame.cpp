#include "CBasePlayFrame.h"

#include "CVideoSurfaceFrame.h"

CBasePlayFrame::CBasePlayFrame(QWidget* parent, const QString& name) : QFrame(parent)
{
    // The border's sheet comes before any widget inside exists, named or
    // not: the first sheet of a frame polishes every widget inside anew,
    // a later one (the name given, the frame selected) only changes text.
    if (!name.isEmpty())
        setObjectName(name);
    SetBorderColor(0);
    // A player shows its pictures only on a surface registered under the id
    // it is given.
    m_pPlayWnd = new CVideoSurfaceFrame(this);
    m_pPlayWnd->setFocusPolicy(Qt::StrongFocus);
    m_pPlayWnd->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pPlayWnd->move(m_iBorderWidth, m_iBorderHeight);
}

CBasePlayFrame::~CBasePlayFrame() = default;

WId CBasePlayFrame::GetPlayWndId() const
{
    // The id the surface registered, whatever winId() says after a move.
    return reinterpret_cast<WId>(m_pPlayWnd->GetWindowId());
}

void CBasePlayFrame::SetBorderColor(int color)
{
    m_bSelected = color == 1;
    // Addressed by name, so the rule reaches neither the surface nor any
    // other frame inside this one.
    // An unnamed frame's rule matches nothing until it is named.
    const QString name = objectName().isEmpty() ? QStringLiteral("_") : objectName();
    const QString sheet = QStringLiteral("QFrame#") + name
        + (m_bSelected ? QStringLiteral("{border: 1px solid yellow; background-color: rgb(77,82 ,86);}")
                       : QStringLiteral("{border: 1px solid black; background-color: rgb(77,82 ,86);}"));
    // Setting the same sheet again would only polish every widget inside anew.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

QString CBasePlayFrame::TitleText(const QString& prefix, const QString& group, const QString& camera,
                                  const QString& state)
{
    QString title = prefix + group + QStringLiteral(" ") + camera;
    if (!state.isEmpty())
        title += QStringLiteral("(") + state + QStringLiteral(")");
    return title;
}
