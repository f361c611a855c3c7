#pragma once

#include "CPlayWndForm.h"

#include "Dialog/CBaseDialog.h"

#include <memory>
#include <string>

class CPushButton;
class QFrame;
class QLabel;

namespace Zelvio {
class CPlaybackPicture;
}

// The form of the picture player: the picture over Previous and Next.
class Ui_CPicturePlayWnd {
public:
    void setupUi(QWidget* content);
    void retranslateUi();

    QFrame* frameContent = nullptr;
    QFrame* framePlayWnd = nullptr;
    QLabel* m_pPlayLabel = nullptr;
    QFrame* pBottomFrame = nullptr;
    CPushButton* m_pBtnBefore = nullptr;
    CPushButton* m_pBtnNext = nullptr;
};

// One picture at a time of those a picture search found on a device, with
// Previous and Next wrapping round the list, in the players' two sizes. The
// search object belongs to the caller. GUI thread; fetching a picture the
// first time waits for the device.
class CPicturePlayWnd : public CBaseDialog {
    Q_OBJECT
public:
    explicit CPicturePlayWnd(QWidget* parent);
    ~CPicturePlayWnd() override;

    Zelvio::CPlaybackPicture* SetParams(Zelvio::CPlaybackPicture* source);
    bool StartPlayByIndex(int index);
    bool StartPlay();
    int GetPictureSize() const;
    void ShowImage(const std::string& path);
    void AdjustPlayWndSize(PlayWndSizeLevel level);
    bool Before();
    bool Next();

    Ui_CPicturePlayWnd* Form() const { return m_pUi.get(); }
    int CurrentIndex() const { return m_iIndex; }

signals:
    void SignalNextPicture();
    void SignalBeforePicture();

public slots:
    void OnNext();
    void OnBefore();

private slots:
    void OnCifBtnClicked();
    void On4CifBtnClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool ShowIndex(int index);

    std::unique_ptr<Ui_CPicturePlayWnd> m_pUi;
    Zelvio::CPlaybackPicture* m_pSource = nullptr;
    int m_iIndex = 0;
    int m_iCount = 0;
    bool m_bReady = true;
};
