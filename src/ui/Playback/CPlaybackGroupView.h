#pragma once

#include "Public/Table/CGroupTreeView.h"

// The playback page's camera tree view. A release toggles the check box of
// the camera under the mouse; with Shift it sets every selected row: all
// unchecked when all were checked, else all checked (the model keeps the
// limit). Group rows are never toggled by a plain release.
class CPlaybackGroupView : public CGroupTreeView {
    Q_OBJECT
public:
    explicit CPlaybackGroupView(QWidget* parent = nullptr);
    ~CPlaybackGroupView() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
