#pragma once

#include <QIcon>
#include <QString>

#include <deque>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// A context menu whose entries keep their state from the start, while the
// menu and its actions are made when it first opens: of the many windows
// that carry one, most never do.
class CDeferredMenu {
public:
    // One entry: what it shows and whether it can be chosen, written to its
    // action once the menu is made.
    class Entry {
    public:
        void setEnabled(bool enabled);
        bool isEnabled() const { return m_bEnabled; }
        void setVisible(bool visible);
        void setText(const QString& text);
        void setIcon(const QIcon& icon);
        QAction* Action() const { return m_pAction; }

    private:
        friend class CDeferredMenu;
        QString m_strIconPath;
        QIcon m_icon;
        const char* m_pSource = nullptr;
        QString m_strText;
        bool m_bEnabled = true;
        bool m_bVisible = true;
        std::function<void()> m_onTriggered;
        QAction* m_pAction = nullptr;
    };

    // context and source are those of the entry's translated text.
    explicit CDeferredMenu(const char* context) : m_pContext(context) {}
    CDeferredMenu(const CDeferredMenu&) = delete;
    CDeferredMenu& operator=(const CDeferredMenu&) = delete;

    Entry* Add(const QString& iconPath, const char* source, std::function<void()> onTriggered, bool enabled);
    void AddSeparator();
    // Made on the first call, as a child of owner; owner deletes it.
    QMenu* Menu(QWidget* owner);

private:
    const char* m_pContext;
    // In menu order; a deque keeps the entries' addresses.
    std::deque<Entry> m_entries;
    std::deque<bool> m_separatorAfter;
    QMenu* m_pMenu = nullptr;
};
