#pragma once

// What Windows' screen readers say for each control. The native controls
// name themselves from their window text, and an edit or combo box from the
// STATIC just before it in z-order; our check boxes have no caption, the lists
// and read-only boxes no text that names them, and our labels come first in
// z-order (creation order is Tab order), so without help Narrator would say
// "combo box" with no row. Dynamic annotation (oleacc's IAccPropServices)
// gives each control the form's accessible name and description, which
// MSAA and UI Automation's Win32 proxies then report in place of their own.

#include <vector>

#include <windows.h>

#include "form/inventory.h"
#include "frontends/win32/com.h"

struct IAccPropServices;

namespace tovalin {

class ScreenReaderNames {
public:
    // Takes oleacc's annotation service, entering COM for it. Without COM
    // (or without the service) the controls keep the names Windows gives
    // them and nothing else changes.
    explicit ScreenReaderNames(ComApartment& com);
    ~ScreenReaderNames();
    ScreenReaderNames(const ScreenReaderNames&) = delete;
    ScreenReaderNames& operator=(const ScreenReaderNames&) = delete;

    // Gives `control` the name (and description) of its form entry. A label
    // that acts on a click (the credit) is read as a link, so a screen reader
    // offers to press it rather than reading it as plain text.
    void annotate(HWND control, const ControlSpec& form, bool link = false);

    // Takes back every annotation. It must run while the controls still
    // exist: oleacc keys an annotation by the window's identity, and a
    // handle that outlives its window may be given to another one.
    void clear();

private:
    struct Annotated;
    IAccPropServices* services_ = nullptr;
    std::vector<Annotated> annotated_;
};

}  // namespace tovalin
