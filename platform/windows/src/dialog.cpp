// Modal dialogs run from a script of the user's actions.

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "standin_log.h"
#include "text.h"

// Serves for dialogs and controls alike, so that one HWND type can name both; the dialog pointer
// tells them apart.
struct StandInWindow {
    StandInWindow* dialog;  // the dialog a control belongs to; null for a dialog
    int id;
    std::u16string text;
};

namespace winstandin {
namespace {

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// State of one running dialog. It is a local of DialogBoxParamW, so the handles of the dialog and
// its controls are good only until that call returns.
struct Dialog {
    StandInWindow window{nullptr, 0, {}};
    DLGPROC procedure = nullptr;
    // Held by pointer because an HWND is the control's address, which must not move when the
    // vector grows.
    std::vector<std::unique_ptr<StandInWindow>> controls;
    HWND focus = nullptr;
    bool ended = false;
    INT_PTR result = 0;
    std::deque<Posted> posted;
};

std::vector<Dialog*> g_open;  // the open dialogs, innermost last
std::vector<DialogStep> g_script;

// Finds the running dialog for a dialog's handle or for one of its controls; null when that dialog
// is not in g_open.
Dialog* dialog_of(HWND window)
{
    if (window == nullptr)
        return nullptr;
    const HWND dialogWindow = window->dialog != nullptr ? window->dialog : window;
    const auto it = std::find_if(g_open.begin(), g_open.end(), [&](Dialog* d) { return &d->window == dialogWindow; });
    return it == g_open.end() ? nullptr : *it;
}

// Controls are made at first mention, with empty text, since no template is read. Every id
// therefore yields a control, whether or not the real dialog has one.
HWND control(Dialog& d, int id)
{
    for (const auto& c : d.controls)
        if (c->id == id)
            return c.get();
    d.controls.push_back(std::make_unique<StandInWindow>(StandInWindow{&d.window, id, {}}));
    return d.controls.back().get();
}

// Sends a message to the procedure, then the messages it posted meanwhile,
// until the dialog ends.
void deliver(Dialog& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    d.procedure(&d.window, message, wParam, lParam);
    while (!d.ended && !d.posted.empty()) {
        // Copied and removed before the call, because the procedure may post further messages
        // while it runs.
        const Posted p = d.posted.front();
        d.posted.pop_front();
        d.procedure(&d.window, p.message, p.wParam, p.lParam);
    }
}

int focus_id(const Dialog& d) { return d.focus == nullptr ? 0 : d.focus->id; }
std::u16string focus_text(const Dialog& d) { return d.focus == nullptr ? std::u16string() : d.focus->text; }

// If the dialog stays open after the click, the button keeps the focus until SetFocus is called,
// and a following Enter step would replace the button's text.
void click(Dialog& d, int button)
{
    const HWND b = control(d, button);
    d.focus = b;  // a click moves the focus to the button
    deliver(d, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

void perform(Dialog& d, const DialogStep& step)
{
    switch (step.action) {
    case DialogStep::Action::Enter:
        if (d.focus == nullptr) {
            report("typing \"" + to_utf8(step.text) + "\" with no control focused: nothing is entered");
            return;
        }
        // The text changes before EN_CHANGE goes out, so the procedure already reads the new text
        // when it handles the message.
        d.focus->text = step.text;
        deliver(d, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(d.focus->id), EN_CHANGE), reinterpret_cast<LPARAM>(d.focus));
        return;
    case DialogStep::Action::Ok:
        click(d, IDOK);
        return;
    case DialogStep::Action::Cancel:
        click(d, IDCANCEL);
        return;
    case DialogStep::Action::Close:
        deliver(d, WM_CLOSE, 0, 0);
        return;
    }
}

// MAKEINTRESOURCEW puts a 16-bit id in the pointer itself, so a value up to 0xFFFF is an id. A
// template given by name is reported as 0.
UINT template_id(LPCWSTR dialogTemplate)
{
    const auto value = reinterpret_cast<UINT_PTR>(dialogTemplate);
    return value <= 0xFFFF ? static_cast<UINT>(value) : 0;
}

}  // namespace

void script_dialog(const std::vector<DialogStep>& steps) { g_script = steps; }

void reset_dialog_script() { g_script.clear(); }

}  // namespace winstandin

using namespace winstandin;

INT_PTR DialogBoxParamW(HINSTANCE /*module*/, LPCWSTR dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    if (procedure == nullptr)
        return -1;
    // Taken before any message is sent, so a dialog opened from inside this procedure does not
    // consume these steps.
    const std::vector<DialogStep> steps = std::exchange(g_script, {});
    Dialog d;
    d.procedure = procedure;
    // Must come before WM_INITDIALOG: EndDialog, GetDlgItem and the rest find a dialog only
    // through g_open.
    g_open.push_back(&d);

    DialogReport r;
    r.templateId = template_id(dialogTemplate);
    r.owner = owner;
    deliver(d, WM_INITDIALOG, 0, initParam);
    // Taken before the first user step. The answer to WM_INITDIALOG is not used, so the focus is
    // none unless the procedure called SetFocus.
    r.focusAfterInit = focus_id(d);
    r.editTextAfterInit = focus_text(d);
    for (const auto& step : steps) {
        if (d.ended)
            break;
        perform(d, step);
    }
    // Kept apart from the result, because a procedure may itself pass -1 to EndDialog.
    r.abandoned = !d.ended;
    r.result = d.ended ? d.result : -1;
    r.focusAtEnd = focus_id(d);
    r.focusedTextAtEnd = focus_text(d);
    g_open.pop_back();

    report("DialogBoxParamW: dialog " + std::to_string(r.templateId) +
           (r.abandoned ? " still open when the script ended; abandoned" : " ended with " + std::to_string(r.result)));
    // A nested dialog is logged before the one that opened it, since it returns first.
    log().dialogs.push_back(r);
    return r.result;
}

// Only marks the dialog as ended. The procedure finishes the message in hand, then deliver drops
// what is still posted and DialogBoxParamW skips the remaining steps.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Dialog* d = dialog_of(dialog);
    if (d == nullptr || dialog != &d->window)
        return FALSE;
    d->ended = true;
    d->result = result;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Dialog* d = dialog_of(dialog);
    return d == nullptr || dialog != &d->window ? nullptr : control(*d, id);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    const HWND c = GetDlgItem(dialog, id);
    if (c == nullptr)
        return FALSE;
    c->text = terminated(text);
    return TRUE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity)
{
    const HWND c = GetDlgItem(dialog, id);
    if (c == nullptr || buffer == nullptr || capacity <= 0)
        return 0;
    // With capacity 4, "abcdef" is cut to "abc" plus the terminator, and the answer is 3.
    const std::size_t n = std::min(c->text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(c->text.begin(), n, buffer);
    buffer[n] = u'\0';
    return static_cast<UINT>(n);
}

HWND SetFocus(HWND window)
{
    Dialog* d = dialog_of(window);
    if (d == nullptr)
        return nullptr;
    // Answers the previous focus, null if there was none; the procedure gets no message about the
    // move.
    return std::exchange(d->focus, window);
}

HWND GetActiveWindow() { return g_open.empty() ? nullptr : &g_open.back()->window; }

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* d = dialog_of(window);
    if (d == nullptr || window != &d->window)
        return FALSE;
    d->posted.push_back({message, wParam, lParam});
    return TRUE;
}
