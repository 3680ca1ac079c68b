// Writes the form's element, markup and tag, on standard output, for the
// build to put into the page. Built with the page's compiler and run under
// Node.js, from the code the module takes the form over with, so the page
// and the module of one build cannot disagree.
//
//   node write_form.js > form.html

#include <iostream>

#include "frontends/web/form_markup.h"

int main()
{
    // Node.js is handed a line at its end only.
    std::cout << tovalin::formElement() << '\n';
    return std::cout.good() ? 0 : 1;
}
