/*
 * Lets a plain frame be shown as a dialog by placing it inside a wrapper made on first use and
 * reused afterwards. The public show methods go through Wrap, then run the wrapper modally or just
 * show it. Once wrapped, the frame is the wrapper's child, while each also keeps a pointer to the
 * other; whichever is destroyed first clears the other's pointer, so neither is deleted twice.
 */
#include "CMutiroleDialog.h"

#include "CBaseDialog.h"

#include <QKeyEvent>

// The wrapper forgets the frame's pointer to it when it goes first (with the
// parent it was given), so the frame inside it does not delete it again.
class CMutiroleDialog::Wrapper : public CBaseDialog {
public:
    explicit Wrapper(CMutiroleDialog* frame) : CBaseDialog(nullptr, true, true, true, false, true), m_pFrame(frame) {}
    // This body runs before Qt deletes the child widgets, so the frame's destructor already finds
    // a null pointer and returns.
    ~Wrapper() override
    {
        if (m_pFrame)
            m_pFrame->m_pDialog = nullptr;
    }

    CMutiroleDialog* m_pFrame;
};

CMutiroleDialog::CMutiroleDialog(QWidget* parent) : QFrame(parent)
{
}

CMutiroleDialog::~CMutiroleDialog()
{
    if (!m_pDialog)
        return;
    // Out of the wrapper first, so the wrapper does not delete this frame.
    setParent(nullptr);
    m_pDialog->m_pFrame = nullptr;
    delete m_pDialog;
}

// Only prepares the wrapper, without title text or bottom row; it does not show it.
void CMutiroleDialog::MakeFixedDialog(QWidget* parent, const QSize& size)
{
    CBaseDialog* dialog = Wrap(parent, QString(), size);
    dialog->SetShowCloseBtn(true);
    dialog->SetBottomVisible(false);
    dialog->setFixedSize(size);
}

CBaseDialog* CMutiroleDialog::Wrap(QWidget* parent, const QString& title, const QSize& size)
{
    if (!m_pDialog) {
        m_pDialog = new Wrapper(this);
        connect(m_pDialog, &CBaseDialog::ClickedCloseBtnSig, this, &CMutiroleDialog::DialogCloseSlot);
    }
    // The close click arrives as a signal instead, and DialogCloseSlot closes the wrapper.
    m_pDialog->SetCloseBtnBehavior(false);
    m_pDialog->resize(size);
    // setParent also hides the window, so callers show it afterwards. The flags are passed again
    // because the overload without them would make it an embedded child.
    m_pDialog->setParent(parent, Qt::Dialog | Qt::FramelessWindowHint);
    // A reused wrapper holds the frame already.
    if (parentWidget() != m_pDialog->GetSetUpUiWidget())
        m_pDialog->SetContentWnd(this);
    setStyleSheet(QStringLiteral("QFrame#CMutiroleDialog{background-color: transparent;}"));
    m_pDialog->SetTitle(title);
    return m_pDialog;
}

int CMutiroleDialog::ExecDialog(QWidget* parent, QString title)
{
    // Opens at the frame's current size and blocks until the dialog ends, returning its result
    // code.
    return Wrap(parent, title, size())->exec();
}

void CMutiroleDialog::ShowDialog(QWidget* parent, const QString& title)
{
    if (!parent)
        return;
    Wrap(parent, title, size())->exec();
}

void CMutiroleDialog::ShowWnd(QWidget* parent, const QString& title, int width, int height)
{
    if (!parent)
        return;
    CBaseDialog* dialog = Wrap(parent, title, QSize(width, height));
    dialog->SetShowCloseBtn(true);
    dialog->SetBottomVisible(false);
    dialog->show();
}

// Once wrapped, size and position mean those of the whole window, title bar included, not of the
// frame inside.
int CMutiroleDialog::GetWidth() const
{
    return m_pDialog ? m_pDialog->width() : width();
}

int CMutiroleDialog::GetHeight() const
{
    return m_pDialog ? m_pDialog->height() : height();
}

void CMutiroleDialog::MoveWnd(int x, int y)
{
    if (m_pDialog)
        m_pDialog->move(x, y);
    else
        move(x, y);
}

void CMutiroleDialog::DialogCloseSlot()
{
    if (m_pDialog)
        m_pDialog->close();
}

// Keys are handled only once wrapped; the confirm keys accept the wrapper directly, without
// clicking its button.
void CMutiroleDialog::keyPressEvent(QKeyEvent* event)
{
    if (!m_pDialog)
        return;
    switch (event->key()) {
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        m_pDialog->accept();
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
