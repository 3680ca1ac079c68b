// Prints every text the window can draw, one a line, for the build to cut the
// window's font to exactly their characters.

#include <cstdio>
#include <string>

#include "form/shown_texts.h"

int main()
{
    for (const std::string& text : tovalin::shownTexts())
        std::printf("%s\n", text.c_str());
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
