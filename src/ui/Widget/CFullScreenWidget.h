#pragma once

#include <QWidget>

// A container that leaves its place in a page to fill the screen and comes
// back again; Escape brings it back.
class CFullScreenWidget : public QWidget {
    Q_OBJECT
public:
    explicit CFullScreenWidget(QWidget* parent = nullptr);

    void SetFullScreen(bool fullScreen);
    void EnterFullScreen() { SetFullScreen(true); }
    void ExitFullScreen() { SetFullScreen(false); }

public slots:
    void OnChangeScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window kind (bits Window and SubWindow) it had before full screen.
    Qt::WindowFlags m_savedKind;
};
