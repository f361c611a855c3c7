#pragma once

#include "CDisplayPicture.h"

#include "InfoMgr/DataProcess/CClipFileDataProcess.h"

class CBasePlayWnd;

// The "Local Clips" page: the snapshot page's browser over the clips the
// client recorded, each shown by its cover picture; a double click plays
// the clip in one player window the page keeps.
class CDisplayPlayBackVideo : public CDisplayPicture {
    Q_OBJECT
public:
    explicit CDisplayPlayBackVideo(QWidget* parent = nullptr);
    CDisplayPlayBackVideo(QWidget* parent, const QString& name, const QString& styleSheet);

    int ShowPicList(const std::vector<Zelvio::tagClipFileData>& records);
    void SetPrivateData(const std::vector<Zelvio::tagClipFileData>& records);
    QString GetPicTooltip(const Zelvio::tagClipFileData& record) const;
    void PlayLocalFile(uint key);
    // The cover picture beside a clip: only a trailing ".mp4" becomes ".jpg".
    static QString CoverOf(const QString& clip);

    CBasePlayWnd* Player() const { return m_pPlayer; }

public slots:
    int SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group) override;
    bool SaveAs() override;
    bool RemovePicture() override;
    bool SendEmailWithFile() override;
    void SearchPicture() override;

private slots:
    void OnLabelDbClicked(uint uLsh) override;

private:
    CBasePlayWnd* m_pPlayer = nullptr;
};
