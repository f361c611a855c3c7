#pragma once

#include "CDisplayPicture.h"

// The browser of a group's local clips, the snapshot browser's sibling on
// a main view page. For now an empty frame.
class CDisplayPlayBackVideo : public CDisplayPicture {
    Q_OBJECT
public:
    explicit CDisplayPlayBackVideo(QWidget* parent = nullptr);

public slots:
    void SetPictureGroup(Zelvio::CHandle<Zelvio::CGroup>& group) override;
    void SaveAs() override {}
    void RemovePicture() override {}
    void SendEmailWithFile() override {}
    void SearchPicture() override {}
};
