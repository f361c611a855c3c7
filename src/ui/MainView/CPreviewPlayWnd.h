#pragma once

#include <QWidget>

// The live view's play window. The camera trees only need to know a drag
// came from one.
class CPreviewPlayWnd : public QWidget {
    Q_OBJECT
public:
    explicit CPreviewPlayWnd(QWidget* parent = nullptr);
};
