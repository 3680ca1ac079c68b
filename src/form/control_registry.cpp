#include "form/control_registry.h"

#include <stdexcept>
#include <string>

namespace tovalin {

const ControlSpec* ControlIndex::filedControl(std::string_view name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.control;
}

const FormHandler* ControlIndex::handlerOf(std::string_view name) const
{
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.handler;
}

void ControlIndex::bindHandlers()
{
    for (const FormHandler& handler : formHandlers()) {
        const auto it = entries_.find(handler.control);
        if (it == entries_.end())
            throw std::logic_error(handler.name() + " for a missing control");
        if (!raisesEvent(it->second.control->kind, handler.event))
            throw std::logic_error(handler.name() + " for a control that cannot raise it");
        it->second.handler = &handler;
    }
}

void ControlIndex::file(const ControlSpec& control, bool kindFits)
{
    if (!kindFits)
        throw std::logic_error("an adapter of another kind for " + std::string(control.name));
    if (!entries_.emplace(control.name, Entry{&control}).second)
        throw std::logic_error("two controls named " + std::string(control.name));
}

void ControlIndex::noSuchControl(std::string_view name)
{
    throw std::out_of_range("no such control: " + std::string(name));
}

}  // namespace tovalin
