#pragma once

// The Qt face of TForm1 (see shell/form.h for the path of a user action).
// MainWindow builds one widget per control of the form description, names it
// after the control (objectName "Combo_cpu1"), wraps it in the matching
// control adapter and connects its user event to the TForm1 handler that
// formHandlers() names: `activated` for a list (a pick by mouse or keyboard,
// never a selection made by code), `clicked` for check boxes, buttons and
// the credit label. Every handler runs inside runGuarded(), so an exception
// shows the error box and the program carries on.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QWidget>

#include "controls/controls.h"
#include "shell/form.h"

namespace tovalin {

class MainWindow final : public QWidget, public ControlSet, public Desktop {
    Q_OBJECT

public:
    MainWindow(PowerTally& tally, NumberFormat format, QWidget* parent = nullptr);
    ~MainWindow() override;

    DropDownList& list(std::string_view name) override;
    TextBox& textBox(std::string_view name) override;
    CheckBox& checkBox(std::string_view name) override;
    Label& label(std::string_view name) override;

    void closeMainWindow() override;
    void openUrl(std::string_view url) override;

    TForm1& form() { return *form_; }

private:
    void createControls();
    void bindHandlers();

    std::map<std::string, std::unique_ptr<DropDownList>, std::less<>> lists_;
    std::map<std::string, std::unique_ptr<TextBox>, std::less<>> boxes_;
    std::map<std::string, std::unique_ptr<CheckBox>, std::less<>> checks_;
    std::map<std::string, std::unique_ptr<Label>, std::less<>> labels_;
    std::unique_ptr<TForm1> form_;
};

// The number format of the user's regional settings.
NumberFormat systemNumberFormat();

}  // namespace tovalin
