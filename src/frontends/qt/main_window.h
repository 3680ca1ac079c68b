#pragma once

// The Qt face of TForm1 (see form/form.h for the path of a user action).
// MainWindow builds one widget per control of the form description, names it
// after the control (objectName "Combo_cpu1"), wraps it in the matching
// control adapter, files it in the window's control registry and connects its
// user event to the handler that formHandlers() gives it: `activated` for a
// list (a pick by mouse or keyboard, never a selection made by code),
// `clicked` for check boxes, buttons and the credit label (a tick by mouse,
// space bar or a screen reader's toggle action, never one made by code; see
// accessibility.h). Every handler runs inside runGuarded(), so an exception
// shows the error box and the program carries on.

#include <string_view>
#include <utility>
#include <vector>

#include <QWidget>

#include "form/control_registry.h"
#include "form/form.h"

namespace tovalin {

class MainWindow final : public QWidget, public ControlRegistry<>, public Desktop {
    Q_OBJECT

public:
    MainWindow(PowerTally& tally, NumberFormat format, QWidget* parent = nullptr);
    ~MainWindow() override;

    void closeMainWindow() override;
    void openUrl(std::string_view url) override;

    // Moves the window, frame included, just enough to lie inside `available`
    // (a screen's work area); where it fits it stays put.
    void keepInside(const QRect& available);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void relateLabels();
    void connectHandlers();
    void applyTextColours();

    // The boxes drawn in a colour of their own, with the colour the form gives.
    std::vector<std::pair<QWidget*, QColor>> colouredBoxes_;
    bool placedOnShow_ = false;
    std::unique_ptr<TForm1> form_;
};

// The number format of the user's regional settings.
NumberFormat systemNumberFormat();

// Names the program to the desktop by its desktop entry's id, so that docks,
// task switchers and Wayland compositors show its icon and name.
void identifyApplication();

// The text colour a box shows for the colour the form gives it, on the
// palette in use: the form's own colour on the light schemes it was chosen
// for; on a dark or high-contrast scheme the nearest colour of the same hue
// that reads at 4.5:1 against the box.
QColor readableTextColour(const QColor& designed, const QPalette& palette);

}  // namespace tovalin
