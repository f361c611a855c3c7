#pragma once

class QModelIndex;
class QTreeView;

// Lays rows appended at the end of a flat tree view out by themselves. The
// tree view lays every row out again for rows inserted at its top level,
// some 60 ms for each page a search adds to a table of a million rows; rows
// added behind the last one of a table whose rows each show as one line
// need only their own lines. Built on the tree view's private layout, the
// lines it keeps of its rows. GUI thread only.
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
    // 60 MB after a million rows.
    static void ReleaseLines(QTreeView& view);
};
