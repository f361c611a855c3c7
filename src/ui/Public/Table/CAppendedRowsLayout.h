#pragma once

#include <QList>
#include <QModelIndex>

class QTreeView;

// Lays rows appended at the end of a flat tree view out by themselves. The
// tree view lays every row out again for rows inserted at its top level,
// some 60 ms for each page a search adds to a table of a million rows; rows
// added behind the last one of a table whose rows each show as one line
// need only their own lines. Built on the tree view's private layout, the
// lines it keeps of its rows, and so only against the Qt versions it was
// checked against (see src/ui/CMakeLists.txt); elsewhere it always declines
// and the view lays its rows out itself. GUI thread only.
class CAppendedRowsLayout {
public:
    // Adds the lines of the rows first to last under parent, just inserted
    // into the view's model, when they are the last of the view's top level
    // and every row before them shows as one laid-out line (none hidden,
    // none open onto rows of its own). False, and nothing changed, where the
    // view must lay its rows out again.
    static bool LayOut(QTreeView& view, const QModelIndex& parent, int first, int last);
    // Gives the room of the view's lines back once it holds none (a reset
    // took them away): it keeps room for as many as it ever laid out, some
    // 60 MB after a million rows. Only where it is built on the private
    // lines; elsewhere they keep their room.
    static void ReleaseLines(QTreeView& view);

    // Whether this build lays rows out on the private lines at all.
    static bool OnPrivateLines();

    // One line of the view's layout as the tree view keeps it: the row it
    // shows, the line of its parent row (-1 at the top level), its depth,
    // whether it is open onto its rows, spans every column, has rows to
    // show, has more rows of its parent below it, and how many lines its
    // open rows take below it.
    struct Line {
        QModelIndex index;
        int parentLine = -1;
        int level = 0;
        bool expanded = false;
        bool spanning = false;
        bool hasChildren = false;
        bool hasMoreSiblings = false;
        int total = 0;
    };
    // The view's lines as they stand, without laying the view out; none
    // where this build does not use them. For comparing two views' layouts.
    static QList<Line> Lines(const QTreeView& view);
};
