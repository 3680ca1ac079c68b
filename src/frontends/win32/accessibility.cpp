/*
 * Attaches names, descriptions and a link role to control windows through the annotation service,
 * and remembers which properties took hold so that clear() can take back just those. The
 * constructor obtains the service or leaves services_ null, which turns annotate() into a no-op.
 * The destructor clears before it releases, because clearing goes through the service.
 */
#include "frontends/win32/accessibility.h"

#include <array>

#include <oleacc.h>

#include "frontends/win32/text.h"

namespace tovalin {

struct ScreenReaderNames::Annotated {
    HWND hwnd;
    // Room for the most that annotate() sets on one control: name, description and role.
    std::array<MSAAPROPID, 3> properties;
    int count;
};

ScreenReaderNames::ScreenReaderNames(ComApartment& com)
{
    void* services = nullptr;
    if (SUCCEEDED(com.createInstance(CLSID_AccPropServices, IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

ScreenReaderNames::~ScreenReaderNames()
{
    clear();
    if (services_)
        services_->Release();
}

void ScreenReaderNames::annotate(HWND control, const ControlSpec& form, bool link)
{
    // A control without a name gets no description or link role either.
    if (!services_ || form.accessibleName.empty())
        return;
    Annotated done{control, {}, 0};
    // On the control's own client object: what a screen reader asks a
    // control for when it gets the focus or is read in a walk of the window.
    const auto set = [&](const MSAAPROPID& property, const std::wstring& text) {
        if (SUCCEEDED(services_->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property,
                                                text.c_str())))
            done.properties[static_cast<std::size_t>(done.count++)] = property;
    };
    set(PROPID_ACC_NAME, widen(form.accessibleName));
    if (!form.accessibleDescription.empty())
        set(PROPID_ACC_DESCRIPTION, widen(form.accessibleDescription));
    if (link) {
        // The role is a number, so it travels in a VARIANT rather than through the string call.
        VARIANT role{};
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_LINK;
        if (SUCCEEDED(
                services_->SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role)))
            done.properties[static_cast<std::size_t>(done.count++)] = PROPID_ACC_ROLE;
    }
    if (done.count > 0)
        annotated_.push_back(done);
}

void ScreenReaderNames::clear()
{
    // Without the service nothing was recorded, so the loop never reaches a null services_.
    for (const Annotated& done : annotated_)
        services_->ClearHwndProps(done.hwnd, OBJID_CLIENT, CHILDID_SELF, done.properties.data(),
                                  done.count);
    // Emptied so that a second call, as from the destructor after WM_DESTROY, does nothing.
    annotated_.clear();
}

}  // namespace tovalin
