#pragma once

// The steps of building the main window once it exists, in the order they
// run: a failure at any of them must leave no window behind, and nothing
// that points at the unfinished object.

namespace tovalin {

enum class BuildStep {
    Fonts,  // the window's fonts at its dpi
    Control,  // each control, in tab order
    Placement,  // the window made room for its controls and kept on screen
    Form,  // TForm1 over the controls
    Handlers,  // the handler table bound to the controls
};

// Called as each step starts. The program's own does nothing; the window
// tests link one of theirs in its place (a definition in the test binary
// keeps the library's out of the link), which throws at the step a test
// chooses.
void beginBuildStep(BuildStep step);

}  // namespace tovalin
