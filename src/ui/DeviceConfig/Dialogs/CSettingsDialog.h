#pragma once

#include <QLayout>

#include "Dialog/CBaseDialog.h"
#include "RecordView.h"
#include "SettingsTables.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CTableView;

// The frame of the configuration windows' settings dialogs: a dialog with
// confirm and cancel, the standard button texts, a close button and a fixed
// size, whose form edits a copy of one device record that its opener hands
// in and takes back once the user confirms.
//
// A dialog builds its form with SetUpForm and takes the confirm over with
// TakeOverConfirm (the button, Return, Enter and Select then run its own
// slot), TakeOverConfirmButton (the button alone does) or SwallowConfirm
// (they do nothing). A simple dialog binds its record
// and declares a field table and an ordered check table: FillFields shows
// the record, ConfirmFields checks, writes the fields and accepts. The first
// failing check is refused at its control; the record stays untouched.
class CSettingsDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CSettingsDialog(QWidget* parent);
    ~CSettingsDialog() override;

    // The confirm action, as the keys run it.
    void Confirm();

protected:
    template <class Form>
    void SetUpForm(std::unique_ptr<Form>& form, int width, int height)
    {
        form = std::make_unique<Form>();
        form->setupUi(GetSetUpUiWidget());
        setFixedSize(width, height);
        GrowToContent();
    }

    // The fixed size is the least: a form whose texts need more gets it.
    void GrowToContent()
    {
        // Not shown yet, the form's layouts still hold the sizes of before.
        QWidget* content = GetSetUpUiWidget();
        for (QLayout* inner : content->findChildren<QLayout*>())
            inner->invalidate();
        if (layout())
            layout()->activate();
        const QSize grow = content->minimumSizeHint() - content->size();
        if (grow.width() > 0 || grow.height() > 0)
            setFixedSize(size() + grow.expandedTo(QSize(0, 0)));
    }

    // A table whose columns widen to what the device reports keeps them all
    // in sight: the fixed size becomes the least and the dialog grows with
    // the columns.
    void KeepColumnsInSight(CTableView* table);

    template <class Dialog>
    void TakeOverConfirm(void (Dialog::*slot)())
    {
        auto* self = static_cast<Dialog*>(this);
        SetOKBtnBehavior(false);
        connect(this, &CBaseDialog::ClickedOKBtnSig, self, slot);
        m_confirm = [self, slot]() { (self->*slot)(); };
    }
    void SwallowConfirm();
    // Only the confirm button runs the slot; Return, Enter and Select do nothing.
    template <class Dialog>
    void TakeOverConfirmButton(void (Dialog::*slot)())
    {
        SwallowConfirm();
        connect(this, &CBaseDialog::ClickedOKBtnSig, static_cast<Dialog*>(this), slot);
    }

    template <class Record>
    void BindRecord(Record& record)
    {
        m_record.emplace(&record, sizeof(Record));
    }
    // A record member that holds passwords: zeroed where the compiler cannot
    // leave it out when the dialog goes.
    template <class Record>
    void HoldSecret(Record& record)
    {
        m_secrets.emplace_back(&record, sizeof(Record));
    }
    void SetFieldTable(SettingsFieldTable fields) { m_fields = std::move(fields); }
    void SetCheckTable(SettingsCheckTable checks) { m_checks = std::move(checks); }

    // The bound record into the field table's controls.
    void FillFields();
    // Runs the check table, then CheckStorableTexts. True when all hold.
    bool CheckFields();
    // The same over another table (a second action's own rules).
    bool CheckFields(const SettingsCheckTable& checks);
    // Refuses a changed device text of the field table that the device
    // cannot store. True when there is none.
    bool CheckStorableTexts();
    // The same over another record and table (a second tab's own); with
    // whole, a text longer than its field is refused too.
    bool CheckStorableTexts(const RecordView& record, const SettingsFieldTable& fields, bool whole = false);
    // The field table's controls into the bound record.
    void WriteFields();
    // The standard confirm: CheckFields, the dialog's own Validate,
    // WriteFields, its own Store, then accept.
    void ConfirmFields();
    // Checks beyond the table (rules that span rows, say); refuse and return
    // false to keep the dialog open.
    virtual bool Validate() { return true; }
    // What the table does not write, once every check passed.
    virtual void Store() {}

    // Refuses the input at a control through ShowRefusal. Always false.
    bool Refuse(QWidget* field, const QString& message, bool takesFocus = true);
    // How a refusal shows: the control's tab comes forward, the control
    // takes the keyboard focus (unless told not to) and the message shows
    // as a client tooltip at it.
    virtual void ShowRefusal(QWidget* field, const QString& message, bool takesFocus);
    // The outcome of an action on the device, as a notice at the screen's
    // lower right.
    void Notify(const QString& text);

    void OnConfirmKey() override;

private:
    std::function<void()> m_confirm;
    bool m_bSwallowConfirm = false;
    std::optional<RecordView> m_record;
    SettingsFieldTable m_fields;
    SettingsCheckTable m_checks;
    std::vector<std::pair<void*, size_t>> m_secrets;
};

// Opens a settings dialog the way every page does: copies the page's values
// in, sets the title, fills the form, runs the dialog and copies the values
// back only when it was accepted (exec() gave 1). True when accepted.
template <class Dialog, class CopyIn, class Fill, class CopyBack>
bool OpenSettingsDialog(Dialog& dialog, const QString& title, CopyIn copyIn, Fill fill, CopyBack copyBack)
{
    copyIn(dialog);
    dialog.SetTitle(title);
    fill(dialog);
    if (dialog.exec() != 1)
        return false;
    copyBack(dialog);
    return true;
}

// The common case: one record member of the dialog edits the page's record.
template <class Dialog, class Record, class Fill>
bool OpenSettingsDialog(Dialog& dialog, const QString& title, Record& edited, Record Dialog::*member, Fill fill)
{
    return OpenSettingsDialog(
        dialog, title, [&](Dialog& d) { d.*member = edited; }, fill, [&](Dialog& d) { edited = d.*member; });
}
