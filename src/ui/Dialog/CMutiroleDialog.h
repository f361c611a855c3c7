#pragma once

#include <QFrame>
#include <QString>

class CBaseDialog;

// A frame that serves embedded in a page or, on demand, as a dialog of its
// own: it then wraps itself into a dialog frame it creates, owns and reuses.
class CMutiroleDialog : public QFrame {
    Q_OBJECT
public:
    explicit CMutiroleDialog(QWidget* parent = nullptr);
    ~CMutiroleDialog() override;

    // Runs the wrapper modally: 1 accepted, 0 rejected or closed.
    int ExecDialog(QWidget* parent, QString title);
    // As ExecDialog without a result; nothing without a parent.
    void ShowDialog(QWidget* parent, const QString& title);
    // Shows the wrapper at the given size without blocking, with its close
    // button and without its bottom row; nothing without a parent.
    void ShowWnd(QWidget* parent, const QString& title, int width, int height);
    int GetWidth() const;
    int GetHeight() const;
    void MoveWnd(int x, int y);

public slots:
    // The wrapper's close button; a frame with its own closing overrides it.
    virtual void DialogCloseSlot();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Makes the wrapper at once, as a frame that only ever runs as a dialog
    // wants it: the close button, no bottom row and a fixed size.
    void MakeFixedDialog(QWidget* parent, const QSize& size);

private:
    class Wrapper;

    CBaseDialog* Wrap(QWidget* parent, const QString& title, const QSize& size);

    Wrapper* m_pDialog = nullptr;  // owned
};
