// The on-screen text boxes over the configuration preview: the camera name,
// the date and time and eight text rows, each a window of its own dragged by
// hand, whose top-left corners the Display page stores.
#include "CStreamPreviewWnd.h"

#include "Public/GuiHelper.h"
#include "Widget/CTextFrame.h"

#include <QFontMetrics>

#include <cstring>
#include <ctime>

void CStreamPreviewWnd::SetOSDText(int box, const QByteArray& text)
{
    if (box < 0 || box >= kOSDBoxes)
        return;
    std::lock_guard<std::mutex> lock(m_drawLock);
    std::array<char, kOSDText>& slot = m_boxes[size_t(box)].text;
    slot.fill(0);
    memcpy(slot.data(), text.constData(), size_t(std::min<qsizetype>(text.size(), kOSDText - 1)));
}

QString CStreamPreviewWnd::OSDText(int box) const
{
    if (box < 0 || box >= kOSDBoxes)
        return QString();
    std::lock_guard<std::mutex> lock(m_drawLock);
    const std::array<char, kOSDText>& slot = m_boxes[size_t(box)].text;
    return qZelvio::ConvertToUnicode(std::string(slot.data(), strnlen(slot.data(), slot.size())).c_str(), false);
}

void CStreamPreviewWnd::SetOSDPosition(int box, const QPoint& position)
{
    if (box >= 0 && box < kOSDBoxes)
        m_boxes[size_t(box)].position = position;
}

QPoint CStreamPreviewWnd::OSDPosition(int box) const
{
    return box >= 0 && box < kOSDBoxes ? m_boxes[size_t(box)].position : QPoint();
}

void CStreamPreviewWnd::SetRectDisplay(int box, bool shown)
{
    if (box >= 0 && box < kOSDBoxes)
        m_boxes[size_t(box)].shown = shown;
}

CTextFrame* CStreamPreviewWnd::OSDFrame(int box) const
{
    return box >= 0 && box < kOSDBoxes ? m_boxes[size_t(box)].frame : nullptr;
}

void CStreamPreviewWnd::BeginDrawOSD()
{
    m_bFrozen = false;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width(), height()));
    for (int box = 0; box < kOSDBoxes; ++box) {
        OSDBox& osd = m_boxes[size_t(box)];
        const QString text = OSDText(box);
        if (!osd.frame) {
            osd.frame = new CTextFrame(this);
            connect(osd.frame, &CTextFrame::SignalMouseRelease, this, &CStreamPreviewWnd::OnOSDMouseRelease);
            connect(osd.frame, &CTextFrame::SignalMousePressed, this, &CStreamPreviewWnd::OnOSDMousePressed);
        }
        osd.frame->SetMaxWidth(width());
        osd.frame->SetNumber(box);
        osd.frame->SetShowText(text);
        osd.frame->SetBorder(topLeft, bottomRight);
        const QRect bounds = QFontMetrics(osd.frame->GetTextFont()).boundingRect(text);
        osd.frame->setFixedSize(bounds.width() + 8, bounds.height() + 8);
        osd.frame->move(mapToGlobal(osd.position));
    }
}

void CStreamPreviewWnd::EndDrawOSD()
{
    m_bFrozen = true;
    for (OSDBox& osd : m_boxes) {
        if (osd.frame)
            osd.frame->hide();
    }
}

void CStreamPreviewWnd::ShowOSDDlg()
{
    for (int box = 0; box < kOSDBoxes; ++box) {
        OSDBox& osd = m_boxes[size_t(box)];
        if (!osd.frame || OSDText(box).isEmpty())
            continue;
        osd.frame->setVisible(osd.shown);
    }
}

void CStreamPreviewWnd::OnGetTimeOK()
{
    if (!m_bFrozen)
        BeginDrawOSD();
}

void CStreamPreviewWnd::OnOSDMousePressed()
{
    m_bFrozen = true;
    setCursor(Qt::ClosedHandCursor);
}

void CStreamPreviewWnd::OnOSDMouseRelease(int iNumber, QPoint ptPos)
{
    m_bFrozen = false;
    setCursor(Qt::ArrowCursor);
    if (iNumber >= 0 && iNumber < kOSDBoxes)
        m_boxes[size_t(iNumber)].position = mapFromGlobal(ptPos);
}

// On the player's thread, from the draw callback: the time box follows the
// clock at the rate pictures are drawn.
void CStreamPreviewWnd::WriteTimeBox()
{
    if (m_bFrozen)
        return;
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char text[kOSDText];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        std::array<char, kOSDText>& slot = m_boxes[kTimeBox].text;
        slot.fill(0);
        memcpy(slot.data(), text, std::min(strlen(text), size_t(kOSDText - 1)));
    }
    emit SignalGetTimeOK();
}
