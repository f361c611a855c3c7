#pragma once

#include <QListView>

// The kit's list view: a plain list with the client's look from the style
// sheet.
class CListView : public QListView {
    Q_OBJECT
public:
    explicit CListView(QWidget* parent = nullptr);
};
