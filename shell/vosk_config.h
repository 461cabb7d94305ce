#pragma once
// The simulator's configuration values, read once when the main view is created. They are kept
// in the program's settings file (section "Config"); every value has a built-in default, so a
// fresh installation needs no file.
#include <cstdint>
#include <string>
#include <vector>

struct VoskConfig {
    // Window and box captions; at most 100 characters.
    std::string title = "VOSKA";
    // Lines separated by CR LF and ended by '%'.
    std::string about_text;
    // A packed device-independent bitmap shown in the About box; empty for none.
    std::vector<uint8_t> about_picture;
    int16_t learn_mode = 0;        // 1: Open goes through the learning levels
    int16_t graph_controls = 0;    // 0: the departments' graph check boxes are shown
    int16_t timer_display = 1;     // not 0: timer pane, timer text and countdown
    bool protect_existing_files = false;
    int16_t scenario_list_mode = 0;  // 1: Open offers the scenario list
    std::vector<std::string> scenario_list;

    bool graph_controls_shown() const { return graph_controls == 0; }
    bool has_about_picture() const { return !about_picture.empty(); }
};

// Settings file keys: Title, AboutText (the two characters "\n" stand for a line break),
// AboutPicture (a .bmp file), LearnMode, GraphControls, TimerDisplay, ProtectExistingFiles,
// ScenarioListMode, Scenario1, Scenario2, ... (up to the first one missing).
VoskConfig read_config();

// The About text used when the settings name none.
extern const char* const kDefaultAboutText;
