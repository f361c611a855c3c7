// The on-screen text boxes over the configuration preview: the camera name,
// the date and time and eight text rows, each a window of its own dragged by
// hand, whose top-left corners the Display page stores.
#include "CStreamPreviewWnd.h"

#include "Public/GuiHelper.h"
#include "Widget/CTextFrame.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>
#include <ctime>

// Keeps the text boxes in a table whose entries hold a text, a position, a shown flag and a frame
// window. Texts are touched under m_drawLock because the player's thread writes the time text
// while the GUI thread reads; positions are in this widget's coordinates and become global ones
// when a frame is moved. BeginDrawOSD creates and lays out the frames, so it has to run before
// ShowOSDDlg can show them, and EndDrawOSD hides them. m_bFrozen, set by a mouse press or
// EndDrawOSD, stops the clock and the layout until a release or BeginDrawOSD clears it.
void CStreamPreviewWnd::SetOSDText(int box, const QByteArray& text)
{
    if (box < 0 || box >= kOSDBoxes)
        return;
    std::lock_guard<std::mutex> lock(m_drawLock);
    std::array<char, kOSDText>& slot = m_boxes[size_t(box)].text;
    slot.fill(0);
    // One byte fewer than the slot is copied, so the zeros from fill always leave a terminator
    // behind the text.
    memcpy(slot.data(), text.constData(), size_t(std::min<qsizetype>(text.size(), kOSDText - 1)));
}

QString CStreamPreviewWnd::OSDText(int box) const
{
    if (box < 0 || box >= kOSDBoxes)
        return QString();
    std::lock_guard<std::mutex> lock(m_drawLock);
    const std::array<char, kOSDText>& slot = m_boxes[size_t(box)].text;
    // strnlen keeps the read inside the slot, and the std::string supplies a terminated copy that
    // lives until the conversion returns.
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
    // The frames are placed in global coordinates, so both corners are worked out anew in each
    // pass and follow a moved or resized preview.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width(), height()));
    for (int box = 0; box < kOSDBoxes; ++box) {
        OSDBox& osd = m_boxes[size_t(box)];
        // OSDText takes the lock and gives it back, so the slower window work below runs on a copy
        // without holding up the player's thread.
        const QString text = OSDText(box);
        // A frame is made once and reused, which also keeps each signal connected a single time.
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
        // A text measuring 100 by 16 pixels gets a frame of 108 by 24.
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
        // A box without text is passed over, not hidden: its frame keeps whatever visibility it
        // had.
        if (!osd.frame || OSDText(box).isEmpty())
            continue;
        osd.frame->setVisible(osd.shown);
    }
}

void CStreamPreviewWnd::OnGetTimeOK()
{
    // During a drag the stored position is still the old one, so a layout pass would pull the box
    // back from under the mouse.
    if (!m_bFrozen)
        BeginDrawOSD();
}

void CStreamPreviewWnd::OnOSDMousePressed()
{
    m_bFrozen = true;
    setCursor(Qt::ClosedHandCursor);
    // The boxes are windows of their own that take no keys: this one does.
    if (auto* frame = qobject_cast<CTextFrame*>(sender()))
        SetSelectedOSD(frame->Number());
    setFocus(Qt::MouseFocusReason);
}

// Returns true only when the key moved or tried to move a box; otherwise keyPressEvent hands the
// key to the base class. A negative m_iSelectedOSD means no box is selected.
bool CStreamPreviewWnd::StepSelectedOSD(int key, bool large)
{
    if (DrawMode() != DrawOSD || m_iSelectedOSD < 0)
        return false;
    OSDBox& osd = m_boxes[size_t(m_iSelectedOSD)];
    if (!osd.shown || !osd.frame || !osd.frame->isVisible())
        return false;
    const int step = large ? 8 : 1;
    QPoint by;
    switch (key) {
    case Qt::Key_Left:
        by = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        by = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        by = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        by = QPoint(0, step);
        break;
    default:
        return false;
    }
    // As a drag may leave it: the whole box on the picture.
    const QPoint last(std::max(0, width() - osd.frame->width()), std::max(0, height() - osd.frame->height()));
    const QPoint to = osd.position + by;
    // On a picture 400 wide with a box 100 wide, last.x() is 300: from 296 a large step right asks
    // for 304 and ends at 300. A box larger than the picture has last at 0, so the clamp limits
    // stay in order.
    osd.position = QPoint(std::clamp(to.x(), 0, last.x()), std::clamp(to.y(), 0, last.y()));
    osd.frame->move(mapToGlobal(osd.position));
    return true;
}

void CStreamPreviewWnd::keyPressEvent(QKeyEvent* event)
{
    if (StepSelectedOSD(event->key(), event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        return;
    }
    CVideoSurfaceFrame::keyPressEvent(event);
}

void CStreamPreviewWnd::OnOSDMouseRelease(int iNumber, QPoint ptPos)
{
    m_bFrozen = false;
    setCursor(Qt::ArrowCursor);
    // The frame reports a global point, and the table keeps points relative to this widget.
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
    // localtime_r fills the caller's own struct, so this thread shares no static buffer with
    // others asking for the time.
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
    // Emitted after the lock is released: a slot run directly from here may call OSDText, which
    // takes the same non-recursive mutex.
    emit SignalGetTimeOK();
}
