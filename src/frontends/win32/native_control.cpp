#include "form/form.h"
#include "frontends/win32/win32_controls.h"

namespace tovalin {

NativeControl nativeControl(const ControlSpec& control)
{
    NativeControl native{L"STATIC", WS_CHILD | WS_VISIBLE, 0};
    switch (control.kind) {
    case ControlKind::Label:
        native.style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        // Only a label with a click handler takes the mouse; the others let
        // clicks through to the window, as plain text does.
        if (isClickableLabel(control))
            native.style |= SS_NOTIFY;
        break;
    case ControlKind::DropDownList:
        native.windowClass = L"COMBOBOX";
        native.style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL;
        break;
    case ControlKind::ReadOnlyBox:
        native.windowClass = L"EDIT";
        native.style |= ES_READONLY | ES_AUTOHSCROLL;
        native.exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::Memo:
        // No ES_AUTOHSCROLL: a multi-line EDIT then wraps at blanks.
        native.windowClass = L"EDIT";
        native.style |= ES_READONLY | ES_MULTILINE;
        native.exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::CheckBox:
        native.windowClass = L"BUTTON";
        native.style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::PushButton:
        native.windowClass = L"BUTTON";
        native.style |= BS_PUSHBUTTON;
        break;
    }
    if (control.tabOrder >= 0)
        native.style |= WS_TABSTOP;
    if (!control.enabled)
        native.style |= WS_DISABLED;
    return native;
}

}  // namespace tovalin
