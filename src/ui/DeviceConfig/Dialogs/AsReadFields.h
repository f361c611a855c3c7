#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

class QAbstractButton;
class QComboBox;

// Record fields a page shows by hand in controls that may not hold what the
// device stored: an item no list has, a flag of neither 0 nor 1, a level
// past a slider's end, a position finer than the preview. Each field is
// read back by the rule it was shown by: a control left as it shows the
// stored value gives that value back as it is, and only a change of the
// user's is taken, so a page left alone is no change and a save of another
// field writes this one back as read. A value its control cannot give back
// is logged to the client's log once per load of the page, not at each look
// at it.
class AsReadFields {
public:
    // What a ticked box stands for.
    enum class Ticks { NonZero, One };

    // owner names the page in the log.
    explicit AsReadFields(QString owner);

    // A new load: every field is said again.
    void Reset();
    // Logs once per load that the field holds what its control cannot give
    // back, when cannotGiveBack.
    void Note(const QString& field, bool cannotGiveBack, const QString& value);

    // The field's value from its control: the stored one while the control
    // still shows what it shows for it, else the control's own.
    template <typename T, typename Shown>
    static T Taken(T stored, const Shown& shownForStored, const Shown& shown, T own)
    {
        return shown == shownForStored ? stored : own;
    }

    // A combo box's items by their data; a value no item has shows the item
    // at fallback (-1: none).
    void ShowChoice(const QString& field, QComboBox* box, qint64 value, int fallback = -1);
    static int ChoiceOf(const QComboBox* box, qint64 value, int fallback = -1);
    // No current item keeps the stored value too.
    template <typename T> static T TakenChoice(const QComboBox* box, T stored, int fallback = -1)
    {
        return T(TakenChoiceValue(box, qint64(stored), fallback));
    }

    // A check box, or a list row's tick, of a flag.
    void ShowFlag(const QString& field, QAbstractButton* box, qint64 value, Ticks rule = Ticks::NonZero);
    static bool Ticked(qint64 value, Ticks rule = Ticks::NonZero)
    {
        return rule == Ticks::One ? value == 1 : value != 0;
    }
    static bool FlagGivesBack(qint64 value) { return value == 0 || value == 1; }
    template <typename T> static T TakenFlag(T stored, bool ticked, Ticks rule = Ticks::NonZero)
    {
        return Taken(stored, Ticked(qint64(stored), rule), ticked, T(ticked ? 1 : 0));
    }

private:
    static qint64 TakenChoiceValue(const QComboBox* box, qint64 stored, int fallback);

    const QString m_owner;
    QSet<QString> m_said;
};
