#pragma once

#include <QStackedWidget>

// A stack of pages made inside it. A form names it as a plain container, so
// the form builds its pages as the stack's children; a form's own stack
// builds each page apart and moves it in, which styles the page again with
// all it holds. GUI thread only.
class CPageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit CPageStack(QWidget* parent = nullptr);

    // The child widgets made in the stack become its pages, in the order
    // they were made; the first is current.
    void AdoptPages();
};
