#pragma once

// A date or time typed as a user types it into a field of the running
// client: a click through the X server where the text cursor is to land,
// then the keys. A test's pass takes one step at a time.
#include "ClientSteps.h"
#include "XInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <functional>
#include <utility>
#include <vector>

namespace ZelvioTest {

// Which field, where a click leaves the cursor in its text, the keys, and
// the text the field is to show after them.
struct TypedDate {
    const char* field;
    int position;
    const char* typed;
    const char* shown;
};

// What a case left: where the click put the cursor (-1: nowhere) and what
// the field showed after the keys.
struct TypedDateSeen {
    int position = -1;
    QString shown;
};

// The line edit of a date or time field.
inline QLineEdit* TextOf(QDateTimeEdit* field)
{
    return field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// The point of the edit, in its own coordinates, where a press puts the
// cursor at position: the middle of the stretch of points that do.
inline bool CursorSpot(QLineEdit* edit, int position, QPoint* spot)
{
    int first = -1, last = -1;
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) != position)
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    if (first < 0)
        return false;
    *spot = QPoint((first + last) / 2, y);
    return true;
}

// The drop-down arrow of a date-time editor, in its own coordinates.
inline QPoint DropDownArrow(const QDateTimeEdit* field)
{
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return field->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field)
        .center();
}

// Runs the cases in order. Field gives the case's field reset to the value
// the case starts from, shown and ready for the click, or null while it is
// not yet (a pop-up still opening).
class DateTypingSteps {
public:
    using Field = std::function<QDateTimeEdit*(const TypedDate&)>;

    DateTypingSteps(XInput& input, std::vector<TypedDate> cases, Field field)
        : m_input(input), m_cases(std::move(cases)), m_field(std::move(field)), m_stages(Clicking)
    {
    }

    // One step; true once every case has been typed. Each case has its own
    // limits: the time of the pass's stage starts again at each case's end.
    template <typename Stage>
    bool Step(ClientStages<Stage>& stage)
    {
        const size_t typed = m_seen.size();
        const bool all = Step();
        if (m_seen.size() != typed)
            stage.Restart();
        return all;
    }

    bool Step()
    {
        if (m_seen.size() == m_cases.size())
            return true;
        const TypedDate& typing = m_cases[m_seen.size()];
        switch (m_stages.Current()) {
        case Clicking: {
            // Two clicks closer than this would be a double click, which
            // selects instead of placing the cursor.
            if (!m_stages.Stood(QApplication::doubleClickInterval() + 100))
                return false;
            m_now = m_field(typing);
            QPoint spot;
            if (!m_now)
                return false;
            // A user's window is active before the click: a first click into
            // an inactive one gives the field the focus as the window's, and
            // Qt selects its first section.
            if (!m_now->isActiveWindow()) {
                m_now->window()->activateWindow();
                return false;
            }
            if (!CursorSpot(TextOf(m_now), typing.position, &spot)) {
                m_seen.push_back({});
                m_stages.Next(Clicking);
                return false;
            }
            m_input.Click(TextOf(m_now), spot);
            m_stages.Next(Clicked);
            return false;
        }
        case Clicked: {
            QLineEdit* edit = TextOf(m_now);
            const bool placed
                = m_now->hasFocus() && !edit->hasSelectedText() && edit->cursorPosition() == typing.position;
            if (!placed && !m_stages.Stood(3000))
                return false;
            m_position = placed ? typing.position : -1;
            m_input.Type(QString::fromLatin1(typing.typed));
            m_stages.Next(Typed);
            return false;
        }
        case Typed:
            // The keys are in once the field shows the text; a field that
            // refuses them shows it never.
            if (m_now->text() != QLatin1String(typing.shown) && !m_stages.Stood(3000))
                return false;
            m_seen.push_back({ m_position, m_now->text() });
            m_stages.Next(Clicking);
            return m_seen.size() == m_cases.size();
        }
        return false;
    }

    const std::vector<TypedDateSeen>& Seen() const { return m_seen; }

    // Each case against what it left, for the test's expectations.
    void Expect() const
    {
        ASSERT_EQ(m_seen.size(), m_cases.size());
        for (size_t i = 0; i < m_cases.size(); ++i) {
            const TypedDate& c = m_cases[i];
            SCOPED_TRACE(testing::Message() << c.field << ": \"" << c.typed << "\" at " << c.position);
            EXPECT_EQ(m_seen[i].position, c.position) << "the click left the cursor elsewhere";
            EXPECT_EQ(m_seen[i].shown, QString::fromLatin1(c.shown));
        }
    }

private:
    enum Stage { Clicking, Clicked, Typed };

    XInput& m_input;
    std::vector<TypedDate> m_cases;
    Field m_field;
    ClientStages<Stage> m_stages;
    std::vector<TypedDateSeen> m_seen;
    QDateTimeEdit* m_now = nullptr;
    int m_position = -1;
};

}  // namespace ZelvioTest
