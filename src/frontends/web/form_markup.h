#pragma once

// The form as the page's markup: one element per control of the form
// description, in document order, with a list's fixed items in the order the
// page's lists file them. The build writes it into the page, so that the
// browser paints the form as it parses; the module, built from the same
// code, takes those elements over and knows which build wrote them by the
// tag of the markup. Plain C++: the build runs it under Node.js.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/contrast.h"
#include "form/inventory.h"

namespace tovalin {

// Document order is Tab order: captions first, then every focusable control
// by its place in the tab order, the credit link last.
std::vector<const ControlSpec*> documentOrder();

// A list's items in the order that the page's lists file them, one after
// another: the order in which the markup shows a list's fixed items.
std::vector<std::string> filedItems(std::span<const std::string_view> items, bool sorted);

// The elements of the form, in document order, as the form starts.
std::string formMarkup();

// The tag of a build's form: a digest of its markup. The page carries the
// tag of the markup it holds; the module compares it with its own.
std::string formTag(std::string_view markup);

// A colour as CSS writes it, "rgb(255, 0, 0)".
std::string cssColour(Rgb colour);

// The form's element with its markup and tag, as the page holds it.
std::string formElement();

// The tag of the form that this build wrote into its page. The build writes
// its definition from the page's form, so that the module need not make the
// markup again at every start to know it.
std::string_view builtFormTag() noexcept;

}  // namespace tovalin
