#pragma once

#include <QDialog>

#include <memory>

class Ui_CPlaybackTagToolBarClass;

// The floating bar under the playback page's selected window while that
// window has its tags open. It only turns clicks into signals: the page
// binds them to the selected window and places the bar.
class CPlaybackTagToolBar : public QDialog {
    Q_OBJECT
public:
    explicit CPlaybackTagToolBar(QWidget* parent = nullptr);
    ~CPlaybackTagToolBar() override;

    Ui_CPlaybackTagToolBarClass* Form() const { return ui.get(); }

signals:
    void SignalDefaultAddTag();
    void SignalCustomAddTag();
    void SignalEditTag();
    void SignalHideTag();

public slots:
    // The two add buttons together; edit and close stay as they are.
    void OnEnableAddTag(bool enabled);

private:
    std::unique_ptr<Ui_CPlaybackTagToolBarClass> ui;
};
